// The export driver and its report analysis; see n_dwr_service.h.
#include "export/n_dwr_service.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "export/layout/n_dwr_band.h"
#include "export/layout/n_dwr_colors.h"
#include "export/layout/n_dwr_grid.h"
#include "export/layout/n_dwr_sub.h"
#include "export/layout/report_text.h"
#include "export/layout/syntax_reader.h"
#include "export/n_dwr_service_parm.h"
#include "export/progress/w_n_dwr_service_progress.h"
#include "export/reportcontrol.h"
#include "export/services/n_dwr_string.h"
#include "runtime/message/message_sink.h"
#include "runtime/report/report_paths.h"
#include "runtime/result_codes.h"
#include "xls/n_xls_workbook.h"
#include "xls/n_xls_worksheet.h"

namespace {

// A double taken to the nearest whole number, halves away from zero.
std::int64_t round_half_away(double value) { return static_cast<std::int64_t>(std::round(value)); }

// Holds a value at the limits instead of letting it wrap: 40000 becomes 32767, not a negative
// number.
std::int16_t to_int16(std::int64_t value) {
  if (value > INT16_MAX) return INT16_MAX;
  if (value < INT16_MIN) return INT16_MIN;
  return static_cast<std::int16_t>(value);
}

}  // namespace

n_dwr_service::n_dwr_service() = default;
n_dwr_service::~n_dwr_service() = default;

// Indexes start at 1, so band 1 is element 0 of the list. An index outside the set gives null, and
// the service keeps ownership of the band returned.
n_dwr_band* n_dwr_service::band(std::int16_t index) const {
  if (index < 1 || index > ii_band_count) return nullptr;
  return invo_bands[static_cast<std::size_t>(index - 1)].get();
}

// The event returns nothing, so the result is kept in ii_work_result, where of_process picks it up
// once the window has closed.
void n_dwr_service::ue_process_work() {
  ii_work_result = of_process_work();
  // The window closes on every way out of the work, not only at its normal end.
  of_end_progress();
}

void n_dwr_service::ue_cancel() { of_cancel(); }

std::int16_t n_dwr_service::of_check_report(reportcontrol* adw_dw) {
  if (adw_dw == nullptr || !adw_dw->IsValid() || adw_dw->Describe(report_paths::kSyntax) == "") {
    rt::show_error("Report is empty");
    return rt::result::failed;
  }
  // Text that is not a number must become -1 here, because the conversion alone would give 0,
  // which is an accepted style.
  const std::optional<std::string> processing = adw_dw->Describe(report_paths::kProcessing);
  const std::int16_t li_processing =
      report_text::is_number(processing) ? report_text::to_integer(processing) : -1;
  switch (li_processing) {
    case 0:
    case 1:
      break;
    case 2:
      rt::show_error("Label presentation style is not supported");
      return rt::result::failed;
    case 3:
      rt::show_error("Graph presentation style is not supported");
      return rt::result::failed;
    case 4:
      // This changes the caller's report before its rows are counted, and nothing in this class
      // sets the mode back.
      adw_dw->Modify("Report.Crosstab.StaticMode=Yes");
      break;
    case 5:
      rt::show_error("Composite presentation style is not supported");
      return rt::result::failed;
    default:
      rt::show_error("This presentation style is not supported");
      return rt::result::failed;
  }
  if (adw_dw->RowCount() < 1) {
    rt::show_error("Rows not found");
    return rt::result::failed;
  }
  return rt::result::done;
}

// Has to succeed before of_process, which relies on the pointers set here. The report, the writer
// and a parameter object passed in are kept as plain pointers, so they must outlive the service's
// work; only a parameter object made here is owned.
std::int16_t n_dwr_service::of_create(reportcontrol* adw_dw, n_xls_workbook* anvo_writer,
                                      const std::optional<std::string>& as_filename,
                                      n_dwr_service_parm* anvo_parm) {
  if (of_check_report(adw_dw) != rt::result::done) return rt::result::failed;
  idw_dw = adw_dw;
  invo_writer = anvo_writer;
  if (anvo_parm == nullptr) {
    iown_parm = std::make_unique<n_dwr_service_parm>();
    anvo_parm = iown_parm.get();
  }

  invo_sub = std::make_unique<n_dwr_sub>();
  // The units come first, because the grid tolerance below and the coefficients handed to the
  // bands are read from this service.
  invo_sub->of_set_cur_units(report_text::to_integer(idw_dw->Describe(report_paths::kUnits)));
  const std::string ls_tmp_dir = invo_sub->of_gettemppath();
  if (!ls_tmp_dir.empty()) invo_writer->of_set_temp_dir(ls_tmp_dir);

  // Column edges closer than 20 pixels share a split, in the report's own units.
  invo_global_vgrid = std::make_unique<n_dwr_grid>();
  // Must happen before a split is added, since the tolerance decides which edges merge. A ratio of
  // 3.75 gives 20 * 3.75 = 75 report units.
  invo_global_vgrid->of_set_conv(invo_sub->of_get_conv_x());

  const std::int16_t li_ret = invo_writer->of_create(as_filename);
  if (li_ret != rt::result::done) return li_ret;

  invo_parm = anvo_parm;
  il_sheet_rows = xls::sheet_rows(xls::version_of(invo_parm->is_version));
  // A refused sheet name has had the writer's message; there is nothing to write into.
  invo_cur_sheet = invo_writer->of_addworksheet(invo_parm->is_sheet_name);
  if (invo_cur_sheet == nullptr) return rt::result::failed;

  invo_colors = std::make_unique<n_dwr_colors>();
  invo_colors->invo_writer = invo_writer;
  return rt::result::done;
}

std::int16_t n_dwr_service::of_create(reportcontrol* adw_dw, n_xls_workbook* anvo_writer,
                                      const std::optional<std::string>& as_filename) {
  return of_create(adw_dw, anvo_writer, as_filename, nullptr);
}

// Counts group levels by asking for the height of header.1, header.2 and so on until the answer is
// not a number. If header.1 and header.2 have heights and header.3 has none, the count is 2.
std::int16_t n_dwr_service::of_groupcount() {
  std::int16_t count = 0;
  while (count < INT16_MAX && report_text::is_number(idw_dw->Describe(report_paths::band_height(
                                  "header." + std::to_string(count + 1))))) {
    ++count;
  }
  if (count == 0) return 0;

  ib_group_newpage = syntax_reader::group_newpage(idw_dw->Syntax(), count);
  return count;
}

// Sets up one band and adds it to the list only when both registering and initialising succeed. On
// failure the local owner destroys the band, so the list and ii_band_count stay in step.
std::int16_t n_dwr_service::of_addband(const std::string& as_band_name, std::int16_t ai_band_type,
                                       std::int16_t ai_group_level) {
  auto band = std::make_unique<n_dwr_band>();
  band->id_x_coef = invo_sub->of_get_cur_coef_x();
  band->id_y_coef = invo_sub->of_get_cur_coef_y();
  band->id_conv = invo_sub->of_get_conv_x();
  std::int16_t result = band->of_register(idw_dw, invo_writer, invo_cur_sheet, invo_parm,
                                          invo_colors.get(), ii_rows_per_detail);
  if (result != rt::result::done) return result;
  bool newpage = false;
  // Level 0 stands for a band without a group and keeps newpage false. Level 1 reads element 0.
  if (ai_group_level > 0 && static_cast<std::size_t>(ai_group_level) <= ib_group_newpage.size()) {
    newpage = ib_group_newpage[static_cast<std::size_t>(ai_group_level - 1)];
  }
  result =
      band->of_init(as_band_name, ai_band_type, ai_group_level, newpage, invo_global_vgrid.get());
  if (result != rt::result::done) return result;
  // The window pointer is tested at each call, not captured, because of_cancel and of_end_progress
  // clear it while the bands still exist.
  band->of_yield = [this] {
    if (iw_progress != nullptr) iw_progress->yield();
  };
  invo_bands.push_back(std::move(band));
  ++ii_band_count;
  return rt::result::done;
}

// The order of adding is the order in which the row loop visits the bands, so it shapes the sheet.
// With two groups and everything switched on it is trailer.2, trailer.1, footer, header, header.1,
// header.2, detail, summary: trailers come before the headers of a following group. A band that
// cannot be set up is left out and the rest go on.
std::int16_t n_dwr_service::of_addbands() {
  const std::int16_t groups = of_groupcount();
  n_dwr_string string_srv;
  n_dwr_string::text_array bands;
  string_srv.of_stringtoarray(idw_dw->Describe(report_paths::kBands), std::string("\t"), bands);

  if (invo_parm->ib_group_trailer) {
    for (std::int16_t level = groups; level >= 1; --level) {
      of_addband("trailer." + std::to_string(level), 4, level);
    }
  }
  if (invo_parm->ib_footer) of_addband("footer", 6, 0);
  for (const std::string& name : bands) {
    // The test for the dot keeps group headers such as header.1 out of this loop; they are added
    // by level below.
    if (name.starts_with("header") && !name.starts_with("header.") && invo_parm->ib_header) {
      of_addband(name, 1, 0);
    }
  }
  if (invo_parm->ib_group_header) {
    for (std::int16_t level = 1; level <= groups; ++level) {
      of_addband("header." + std::to_string(level), 2, level);
    }
  }
  if (invo_parm->ib_detail) of_addband("detail", 3, 0);
  if (invo_parm->ib_summary) of_addband("summary", 5, 0);
  // The switch reaches only bands already in the list, so it comes after the last one is added.
  if (ib_show_progress) of_set_yield(true);
  return rt::result::done;
}

// Finds the band an object belongs to. Foreground and background objects go to the header band
// when their option is on, which is why the name is taken by value and rewritten. On failure
// anvo_band keeps its old value.
std::int16_t n_dwr_service::of_getband(std::string as_bandname, n_dwr_band*& anvo_band) {
  if (as_bandname == "foreground") {
    if (!invo_parm->ib_foreground) return rt::result::failed;
    as_bandname = "header";
  }
  if (as_bandname == "background") {
    if (!invo_parm->ib_background) return rt::result::failed;
    as_bandname = "header";
  }
  for (const auto& band : invo_bands) {
    if (band->is_band_name == as_bandname) {
      anvo_band = band.get();
      return rt::result::done;
    }
  }
  return rt::result::failed;
}

std::int16_t n_dwr_service::of_analyse_dw(std::int16_t ai_percent_of_analyse) {
  std::int16_t result = rt::result::done;
  if (ib_show_progress) of_show_progress(0);

  const std::optional<std::string> rows_per_detail = idw_dw->Describe(report_paths::kRowsPerDetail);
  // Has to be known before of_addbands, which passes it to each band as it registers.
  ii_rows_per_detail =
      report_text::is_number(rows_per_detail) ? report_text::to_integer(rows_per_detail) : 0;
  if (ii_rows_per_detail < 1) ii_rows_per_detail = 1;

  result = of_addbands();
  if (result != rt::result::done) return result;

  n_dwr_string string_srv;
  n_dwr_string::text_array objects;
  const std::int32_t ll_objectcount =
      string_srv
          .of_parsetoarray(idw_dw->Describe(report_paths::kObjects), std::string("\t"), objects)
          .value_or(0);
  if (ll_objectcount <= 0) return rt::result::failed;

  std::int64_t ll_change_progress_each = 0;
  std::int64_t ll_cur_change_progress = 0;
  if (ib_show_progress) {
    // The number of objects between two progress updates: 200 objects over 10 percent give 20. A
    // share of 0 would divide by zero, so it uses the whole object count instead. A step rounded
    // down to 0 updates after each added field.
    ll_change_progress_each =
        ai_percent_of_analyse > 0
            ? round_half_away(static_cast<double>(ll_objectcount) / ai_percent_of_analyse)
            : ll_objectcount;
  }
  for (std::int32_t ll_i = 1; ll_i <= ll_objectcount; ++ll_i) {
    const std::string& name = objects[static_cast<std::size_t>(ll_i - 1)];
    n_dwr_band* band = nullptr;
    // An object whose band is not part of the export is skipped and does not fail the analysis.
    if (of_getband(idw_dw->Describe(report_paths::object(name, report_paths::kBand)).value_or(""),
                   band) != rt::result::done)
      continue;
    if (band->of_add_field(name) != rt::result::done) continue;
    if (ib_show_progress) {
      if (++ll_cur_change_progress >= ll_change_progress_each) {
        of_show_progress(to_int16(
            round_half_away(static_cast<double>(ll_i) / ll_objectcount * ai_percent_of_analyse)));
        ll_cur_change_progress = 0;
      }
    }
    if (ib_cancel) {
      result = rt::result::failed;
      break;
    }
  }
  if (ib_show_progress) of_show_progress(ai_percent_of_analyse);
  return result;
}

bool n_dwr_service::of_rows_fit(std::int32_t al_writer_row) {
  // The argument is a count of rows, not an index, so a count equal to the limit is a full sheet
  // that still fits.
  if (al_writer_row <= il_sheet_rows) return true;
  rt::show_error("Too many rows: a sheet holds at most " + std::to_string(il_sheet_rows) + " rows");
  return false;
}

// With 3 rows per detail and a row count of 6, the visited rows are 1, 4, 6: the step from 4 to 7
// is pulled back to 6, and the next step to 9 ends the loop. With a count of 7 the steps land on 7
// by themselves.
std::int32_t n_dwr_service::of_next_row(std::int32_t al_row, std::int32_t al_row_cnt) const {
  const std::int32_t next = al_row + ii_rows_per_detail;
  // A step that jumps over the closing pass lands on it, exactly once.
  if (ii_rows_per_detail > 1 && next > al_row_cnt && al_row < al_row_cnt) return al_row_cnt;
  return next;
}

bool n_dwr_service::of_report_fits() {
  // The bound is quick; only a report that might not fit has its rows laid out.
  if (of_count_sheet_rows(true) <= il_sheet_rows) return true;
  return of_rows_fit(of_count_sheet_rows(false));
}

// Walks the same rows and bands as the writing loop in of_process_work, so a change to one walk
// must be made in the other. Once the limit is passed the result is just some number above it, not
// the report's full total.
std::int32_t n_dwr_service::of_count_sheet_rows(bool ab_at_most) {
  // The bands' group positions move on as in writing; they are put back afterwards.
  std::vector<std::int32_t> group_rows;
  for (const auto& band : invo_bands) group_rows.push_back(band->il_groupchangerow);
  const std::int32_t ll_dw_row_cnt = idw_dw->RowCount() + 1;
  std::int32_t ll_rows = 0;
  for (std::int32_t ll_dw_row = 1; ll_dw_row <= ll_dw_row_cnt && ll_rows <= il_sheet_rows;
       ll_dw_row = of_next_row(ll_dw_row, ll_dw_row_cnt)) {
    // Read before the bands count this row, because counting moves the group positions the answer
    // depends on.
    const bool lb_newpage = of_is_newpage(ll_dw_row);
    for (const auto& band : invo_bands) {
      ll_rows += band->of_count_rows(ll_dw_row, lb_newpage, ab_at_most);
    }
  }
  // Without this, the next count or the writing would start from the group positions reached at
  // the end of this one.
  for (std::size_t i = 0; i < invo_bands.size(); ++i) {
    invo_bands[i]->il_groupchangerow = group_rows[i];
  }
  return ll_rows;
}

// Runs the steps in a fixed order: the analysis fills the bands and the grid, the size check needs
// the bands, the widths need the finished grid, and the rows are written last. The row count is
// one above the report's rows, which gives the bands a closing pass after the last row.
std::int16_t n_dwr_service::of_process_work() {
  const std::int32_t ll_dw_row_cnt = idw_dw->RowCount() + 1;
  std::int16_t li_percent_of_analyse = 0;
  std::int16_t li_percent_of_process = 0;
  std::int64_t ll_change_progress_each = 0;
  std::int64_t ll_cur_change_progress = 0;
  if (ib_show_progress) {
    // The analysis is weighed as ii_analyse_as_rowcount rows. For 89 report rows the count is 90,
    // so the analysis gets 10 / (90 + 10) = 10 percent and the rows get the other 90.
    li_percent_of_analyse =
        to_int16(round_half_away(static_cast<double>(ii_analyse_as_rowcount) /
                                 (ll_dw_row_cnt + ii_analyse_as_rowcount) * 100));
    li_percent_of_process = static_cast<std::int16_t>(100 - li_percent_of_analyse);
    ll_change_progress_each =
        li_percent_of_process >= 1
            ? round_half_away(static_cast<double>(ll_dw_row_cnt) / li_percent_of_process)
            : ll_dw_row_cnt;
  }

  std::int16_t li_ret = of_analyse_dw(li_percent_of_analyse);
  if (li_ret != rt::result::done) return li_ret;
  // An over-long report is refused before any cell is written.
  if (!of_report_fits()) return rt::result::failed;
  li_ret = of_set_col_width();
  if (li_ret != rt::result::done) return li_ret;

  std::int32_t ll_writer_row = 0;
  std::int32_t ll_dw_row = 1;
  while (ll_dw_row <= ll_dw_row_cnt) {
    // Taken once per row before the bands run, so they all get the same answer even when a band
    // moves its group position during the row.
    const bool lb_newpage = of_is_newpage(ll_dw_row);
    for (const auto& band : invo_bands) {
      ll_writer_row += band->of_check_process_row(ll_dw_row, ll_writer_row, lb_newpage);
      // Tested after each band, as one band can add many rows. The break leaves only the band
      // loop; the check of li_ret further down ends the row loop.
      if (ib_cancel || !of_rows_fit(ll_writer_row)) {
        li_ret = rt::result::failed;
        break;
      }
    }
    if (ib_show_progress) {
      if (++ll_cur_change_progress >= ll_change_progress_each) {
        const std::int64_t li_progress =
            round_half_away(static_cast<double>(ll_dw_row) / ll_dw_row_cnt * li_percent_of_process);
        of_show_progress(to_int16(li_percent_of_analyse + li_progress));
        ll_cur_change_progress = 0;
      }
    }
    if (li_ret != rt::result::done) break;
    ll_dw_row = of_next_row(ll_dw_row, ll_dw_row_cnt);
  }

  if (invo_parm->ib_hide_grid) invo_cur_sheet->of_hide_gridlines(3);
  if (ib_show_progress) {
    of_show_progress(100);
    of_end_progress();
  }
  return li_ret;
}

void n_dwr_service::of_end_progress() {
  // The pointer is cleared before the window is closed, so a second call, such as the one in
  // ue_process_work after the work has ended the display itself, finds nothing to close.
  w_n_dwr_service_progress* window = std::exchange(iw_progress, nullptr);
  ib_show_progress = false;
  if (window != nullptr) window->close();
}

// Without the progress option the work runs directly. Otherwise the window drives it: open
// receives this service, the work arrives through ue_process_work, and the result is read after
// open returns.
std::int16_t n_dwr_service::of_process() {
  if (!invo_parm->ib_show_progress) return of_process_work();

  ib_show_progress = true;
  ii_work_result = rt::result::failed;  // stays so when the window closes before the work has run
  n_dwr_datetime dt_srv = of_clock ? n_dwr_datetime(of_clock) : n_dwr_datetime();
  w_n_dwr_service_progress window(export_progress::new_face(), std::move(dt_srv));
  iw_progress = &window;
  window.open(this);
  // The window is a local object, so the pointer must not outlive this call.
  iw_progress = nullptr;
  ib_show_progress = false;
  // A cancel decides the outcome, whatever result the work has stored.
  if (ib_cancel) return rt::result::failed;
  return ii_work_result;
}

std::int16_t n_dwr_service::of_close() {
  return invo_writer->of_close() == rt::result::done ? rt::result::done : rt::result::failed;
}

std::int16_t n_dwr_service::of_set_col_width() {
  // Columns beyond the sheet's last one get no width (their cells are left out too).
  const std::int32_t ll_col_count =
      std::min<std::int32_t>(invo_global_vgrid->of_get_split_count() - 1, xls::kSheetColumns);
  for (std::int32_t ll_i = 1; ll_i <= ll_col_count; ++ll_i) {
    // The distance in report units becomes a width in characters: 384 units with a coefficient of
    // 32 give 12. Grid columns count from 1 and sheet columns from 0.
    const double width = static_cast<double>(invo_global_vgrid->of_get_col_width(ll_i)) /
                         invo_sub->of_get_cur_coef_x();
    invo_cur_sheet->of_set_column_width(ll_i - 1, width);
  }
  return rt::result::done;
}

// True when a group header band with the new-page flag has its group change on this row. Row 1
// does not count, as no page comes before it.
bool n_dwr_service::of_is_newpage(std::int32_t al_row) {
  bool lb_newpage = false;
  for (const auto& band : invo_bands) {
    if (band->ii_band_type == 2 && al_row == band->il_groupchangerow && al_row > 1 &&
        band->ib_newpage) {
      lb_newpage = true;
    }
  }
  return lb_newpage;
}

std::int16_t n_dwr_service::of_show_progress(std::int16_t ai_progress) {
  if (ib_show_progress && iw_progress != nullptr) iw_progress->ue_show_progress(ai_progress);
  return rt::result::done;
}

// Only sets flags and returns; the running loops stop when they next test ib_cancel. The bands get
// their own flag because they cannot see the service's.
std::int16_t n_dwr_service::of_cancel() {
  ib_cancel = true;
  ib_show_progress = false;
  iw_progress = nullptr;  // the window closes itself right after
  of_set_yield(false);
  for (const auto& band : invo_bands) band->ib_cancel = true;
  return rt::result::done;
}

std::int16_t n_dwr_service::of_set_yield(bool ab_yield_status) {
  for (const auto& band : invo_bands) band->ib_yield_enable = ab_yield_status;
  return rt::result::done;
}

// n_dwr_band: band set-up, row selection, fields and their layout, and the writing of one
// band emission into cells. Fields keep split indexes; sorted positions are resolved only
// when a cell is written, because later splits shift positions but never indexes.
#include "export/layout/n_dwr_band.h"

#include <algorithm>
#include <chrono>
#include <type_traits>

#include "export/layout/n_dwr_field.h"
#include "export/layout/n_dwr_grid.h"
#include "export/layout/report_text.h"
#include "export/layout/syntax_reader.h"
#include "export/n_dwr_service_parm.h"
#include "export/reportcontrol.h"
#include "runtime/report/report_paths.h"
#include "runtime/result_codes.h"
#include "xls/n_xls_worksheet.h"
#include "xls/sheet_limits.h"
#include "xls/support/n_cst_hash_long.h"

namespace txt = report_text;

namespace {

// The last sheet row and column a cell can take.
constexpr std::int32_t kLastSheetRow = xls::kRowsBiff8 - 1;
constexpr std::int32_t kLastSheetCol = xls::kSheetColumns - 1;

// The cast drops the part below a second and does not round: 08:15:30.9 is written as 08:15:30.
xls_time to_sheet_time(const rc_time& time) {
  return xls_time(std::chrono::duration_cast<std::chrono::seconds>(time.since_midnight));
}

// A cell or merged range in sheet coordinates, already known to start within the sheet.
struct cell_range {
  // Zero-based, with both corners inside the range, so a single cell has r1 == r2 and c1 == c2.
  std::int32_t r1, c1, r2, c2;
};

// The sheet's value of a report value (decimals as the nearest double, times in whole
// seconds).
struct to_cell_value {
  // std::visit needs a call that fits every alternative of rc_value, with one common return type.
  // An alternative added to rc_value needs its own overload, or an implicit conversion may choose
  // one of these for it.
  xls_cell_value operator()(const std::monostate&) const { return std::monostate{}; }
  xls_cell_value operator()(const std::string& value) const { return value; }
  xls_cell_value operator()(const rc_decimal& value) const { return value.to_double(); }
  xls_cell_value operator()(double value) const { return value; }
  xls_cell_value operator()(const rc_date& value) const { return xls_date(value); }
  xls_cell_value operator()(const rc_datetime& value) const {
    return xls_datetime{value.date, to_sheet_time(value.time)};
  }
  xls_cell_value operator()(const rc_time& value) const { return to_sheet_time(value); }
  xls_cell_value operator()(const rt::utf16le& value) const { return value; }
};

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares the types
// its unique_ptr members hold; deleting them needs the full types included above.
n_dwr_band::n_dwr_band() = default;
n_dwr_band::~n_dwr_band() = default;

// Indexes are 1-based: 1 answers the first field taken, while 0 or anything above ii_fields_count
// answers null. The band keeps ownership.
n_dwr_field* n_dwr_band::field(std::int16_t index) const {
  if (index < 1 || index > ii_fields_count) return nullptr;
  return invo_fields[static_cast<std::size_t>(index - 1)].get();
}

// The grid takes id_conv as it is now, so id_conv must be set before of_init makes the first grid.
std::unique_ptr<n_dwr_grid> n_dwr_band::new_grid() const {
  auto grid = std::make_unique<n_dwr_grid>();
  grid->of_set_conv(id_conv);
  return grid;
}

void n_dwr_band::update_row_count() {
  // Rows are the intervals between splits: three splits bound two rows. With no split the
  // difference is -1, which the max turns into 0.
  il_row_cnt = invo_hgrid ? std::max<std::int32_t>(invo_hgrid->of_get_split_count() - 1, 0) : 0;
}

// Must run before of_init and of_add_field, which use the control and the parameters without a
// null check. The sheet may be null: rows are then laid out but no cell or height is written. The
// row count is read once here, and the closing pass is recognised by it.
std::int16_t n_dwr_band::of_register(reportcontrol* adw_dw, n_xls_workbook* anvo_writer,
                                     n_xls_worksheet* anvo_sheet, n_dwr_service_parm* anvo_parm,
                                     n_dwr_colors* anvo_colors, std::int16_t ai_rows_per_detail) {
  idw_dw = adw_dw;
  invo_writer = anvo_writer;
  invo_cur_sheet = anvo_sheet;
  il_dw_row_count = idw_dw->RowCount();
  invo_parm = anvo_parm;
  invo_colors = anvo_colors;
  ii_rows_per_detail = ai_rows_per_detail;
  return rt::result::done;
}

std::int16_t n_dwr_band::of_init(const std::string& as_band_name, std::int16_t ai_band_type,
                                 std::int16_t ai_group_level, bool ab_newpage,
                                 n_dwr_grid* anvo_vgrid) {
  is_band_name = as_band_name;
  ii_band_type = ai_band_type;
  ii_group_level = ai_group_level;
  ib_newpage = ab_newpage;
  // Detail rows each have their own height. The flag is only raised here, so a caller may set it
  // beforehand for another band type.
  if (ii_band_type == 3) ib_variable_band_height = true;
  ii_dw_processing = txt::to_integer(idw_dw->Describe(report_paths::kProcessing));
  if (anvo_vgrid != nullptr) {
    invo_vgrid = anvo_vgrid;
  } else {
    iown_vgrid = new_grid();
    invo_vgrid = iown_vgrid.get();
  }
  if (ii_band_type == 3 && ii_rows_per_detail > 1) of_find_row_in_detail();
  // A band of variable height has no row grid yet; of_dynamic_horisontal_layout makes one per row,
  // and until then invo_hgrid is null.
  if (ib_variable_band_height) {
    ib_enabled = true;
    return rt::result::done;
  }
  invo_hgrid = new_grid();
  ii_band_height = txt::to_integer(idw_dw->Describe(report_paths::band_height(is_band_name)));
  // A band without height takes no fields and writes nothing, but a disabled group header still
  // follows its group changes in of_visit_row.
  if (ii_band_height < 1) {
    ib_enabled = false;
    return rt::result::done;
  }
  ib_enabled = true;
  // Splits at both edges of the band keep its blank space as sheet rows. With height 100 and one
  // field from 20 to 60, the splits 0, 20, 60 and 100 bound three rows; without the edges the
  // field's own two bound one.
  if (invo_parm->ib_keep_band_height) {
    il_ysplit_ind_from = invo_hgrid->of_add_split(0);
    il_ysplit_ind_to = invo_hgrid->of_add_split(ii_band_height);
  }
  update_row_count();
  return rt::result::done;
}

void n_dwr_band::of_find_row_in_detail() {
  invo_row_in_detail = std::make_unique<n_cst_hash_long>();
  for (const auto& [name, row] : syntax_reader::rows_in_detail(idw_dw->Syntax()))
    invo_row_in_detail->of_set_value(name, txt::to_integer(row));
}

std::int16_t n_dwr_band::of_add_field(const std::string& as_name) {
  if (!ib_enabled) return rt::result::done;
  const auto visible = idw_dw->Describe(report_paths::object(as_name, report_paths::kVisible));
  // A plain 0 drops the object for good, so it adds no column split. Any other answer keeps it,
  // and of_process_row asks for its visibility row by row.
  if (visible && *visible == "0") return rt::result::done;
  const auto type = idw_dw->Describe(report_paths::object(as_name, "type")).value_or("");
  std::int16_t kind = 0;
  if (type == "column") kind = 1;
  if (type == "compute") kind = 2;
  if (type == "text") kind = 3;
  if (kind == 0) return rt::result::failed;  // kinds the export does not write, and unknown kinds

  auto field = std::make_unique<n_dwr_field>();
  field->of_register(idw_dw, invo_writer, invo_colors);
  field->unicode_text = xls::version_of(invo_parm->is_version) == xls::file_version::biff8;
  if (field->of_init(as_name, kind) != rt::result::done) return rt::result::failed;

  if (!ib_variable_band_height) {
    // Checked before any split is added, so a refused field leaves no trace in the column grid
    // that other bands may share. Bands of variable height make the same test per row, when the
    // height is known.
    if (ii_band_height + invo_hgrid->ii_round_ratio < field->of_get_y1()) return rt::result::failed;
  }
  field->il_xsplit_ind_from = invo_vgrid->of_add_split(field->of_get_x1());
  field->il_xsplit_ind_to = invo_vgrid->of_add_split(field->of_get_x2());
  if (!ib_variable_band_height) {
    field->il_ysplit_ind_from = invo_hgrid->of_add_split(field->of_get_y1());
    field->il_ysplit_ind_to = invo_hgrid->of_add_split(field->of_get_y2());
    update_row_count();
  }
  // In an n-up band the field learns which record of the band it shows; a name not found keeps the
  // field's initial value.
  if (ii_band_type == 3 && ii_rows_per_detail > 1 && invo_row_in_detail) {
    const auto row_in_detail = invo_row_in_detail->of_get_value(as_name);
    if (row_in_detail && *row_in_detail > 0) {
      field->ii_row_in_detail = static_cast<std::int16_t>(*row_in_detail);
    }
  }
  invo_fields.push_back(std::move(field));
  ii_fields_count = static_cast<std::int16_t>(invo_fields.size());
  return rt::result::done;
}

std::int16_t n_dwr_band::of_dynamic_horisontal_layout(std::int32_t al_row) {
  // A fresh grid drops the splits of the row laid out before, which would otherwise add sheet rows
  // to this one.
  invo_hgrid = new_grid();
  // A row's height is asked once: the counting pass keeps it for the writing pass (rows come
  // in order in both).
  const auto row_index = static_cast<std::size_t>(al_row - 1);
  if (ib_variable_band_height && al_row >= 1 && row_index < ii_row_heights.size()) {
    ii_band_height = ii_row_heights[row_index];
  } else {
    const std::string height_path = ib_variable_band_height
                                        ? report_paths::evaluate("rowheight()", al_row)
                                        : report_paths::band_height(is_band_name);
    ii_band_height = txt::to_integer(idw_dw->Describe(height_path));
    // Appended only when this is the next row, so that index and row stay in step: with three
    // heights kept, row 4 is added, while row 6 would be asked for but not kept.
    if (ib_variable_band_height && al_row >= 1 && row_index == ii_row_heights.size()) {
      ii_row_heights.push_back(ii_band_height);
    }
  }
  if (ii_band_height <= 0) {
    // A row of no height takes no sheet row.
    il_row_cnt = 0;
    return rt::result::done;
  }
  const bool grid_row = ii_dw_processing == 1 && ib_variable_band_height;
  if (invo_parm->ib_keep_band_height) {
    il_ysplit_ind_from = invo_hgrid->of_add_split(0);
    il_ysplit_ind_to = invo_hgrid->of_add_split(ii_band_height);
  } else if (grid_row) {
    // Here every field placed in the row ends on the band's bottom split instead of its own
    // bottom, so fields of different heights cause no extra sheet rows. The split must exist
    // before the field loop uses it.
    il_ysplit_ind_to = invo_hgrid->of_add_split(ii_band_height);
  }
  // A field's top as the first row places it is the same for every row: read once.
  if (il_field_top.size() != invo_fields.size()) {
    // A differing size means that fields were added since the last layout, so the tops are read
    // again.
    il_field_top.clear();
    for (auto& field : invo_fields) il_field_top.push_back(field->of_get_y1());
  }
  for (std::size_t i = 0; i < invo_fields.size(); ++i) {
    n_dwr_field* field = invo_fields[i].get();
    // A field below this row, or one whose record lies beyond the last (an n-up position
    // after the last record), is left out of the row: it adds no split, so no blank sheet
    // row, and keeps no stale row indexes from an earlier row.
    const bool beyond_last_record = al_row + field->ii_row_in_detail - 1 > field->il_dw_row_count;
    if (beyond_last_record || ii_band_height + invo_hgrid->ii_round_ratio < il_field_top[i]) {
      field->il_ysplit_ind_from = 0;
      field->il_ysplit_ind_to = 0;
      continue;
    }
    field->il_ysplit_ind_from = invo_hgrid->of_add_split(field->of_get_y1(al_row));
    field->il_ysplit_ind_to =
        grid_row ? il_ysplit_ind_to : invo_hgrid->of_add_split(field->of_get_y2(al_row));
  }
  update_row_count();
  return rt::result::done;
}

void n_dwr_band::write_field(n_dwr_field& field, std::int32_t al_row, std::int32_t al_writer_row,
                             const cell_place& place) {
  rc_value value = field.of_getvalue(al_row);
  // Edges on one split cover no interval: such a field takes its one cell.
  const std::int32_t merge_col = std::max<std::int32_t>(place.merge_col, 0);
  const std::int32_t merge_row = std::max<std::int32_t>(place.merge_row, 0);
  // The writer row is zero-based and grid positions are 1-based: writer row 10 with band_row 2
  // gives sheet row 11, and band_col 3 gives column 2.
  const std::int32_t r1 = al_writer_row + place.band_row - 1;
  const std::int32_t c1 = place.band_col - 1;
  // A cell beyond the sheet's last row or column is left out, never wrapped.
  if (invo_cur_sheet == nullptr) return;
  if (r1 < 0 || c1 < 0 || r1 > kLastSheetRow || c1 > kLastSheetCol) return;
  // Only the far corner is cut back to the sheet's edge. A range cut down to one cell is then
  // written as a plain cell.
  const cell_range range{r1, c1, std::min(r1 + merge_row, kLastSheetRow),
                         std::min(c1 + merge_col, kLastSheetCol)};
  // With merging switched off, the value and format go to the top left cell alone.
  const bool merged =
      (range.r2 > range.r1 || range.c2 > range.c1) && invo_parm->ib_enable_merge_cells;
  const n_xls_worksheet::format_ref format = field.of_get_format(al_row);
  const xls_cell_value cell = std::visit(to_cell_value{}, value);
  if (merged) {
    invo_cur_sheet->merge_cell(range.r1, range.c1, range.r2, range.c2, cell, format);
  } else {
    invo_cur_sheet->write_cell(range.r1, range.c1, cell, format);
  }
}

std::int32_t n_dwr_band::of_process_row(std::int32_t al_row, std::int32_t al_writer_row) {
  std::int16_t status = rt::result::done;
  // The layout sets the fields' row splits for this data row, so it must come before their
  // positions are asked for.
  if (ib_variable_band_height) status = of_dynamic_horisontal_layout(al_row);
  for (std::int16_t i = 1; i <= ii_fields_count; ++i) {
    n_dwr_field& field = *invo_fields[static_cast<std::size_t>(i - 1)];
    if (field.of_get_visible(al_row) != 1) continue;
    cell_place place;
    if (invo_vgrid->of_get_pos(field.il_xsplit_ind_from, field.il_xsplit_ind_to, place.band_col,
                               place.merge_col) != rt::result::done) {
      continue;
    }
    if (!invo_hgrid ||
        invo_hgrid->of_get_pos(field.il_ysplit_ind_from, field.il_ysplit_ind_to, place.band_row,
                               place.merge_row) != rt::result::done) {
      continue;
    }
    write_field(field, al_row, al_writer_row, place);
    if (ib_yield_enable && of_yield) of_yield();
    // Tested right after the yield, during which a cancel can arrive. The remaining fields and the
    // row heights are then skipped, but il_row_cnt is still returned, so the result alone does not
    // show a cancel.
    if (ib_cancel) {
      status = rt::result::failed;
      break;
    }
  }
  if (status == rt::result::done) of_set_row_height(al_writer_row);
  return il_row_cnt;
}

std::int16_t n_dwr_band::of_set_row_height(std::int32_t al_writer_row) {
  if (invo_cur_sheet == nullptr || !invo_hgrid) return rt::result::done;
  for (std::int32_t i = 1; i <= il_row_cnt; ++i) {
    const std::int32_t row = al_writer_row + i - 1;
    if (row > kLastSheetRow) break;
    // The row grid is the same class as the column grid, so its "column width" i is the height of
    // row i in the band. id_y_coef starts at 0 and must be set before rows are written.
    invo_cur_sheet->of_set_row_height(row, invo_hgrid->of_get_col_width(i) / id_y_coef);
  }
  return rt::result::done;
}

std::int32_t n_dwr_band::of_check_process_row(std::int32_t al_row, std::int32_t al_writer_row,
                                              bool ab_newpage) {
  // Writing and counting share of_visit_row, so both agree on when the band is due. The row handed
  // to the lambda may be al_row - 1, while the sheet row stays the caller's.
  return of_visit_row(al_row, ab_newpage,
                      [&](std::int32_t row) { return of_process_row(row, al_writer_row); });
}

std::int32_t n_dwr_band::of_count_rows(std::int32_t al_row, bool ab_newpage, bool ab_at_most) {
  return of_visit_row(al_row, ab_newpage, [this, ab_at_most](std::int32_t row) {
    // A band of variable height lays the row out as writing it would; others keep one layout.
    if (!ib_variable_band_height) return il_row_cnt;
    // Each field adds at most two splits and the band at most two: 3 fields give up to 8 splits,
    // which bound 7 rows.
    if (ab_at_most) return 2 * std::int32_t{ii_fields_count} + 1;
    // This replaces the grid, il_row_cnt and the fields' row splits. Writing a row lays it out
    // again, so counting ahead does not disturb it.
    of_dynamic_horisontal_layout(row);
    return il_row_cnt;
  });
}

template <typename Emit>
std::int32_t n_dwr_band::of_visit_row(std::int32_t al_row, bool ab_newpage, Emit emit) {
  if (!ib_enabled && ii_band_type != 2 && ii_band_type != 3) return 0;
  switch (ii_band_type) {
    case 1:
      if (al_row == 1 || ab_newpage) return emit(al_row);
      return 0;
    case 2: {
      // il_groupchangerow starts at 1, so the first group is due at row 1. If a new group begins
      // at row 3 of 3, the search from row 2 finds 3; after row 3 the search from 4 finds 0, which
      // no visited row equals.
      const bool change = il_groupchangerow == al_row && il_dw_row_count > 0;
      std::int32_t result = 0;
      if ((change || ab_newpage) && ib_enabled) result = emit(al_row);
      if (change) {
        // The search starts one row further on, since starting at the change itself would find the
        // same row again.
        il_groupchangerow = idw_dw->FindGroupChange(il_groupchangerow + 1, ii_group_level);
      }
      return result;
    }
    case 3:
      // The closing pass, row count + 1, has no data row and so writes no detail.
      if (al_row <= il_dw_row_count) return emit(al_row);
      return 0;
    case 4: {
      const bool change = il_groupchangerow == al_row;
      std::int32_t result = 0;
      // A trailer is written when the next group starts, with the data of the row before. At row 1
      // no group has ended yet, so nothing is written, but the change still moves on.
      if ((change || ab_newpage) && al_row > 1) result = emit(al_row - 1);
      if (change) {
        il_groupchangerow = idw_dw->FindGroupChange(il_groupchangerow + 1, ii_group_level);
        // With no further change, the last group ends at the closing pass: with 3 rows this
        // becomes 4, and visiting row 4 writes the trailer for row 3.
        if (il_groupchangerow < 1) il_groupchangerow = il_dw_row_count + 1;
      }
      return result;
    }
    case 5:
      // The summary reads the last data row. In a report without rows the closing pass is row 1,
      // and the band is emitted for data row 0.
      if (al_row == il_dw_row_count + 1) return emit(al_row - 1);
      return 0;
    case 6:
      // On a new page the footer belongs to the page just ended, hence the row before the visited
      // one.
      if (al_row == il_dw_row_count + 1 || ab_newpage) {
        return emit(al_row - 1);
      }
      return 0;
    default:
      return 0;
  }
}

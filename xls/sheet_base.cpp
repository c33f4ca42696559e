// What the worksheets of both file versions share: buffers, number and blank cells, row
// and column settings, merged ranges, view, page, print and protection settings, pictures.
#include "xls/sheet_base.h"

#include <algorithm>
#include <cassert>
#include <set>
#include <utility>

#include "runtime/message/message_sink.h"
#include "runtime/result_codes.h"
#include "runtime/storage/storagestream.h"
#include "xls/n_xls_format.h"
#include "xls/n_xls_workbook.h"
#include "xls/sheet_bitmap.h"
#include "xls/sheet_merge.h"
#include "xls/sheet_records.h"
#include "xls/sheet_settings.h"
#include "xls/sheet_units.h"
#include "xls/support/n_xls_data.h"

namespace rec = xls::sheet_records;
namespace rn = xls::record_number;

namespace {

std::optional<std::uint16_t> narrow(std::optional<std::int32_t> position) {
  if (!position) return std::nullopt;
  return static_cast<std::uint16_t>(*position);
}

}  // namespace

xls::sheet_base::sheet_base(std::uint32_t rows, std::uint16_t limit)
    : il_sheet_rows(rows),
      il_dim_rowmin(rows + 1),
      ii_limit(limit),
      invo_header(std::make_unique<n_xls_data>()),
      invo_data(std::make_unique<n_xls_data>()),
      invo_settings(std::make_unique<xls::sheet_settings>()) {}

xls::sheet_base::~sheet_base() = default;

rt::blob xls::sheet_base::of_add_continue(const rt::blob& ab_data) const {
  return xls::continued(ab_data, ii_limit);
}

std::int16_t xls::sheet_base::append(n_xls_data& buffer, const rt::blob& record) {
  if (ib_closed) return rt::result::failed;
  if (record.size() > ii_limit) {
    const rt::blob pieces = of_add_continue(record);
    il_datasize += static_cast<std::uint32_t>(pieces.size());
    buffer.of_append(pieces);
    return rt::result::done;
  }
  il_datasize += static_cast<std::uint32_t>(record.size());
  buffer.of_append(record);
  return rt::result::done;
}

std::int16_t xls::sheet_base::append_cell(const std::uint8_t* record, std::size_t size) {
  assert(size <= ii_limit && "a cell record that would need a CONTINUE");
  if (ib_closed) return rt::result::failed;
  il_datasize += static_cast<std::uint32_t>(size);
  invo_data->of_append(record, size);
  return rt::result::done;
}

std::int16_t xls::sheet_base::of_append_data(const rt::blob& ab_data) {
  return append(*invo_data, ab_data);
}

std::int16_t xls::sheet_base::of_append_header(const rt::blob& ab_data) {
  return append(*invo_header, ab_data);
}

std::int16_t xls::sheet_base::of_write_data(rt::storagestream& astr_book) {
  const auto head = invo_header->of_write(astr_book);
  const auto body = invo_data->of_write(astr_book);
  return head == rt::result::done && body == rt::result::done ? rt::result::done
                                                              : rt::result::failed;
}

rt::blob xls::sheet_base::of_get_data() { return std::exchange(ib_data, {}); }

std::int16_t xls::sheet_base::of_check_dimensions(std::int64_t al_row, std::int64_t al_col) {
  if (!row_on_sheet(al_row) || !col_on_sheet(al_col)) return rt::result::outside_sheet;
  const auto row = static_cast<std::uint32_t>(al_row);
  const auto col = static_cast<std::uint32_t>(al_col);
  ib_dim_changed = true;
  il_dim_rowmin = std::min(il_dim_rowmin, row);
  il_dim_rowmax = std::max(il_dim_rowmax, row);
  il_dim_colmin = std::min(il_dim_colmin, col);
  il_dim_colmax = std::max(il_dim_colmax, col);
  return rt::result::done;
}

std::int32_t xls::sheet_base::of_xf(std::uint32_t ai_row, std::uint32_t ai_col,
                                    const format_ref& anvo_format) {
  return invo_settings->of_xf(invo_workbook, ai_row, ai_col, anvo_format);
}

std::int16_t xls::sheet_base::write_number(std::int64_t row, std::int64_t col, double value,
                                           const format_ref& format) {
  if (ib_closed) return rt::result::failed;
  // The format is registered even for a cell that is then refused.
  const std::uint16_t xf = rec::xf_field(
      of_xf(static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(col), format));
  if (of_check_dimensions(row, col) != rt::result::done) return rt::result::outside_sheet;
  return append_cell(rec::number_cell(static_cast<std::uint16_t>(row),
                                      static_cast<std::uint16_t>(col), xf, value));
}

std::int16_t xls::sheet_base::write_blank(std::int64_t row, std::int64_t col,
                                          const format_ref& format) {
  if (ib_closed) return rt::result::failed;
  // The format is registered even for a cell that is then refused.
  const std::uint16_t xf = rec::xf_field(
      of_xf(static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(col), format));
  if (of_check_dimensions(row, col) != rt::result::done) return rt::result::outside_sheet;
  return append_cell(
      rec::blank_cell(static_cast<std::uint16_t>(row), static_cast<std::uint16_t>(col), xf));
}

// The number a date, time or moment is written as; null for a value of another kind.
namespace {
std::optional<double> number_of(const xls_cell_value& value) {
  if (const auto* number = std::get_if<double>(&value)) return *number;
  if (const auto* time = std::get_if<xls_time>(&value))
    return n_xls_worksheet::of_time_value(*time);
  if (const auto* moment = std::get_if<xls_datetime>(&value)) {
    return n_xls_worksheet::of_datetime_value(*moment);
  }
  if (const auto* date = std::get_if<xls_date>(&value))
    return n_xls_worksheet::of_date_value(*date);
  return std::nullopt;
}
}  // namespace

std::int16_t xls::sheet_base::put_cell(std::int64_t row, std::int64_t col,
                                       const xls_cell_value& value, const format_ref& format) {
  if (const auto number = number_of(value)) return write_number(row, col, *number, format);
  if (const auto* text = std::get_if<std::string>(&value))
    return text_cell(row, col, *text, format);
  if (const auto* text = std::get_if<rt::utf16le>(&value))
    return text_cell(row, col, *text, format);
  return write_blank(row, col, format);
}

std::int16_t xls::sheet_base::text_cell(std::int64_t, std::int64_t, const std::string&,
                                        const format_ref&) {
  return 0;
}

std::int16_t xls::sheet_base::text_cell(std::int64_t, std::int64_t, const rt::utf16le&,
                                        const format_ref&) {
  return 0;
}

std::int16_t xls::sheet_base::write_cell(std::int32_t row, std::int32_t col,
                                         const xls_cell_value& value, const format_ref& format) {
  return put_cell(row, col, value, format);
}

std::int16_t xls::sheet_base::merge_cell(std::int32_t first_row, std::int32_t first_col,
                                         std::int32_t last_row, std::int32_t last_col,
                                         const xls_cell_value& value, const format_ref& format) {
  return merge(first_row, first_col, last_row, last_col, format,
               [&](std::int64_t r, std::int64_t c) { put_cell(r, c, value, format); });
}

std::int16_t xls::sheet_base::merge(
    std::int32_t first_row, std::int32_t first_col, std::int32_t last_row, std::int32_t last_col,
    const format_ref& format, const std::function<void(std::int64_t, std::int64_t)>& write_first) {
  if (ib_closed && (first_row != last_row || first_col != last_col)) return rt::result::failed;
  return xls::sheet_merge(
      {first_row, first_col, last_row, last_col}, format, write_first,
      [&](std::int64_t r, std::int64_t c) { write_blank(r, c, format); },
      [&](const xls::sheet_range& range) {
        of_merge_cells(range.first_row, range.first_col, range.last_row, range.last_col);
      },
      il_sheet_rows);
}

std::int16_t xls::sheet_base::of_merge_cells(std::int32_t ai_first_row, std::int32_t ai_first_col,
                                             std::int32_t ai_last_row, std::int32_t ai_last_col) {
  if (ai_last_row < ai_first_row) std::swap(ai_first_row, ai_last_row);
  if (ai_last_col < ai_first_col) std::swap(ai_first_col, ai_last_col);
  // The recorded range ends with the sheet's last row (16383 in a BIFF5 sheet) and column.
  if (!row_on_sheet(ai_first_row) || !col_on_sheet(ai_first_col)) return rt::result::failed;
  ai_last_row = std::min<std::int32_t>(ai_last_row, static_cast<std::int32_t>(il_sheet_rows) - 1);
  ai_last_col = std::min<std::int32_t>(ai_last_col, il_xls_colmax - 1);
  if (ai_first_row == ai_last_row && ai_first_col == ai_last_col) return rt::result::failed;
  return of_append_data(rec::mergedcells(
      static_cast<std::uint16_t>(ai_first_row), static_cast<std::uint16_t>(ai_last_row),
      static_cast<std::uint16_t>(ai_first_col), static_cast<std::uint16_t>(ai_last_col)));
}

std::int16_t xls::sheet_base::of_set_row(std::uint32_t ai_row, std::optional<double> ad_height,
                                         const format_ref& anvo_format,
                                         std::optional<bool> ab_hidden) {
  if (!row_on_sheet(ai_row)) return rt::result::outside_sheet;
  if (ib_closed) return rt::result::failed;
  return of_append_data(
      invo_settings->of_set_row(invo_workbook, ai_row, ad_height, anvo_format, ab_hidden));
}

std::int16_t xls::sheet_base::of_set_row_height(std::int32_t al_row, double ad_height) {
  if (!row_on_sheet(al_row)) return rt::result::outside_sheet;
  return of_set_row(static_cast<std::uint32_t>(al_row), ad_height, nullptr, std::nullopt);
}

std::int16_t xls::sheet_base::of_set_row_height(std::int32_t al_row, std::int32_t al_height) {
  return of_set_row_height(al_row, static_cast<double>(al_height));
}

std::int16_t xls::sheet_base::of_set_row_format(std::int32_t al_row,
                                                const format_ref& anvo_format) {
  if (!row_on_sheet(al_row)) return rt::result::outside_sheet;
  return of_set_row(static_cast<std::uint32_t>(al_row), std::nullopt, anvo_format, std::nullopt);
}

std::int16_t xls::sheet_base::of_set_row_hidden(std::int32_t al_row, bool ab_hidden) {
  if (!row_on_sheet(al_row)) return rt::result::outside_sheet;
  return of_set_row(static_cast<std::uint32_t>(al_row), std::nullopt, nullptr, ab_hidden);
}

std::int16_t xls::sheet_base::of_set_column(std::int32_t ai_firstcol, std::int32_t ai_lastcol,
                                            double ad_width, const format_ref& anvo_format,
                                            bool ab_hidden) {
  return of_set_column(ai_firstcol, ai_lastcol, std::optional<double>(ad_width), anvo_format,
                       std::optional<bool>(ab_hidden));
}

std::int16_t xls::sheet_base::of_set_column(std::int32_t ai_firstcol, std::int32_t ai_lastcol,
                                            std::optional<double> ad_width,
                                            const format_ref& anvo_format,
                                            std::optional<bool> ab_hidden) {
  if (!col_on_sheet(ai_firstcol) || !col_on_sheet(ai_lastcol)) return rt::result::outside_sheet;
  if (ib_closed) return rt::result::failed;
  if (ai_lastcol < ai_firstcol) std::swap(ai_firstcol, ai_lastcol);
  invo_settings->of_set_column(invo_workbook, static_cast<std::uint16_t>(ai_firstcol),
                               static_cast<std::uint16_t>(ai_lastcol), ad_width, anvo_format,
                               ab_hidden);
  return rt::result::done;
}

std::int16_t xls::sheet_base::of_set_column_width(std::int32_t al_col, double ad_width) {
  if (!col_on_sheet(al_col)) return rt::result::outside_sheet;
  const auto c = static_cast<std::uint16_t>(al_col);
  const auto stored = invo_settings->of_get_column(c);
  return of_set_column(c, c, std::optional<double>(ad_width), stored.format, stored.hidden);
}

std::int16_t xls::sheet_base::of_set_column_width(std::int32_t al_col, std::int32_t al_width) {
  return of_set_column_width(al_col, static_cast<double>(al_width));
}

std::int16_t xls::sheet_base::of_set_column_format(std::int32_t al_col,
                                                   const format_ref& anvo_format) {
  if (!col_on_sheet(al_col)) return rt::result::outside_sheet;
  const auto c = static_cast<std::uint16_t>(al_col);
  const auto stored = invo_settings->of_get_column(c);
  return of_set_column(c, c, stored.width, anvo_format, stored.hidden);
}

std::int16_t xls::sheet_base::of_set_column_hidden(std::int32_t al_col, bool ab_hidden) {
  if (!col_on_sheet(al_col)) return rt::result::outside_sheet;
  const auto c = static_cast<std::uint16_t>(al_col);
  const auto stored = invo_settings->of_get_column(c);
  return of_set_column(c, c, stored.width, stored.format, std::optional<bool>(ab_hidden));
}

std::string xls::sheet_base::of_get_name() { return is_worksheetname; }

std::int16_t xls::sheet_base::of_select() {
  ib_selected = true;
  return rt::result::done;
}

std::int16_t xls::sheet_base::of_activate() {
  const std::int16_t result = of_select();
  // The workbook keeps the sheet's 1-based position (0: none made active).
  if (result == rt::result::done && invo_workbook)
    invo_workbook->ii_activesheet = static_cast<std::int16_t>(ii_index);
  return result;
}

std::int16_t xls::sheet_base::of_set_first_sheet() {
  if (invo_workbook) invo_workbook->ii_firstsheet = static_cast<std::int16_t>(ii_index);
  return rt::result::done;
}

std::int16_t xls::sheet_base::of_set_selection(std::int32_t ai_first_row, std::int32_t ai_first_col,
                                               std::int32_t ai_last_row, std::int32_t ai_last_col) {
  if (!row_on_sheet(ai_first_row) || !row_on_sheet(ai_last_row) || !col_on_sheet(ai_first_col) ||
      !col_on_sheet(ai_last_col))
    return rt::result::outside_sheet;
  invo_selection.ii_first_row = static_cast<std::uint16_t>(ai_first_row);
  invo_selection.ii_first_col = static_cast<std::int16_t>(ai_first_col);
  invo_selection.ii_last_row = static_cast<std::uint16_t>(ai_last_row);
  invo_selection.ii_last_col = static_cast<std::int16_t>(ai_last_col);
  return rt::result::done;
}

std::int16_t xls::sheet_base::of_set_selection(std::int32_t ai_row, std::int32_t ai_col) {
  return of_set_selection(ai_row, ai_col, ai_row, ai_col);
}

std::int16_t xls::sheet_base::of_thaw_panes(double ad_y, double ad_x,
                                            std::optional<std::int32_t> ai_rowtop,
                                            std::optional<std::int32_t> ai_colleft) {
  if (!pane_corner_on_sheet(ai_rowtop, ai_colleft)) return rt::result::outside_sheet;
  invo_panes = n_xls_panes{ad_x, ad_y, narrow(ai_rowtop), narrow(ai_colleft)};
  ib_frozen = false;
  return rt::result::done;
}

std::int16_t xls::sheet_base::of_thaw_panes(double ad_y, double ad_x, std::int32_t ai_rowtop,
                                            std::int32_t ai_colleft) {
  return of_thaw_panes(ad_y, ad_x, std::optional<std::int32_t>(ai_rowtop),
                       std::optional<std::int32_t>(ai_colleft));
}

std::int16_t xls::sheet_base::of_freeze_panes(std::int32_t ai_row, std::int32_t ai_col,
                                              std::optional<std::int32_t> ai_rowtop,
                                              std::optional<std::int32_t> ai_colleft) {
  if (!row_on_sheet(ai_row) || !col_on_sheet(ai_col) ||
      !pane_corner_on_sheet(ai_rowtop, ai_colleft))
    return rt::result::outside_sheet;
  invo_panes = n_xls_panes{static_cast<double>(ai_col), static_cast<double>(ai_row),
                           narrow(ai_rowtop), narrow(ai_colleft)};
  ib_frozen = true;
  return rt::result::done;
}

std::int16_t xls::sheet_base::of_freeze_panes(std::int32_t ai_row, std::int32_t ai_col,
                                              std::int32_t ai_rowtop, std::int32_t ai_colleft) {
  return of_freeze_panes(ai_row, ai_col, std::optional<std::int32_t>(ai_rowtop),
                         std::optional<std::int32_t>(ai_colleft));
}

std::int16_t xls::sheet_base::of_set_zoom(std::uint16_t ai_scale) {
  if (ai_scale < 10 || ai_scale > 400) {
    rt::show_error("Zoom factor outside range: 10-400");
    return rt::result::failed;
  }
  ii_zoom = static_cast<std::int16_t>(ai_scale);
  return rt::result::done;
}

std::int16_t xls::sheet_base::of_set_portrait() {
  ii_orientation = 1;
  return rt::result::done;
}

std::int16_t xls::sheet_base::of_set_landscape() {
  ii_orientation = 0;
  return rt::result::done;
}

std::int16_t xls::sheet_base::of_set_paper(std::uint16_t ai_paper_size) {
  ii_paper_size = ai_paper_size;
  return rt::result::done;
}

std::int16_t xls::sheet_base::of_set_paper() { return of_set_paper(0); }

std::int16_t xls::sheet_base::of_fit_to_pages(std::uint16_t ai_width, std::uint16_t ai_height) {
  ib_fit_page = true;
  ii_fit_width = ai_width;
  ii_fit_height = ai_height;
  return rt::result::done;
}

std::int16_t xls::sheet_base::of_set_print_scale(std::uint16_t ai_scale) {
  if (ai_scale < 10 || ai_scale > 400) {
    rt::show_error("Print scale scale outside range: 10-400");
    return rt::result::failed;
  }
  ib_fit_page = false;
  ii_print_scale = static_cast<std::int16_t>(ai_scale);
  return rt::result::done;
}

std::int16_t xls::sheet_base::of_center_horizontally() { return of_center_horizontally(true); }

std::int16_t xls::sheet_base::of_center_horizontally(bool ab_option) {
  ii_hcenter = ab_option ? 1 : 0;
  return rt::result::done;
}

std::int16_t xls::sheet_base::of_center_vertically() { return of_center_vertically(true); }

std::int16_t xls::sheet_base::of_center_vertically(bool ab_option) {
  ii_vcenter = ab_option ? 1 : 0;
  return rt::result::done;
}

std::int16_t xls::sheet_base::of_set_margins(double ad_margin) {
  of_set_margin_left(ad_margin);
  of_set_margin_right(ad_margin);
  of_set_margin_top(ad_margin);
  of_set_margin_bottom(ad_margin);
  return rt::result::done;
}

std::int16_t xls::sheet_base::of_set_margins_lr(double ad_margin) {
  of_set_margin_left(ad_margin);
  of_set_margin_right(ad_margin);
  return rt::result::done;
}

std::int16_t xls::sheet_base::of_set_margins_tb(double ad_margin) {
  of_set_margin_top(ad_margin);
  of_set_margin_bottom(ad_margin);
  return rt::result::done;
}

std::int16_t xls::sheet_base::of_set_margin_left(double ad_margin) {
  id_margin_left = ad_margin;
  return rt::result::done;
}

std::int16_t xls::sheet_base::of_set_margin_right(double ad_margin) {
  id_margin_right = ad_margin;
  return rt::result::done;
}

std::int16_t xls::sheet_base::of_set_margin_top(double ad_margin) {
  id_margin_top = ad_margin;
  return rt::result::done;
}

std::int16_t xls::sheet_base::of_set_margin_bottom(double ad_margin) {
  id_margin_bottom = ad_margin;
  return rt::result::done;
}

std::int16_t xls::sheet_base::of_repeat_rows(std::int32_t ai_first_row, std::int32_t ai_last_row) {
  if (!row_on_sheet(ai_first_row) || !row_on_sheet(ai_last_row)) return rt::result::outside_sheet;
  ii_title_rowmin = static_cast<std::uint16_t>(ai_first_row);
  ii_title_rowmax = static_cast<std::uint16_t>(ai_last_row);
  return rt::result::done;
}

std::int16_t xls::sheet_base::of_repeat_columns(std::int32_t ai_first_col,
                                                std::int32_t ai_last_col) {
  if (!col_on_sheet(ai_first_col) || !col_on_sheet(ai_last_col)) return rt::result::outside_sheet;
  ii_title_colmin = static_cast<std::int16_t>(ai_first_col);
  ii_title_colmax = static_cast<std::int16_t>(ai_last_col);
  return rt::result::done;
}

std::int16_t xls::sheet_base::of_print_area(std::int32_t ai_first_row, std::int32_t ai_first_col,
                                            std::int32_t ai_last_row, std::int32_t ai_last_col) {
  if (!row_on_sheet(ai_first_row) || !row_on_sheet(ai_last_row) || !col_on_sheet(ai_first_col) ||
      !col_on_sheet(ai_last_col))
    return rt::result::outside_sheet;
  ii_print_rowmin = static_cast<std::uint16_t>(ai_first_row);
  ii_print_colmin = static_cast<std::int16_t>(ai_first_col);
  ii_print_rowmax = static_cast<std::uint16_t>(ai_last_row);
  ii_print_colmax = static_cast<std::int16_t>(ai_last_col);
  return rt::result::done;
}

std::int16_t xls::sheet_base::of_hide_gridlines(std::uint16_t ai_option) {
  ib_print_gridlines = ai_option == 0;
  ib_screen_gridlines = ai_option == 0 || ai_option == 1;
  return rt::result::done;
}

std::int16_t xls::sheet_base::of_print_row_col_headers(bool ab_print_headers) {
  ib_print_headers = ab_print_headers;
  return rt::result::done;
}

std::int16_t xls::sheet_base::add_break(std::vector<std::uint16_t>& breaks,
                                        std::set<std::uint16_t>& distinct, std::uint16_t position) {
  if (position != 0 && !distinct.contains(position)) {
    // One record holds every break of a kind; spreadsheet applications read at most 1026.
    if (distinct.size() >= il_max_breaks) {
      rt::show_error("Page breaks outside range: at most 1026");
      return rt::result::failed;
    }
    distinct.insert(position);
  }
  breaks.push_back(position);
  return rt::result::done;
}

std::int16_t xls::sheet_base::of_add_h_pagebreak(std::int32_t ai_hbreak) {
  if (!row_on_sheet(ai_hbreak)) return rt::result::outside_sheet;
  return add_break(ii_hbreaks, ii_hbreak_set, static_cast<std::uint16_t>(ai_hbreak));
}

std::int16_t xls::sheet_base::of_add_v_pagebreak(std::int32_t ai_vbreak) {
  if (!col_on_sheet(ai_vbreak)) return rt::result::outside_sheet;
  return add_break(ii_vbreaks, ii_vbreak_set, static_cast<std::uint16_t>(ai_vbreak));
}

std::vector<std::uint16_t> xls::sheet_base::of_sort_pagebreaks(
    const std::vector<std::uint16_t>& breaks) {
  std::vector<std::uint16_t> sorted;
  for (const std::uint16_t b : breaks) {
    if (b != 0) sorted.push_back(b);
  }
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  return sorted;
}

std::int16_t xls::sheet_base::of_protect(const std::optional<std::string>& as_password) {
  ib_protect = true;
  is_password = as_password;
  return rt::result::done;
}

std::uint32_t xls::sheet_base::of_encode_password(const std::optional<std::string>& as_password) {
  return as_password ? rec::encode_password(*as_password) : 0;
}

std::uint16_t xls::sheet_base::of_size_col(std::uint32_t ai_col) const {
  return invo_settings->of_size_col(ai_col);
}

std::uint16_t xls::sheet_base::of_size_row(std::uint32_t ai_row) const {
  return invo_settings->of_size_row(ai_row);
}

std::int16_t xls::sheet_base::of_insert_bitmap(std::int32_t ai_row, std::int32_t ai_col,
                                               const std::string& as_bitmap_filename,
                                               std::uint16_t ai_x, std::uint16_t ai_y,
                                               double ad_scale_width, double ad_scale_height) {
  if (ib_closed) return rt::result::failed;
  if (!col_on_sheet(ai_col) || !row_on_sheet(ai_row)) return rt::result::outside_sheet;
  const auto pic = xls::sheet_bitmap::of_process_bitmap(as_bitmap_filename);
  if (!pic) return rt::result::failed;
  const auto size =
      xls::sheet_bitmap::scaled_size(as_bitmap_filename, *pic, ad_scale_width, ad_scale_height);
  if (!size) return rt::result::failed;
  const auto anchor = xls::sheet_bitmap::of_position_image(
      static_cast<std::uint16_t>(ai_col), static_cast<std::uint16_t>(ai_row), ai_x, ai_y,
      size->first, size->second, [this](std::uint32_t c) { return of_size_col(c); },
      [this](std::uint32_t r) { return of_size_row(r); }, il_xls_colmax - 1, il_sheet_rows - 1);
  if (!anchor) return rt::result::failed;
  of_append_data(rec::obj_picture(*anchor));
  of_append_data(rec::imdata(pic->data));
  return rt::result::done;
}

std::int16_t xls::sheet_base::of_insert_bitmap(std::int32_t ai_row, std::int32_t ai_col,
                                               const std::string& as_bitmap_filename) {
  return of_insert_bitmap(ai_row, ai_col, as_bitmap_filename, 0, 0, 1.0, 1.0);
}

std::int16_t xls::sheet_base::of_insert_bitmap(std::int32_t ai_row, std::int32_t ai_col,
                                               const std::string& as_bitmap_filename,
                                               std::uint16_t ai_x, std::uint16_t ai_y) {
  return of_insert_bitmap(ai_row, ai_col, as_bitmap_filename, ai_x, ai_y, 1.0, 1.0);
}

bool xls::sheet_base::of_is_shown() const {
  // The active sheet, or the first one when none was made active.
  const std::int16_t active = invo_workbook ? invo_workbook->ii_activesheet : 0;
  return active == 0 ? ii_index <= 1 : active == static_cast<std::int16_t>(ii_index);
}

void xls::sheet_base::of_store_colinfo(int reserved) {
  if (!invo_settings->has_columns()) return;
  of_append_header(rec::defcolwidth());
  for (const rt::blob& r : invo_settings->of_colinfo_records(invo_workbook, reserved)) {
    of_append_header(r);
  }
}

void xls::sheet_base::of_store_print_options() {
  of_append_header(rec::flag(rn::kPrintHeaders, ib_print_headers ? 1 : 0));
  of_append_header(rec::flag(rn::kPrintGridlines, ib_print_gridlines ? 1 : 0));
  of_append_header(rec::flag(rn::kGridset, ib_print_gridlines ? 0 : 1));
  of_append_header(rec::flag(rn::kWsbool, rec::wsbool_value(ib_fit_page)));
}

void xls::sheet_base::of_store_setup() {
  of_append_header(rec::setup({.paper_size = ii_paper_size,
                               .scale = static_cast<std::uint16_t>(ii_print_scale),
                               .fit_width = ii_fit_width,
                               .fit_height = ii_fit_height,
                               .portrait = ii_orientation != 0,
                               .margin_head = id_margin_head,
                               .margin_foot = id_margin_foot}));
}

void xls::sheet_base::of_store_protection() {
  if (!ib_protect) return;
  of_append_header(rec::protect());
  of_append_header(rec::password(static_cast<std::uint16_t>(of_encode_password(is_password))));
}

void xls::sheet_base::of_store_margins() {
  of_append_data(rec::margin(rn::kBottomMargin, id_margin_bottom));
  of_append_data(rec::margin(rn::kTopMargin, id_margin_top));
  of_append_data(rec::margin(rn::kRightMargin, id_margin_right));
  of_append_data(rec::margin(rn::kLeftMargin, id_margin_left));
  of_append_data(rec::flag(rn::kVcenter, ii_vcenter));
  of_append_data(rec::flag(rn::kHcenter, ii_hcenter));
}

void xls::sheet_base::of_store_view() {
  if (ii_zoom != 100) of_append_data(rec::scl(static_cast<std::uint16_t>(ii_zoom)));
  if (invo_panes) {
    // PANE decides the active pane that SELECTION carries.
    const rec::pane_fields f = rec::pane_for(ib_frozen, invo_panes->id_y, invo_panes->id_x,
                                             invo_panes->ii_rowtop, invo_panes->ii_colleft);
    ii_active_pane = static_cast<std::int16_t>(f.active_pane);
    of_append_data(rec::pane(f));
  }
  of_append_data(rec::selection(static_cast<std::uint8_t>(ii_active_pane),
                                invo_selection.ii_first_row, invo_selection.ii_first_col,
                                invo_selection.ii_last_row, invo_selection.ii_last_col));
}

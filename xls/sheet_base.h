// What the worksheets of both file versions (BIFF5 and BIFF8) share: the record buffers
// with CONTINUE splitting, number and blank cells, the used range, row and column
// settings, merged ranges, selection, panes, zoom, page setup, centring, margins, print
// options, page breaks, protection and pictures, and the closing records they have in
// common. A version adds its text cells, header and footer, BOF, DIMENSIONS, WINDOW2 and
// page-break layouts and the order of its close.
//
// Cell, ROW, MERGEDCELLS and picture records go to the body buffer at once; everything
// else waits in fields until the version's of_close. il_datasize always equals the bytes
// appended to both buffers. A closed sheet refuses every further record (-1).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/text/blob.h"
#include "xls/n_xls_worksheet.h"
#include "xls/sheet_records.h"
#include "xls/support/n_xls_panes.h"
#include "xls/support/n_xls_selection.h"

class n_xls_workbook;
class n_xls_data;
namespace xls {
class sheet_settings;
}

namespace rt {
class storagestream;
}

namespace xls {

class sheet_base : public n_xls_worksheet {
 public:
  // A sheet of `rows` rows whose records are split above `limit` bytes.
  sheet_base(std::uint32_t rows, std::uint16_t limit);
  ~sheet_base() override;

  using n_xls_worksheet::of_center_horizontally;
  using n_xls_worksheet::of_center_vertically;
  using n_xls_worksheet::of_insert_bitmap;
  using n_xls_worksheet::of_set_column_width;
  using n_xls_worksheet::of_set_footer;
  using n_xls_worksheet::of_set_header;
  using n_xls_worksheet::of_set_paper;
  using n_xls_worksheet::of_set_row_height;
  using n_xls_worksheet::of_set_selection;

  // The cell writers: numbers, dates, times and blanks here, text through the version's
  // text_cell; 1, or -2 for a cell outside the sheet.
  std::int16_t write_cell(std::int32_t row, std::int32_t col, const xls_cell_value& value,
                          const format_ref& format) override;
  std::int16_t merge_cell(std::int32_t first_row, std::int32_t first_col, std::int32_t last_row,
                          std::int32_t last_col, const xls_cell_value& value,
                          const format_ref& format) override;

  // Row settings: each writes the row's ROW record at once; -2 for a row outside the sheet.
  std::int16_t of_set_row_height(std::int32_t al_row, std::int32_t al_height) override;
  std::int16_t of_set_row_height(std::int32_t al_row, double ad_height) override;
  std::int16_t of_set_row_format(std::int32_t al_row, const format_ref& anvo_format) override;
  std::int16_t of_set_row_hidden(std::int32_t al_row, bool ab_hidden) override;
  // Column settings: recorded for COLINFO at close; -2 for a column outside the sheet.
  std::int16_t of_set_column_width(std::int32_t al_col, std::int32_t al_width) override;
  std::int16_t of_set_column_width(std::int32_t al_col, double ad_width) override;
  std::int16_t of_set_column_format(std::int32_t al_col, const format_ref& anvo_format) override;
  std::int16_t of_set_column_hidden(std::int32_t al_col, bool ab_hidden) override;
  std::int16_t of_set_column(std::int32_t ai_firstcol, std::int32_t ai_lastcol, double ad_width,
                             const format_ref& anvo_format, bool ab_hidden) override;
  // The worker behind the column setters; a setting not given is nullopt / null.
  std::int16_t of_set_column(std::int32_t ai_firstcol, std::int32_t ai_lastcol,
                             std::optional<double> ad_width, const format_ref& anvo_format,
                             std::optional<bool> ab_hidden);

  std::string of_get_name() override;
  std::int16_t of_select() override;
  std::int16_t of_activate() override;
  std::int16_t of_set_first_sheet() override;
  std::int16_t of_protect(const std::optional<std::string>& as_password) override;

  std::int16_t of_set_selection(std::int32_t ai_first_row, std::int32_t ai_first_col,
                                std::int32_t ai_last_row, std::int32_t ai_last_col) override;
  std::int16_t of_set_selection(std::int32_t ai_row, std::int32_t ai_col) override;
  std::int16_t of_thaw_panes(double ad_y, double ad_x, std::int32_t ai_rowtop,
                             std::int32_t ai_colleft) override;
  std::int16_t of_freeze_panes(std::int32_t ai_row, std::int32_t ai_col, std::int32_t ai_rowtop,
                               std::int32_t ai_colleft) override;
  // Pane forms whose first visible row and column may be absent (defaults apply).
  std::int16_t of_thaw_panes(double ad_y, double ad_x, std::optional<std::int32_t> ai_rowtop,
                             std::optional<std::int32_t> ai_colleft);
  std::int16_t of_freeze_panes(std::int32_t ai_row, std::int32_t ai_col,
                               std::optional<std::int32_t> ai_rowtop,
                               std::optional<std::int32_t> ai_colleft);
  std::int16_t of_set_zoom(std::uint16_t ai_scale) override;

  std::int16_t of_set_portrait() override;
  std::int16_t of_set_landscape() override;
  std::int16_t of_set_paper(std::uint16_t ai_paper_size) override;
  std::int16_t of_set_paper() override;
  std::int16_t of_center_horizontally() override;
  std::int16_t of_center_horizontally(bool ab_option) override;
  std::int16_t of_center_vertically() override;
  std::int16_t of_center_vertically(bool ab_option) override;
  std::int16_t of_set_margins(double ad_margin) override;
  std::int16_t of_set_margins_lr(double ad_margin) override;
  std::int16_t of_set_margins_tb(double ad_margin) override;
  std::int16_t of_set_margin_left(double ad_margin) override;
  std::int16_t of_set_margin_right(double ad_margin) override;
  std::int16_t of_set_margin_top(double ad_margin) override;
  std::int16_t of_set_margin_bottom(double ad_margin) override;

  std::int16_t of_repeat_rows(std::int32_t ai_first_row, std::int32_t ai_last_row) override;
  std::int16_t of_repeat_columns(std::int32_t ai_first_col, std::int32_t ai_last_col) override;
  std::int16_t of_print_area(std::int32_t ai_first_row, std::int32_t ai_first_col,
                             std::int32_t ai_last_row, std::int32_t ai_last_col) override;
  std::int16_t of_hide_gridlines(std::uint16_t ai_option) override;
  std::int16_t of_print_row_col_headers(bool ab_print_headers) override;
  std::int16_t of_fit_to_pages(std::uint16_t ai_width, std::uint16_t ai_height) override;
  // Breaks: at most 1026 distinct positions of each kind (one record); more are refused.
  std::int16_t of_add_h_pagebreak(std::int32_t ai_hbreak) override;
  std::int16_t of_add_v_pagebreak(std::int32_t ai_vbreak) override;
  std::int16_t of_set_print_scale(std::uint16_t ai_scale) override;

  std::int16_t of_insert_bitmap(std::int32_t ai_row, std::int32_t ai_col,
                                const std::string& as_bitmap_filename, std::uint16_t ai_x,
                                std::uint16_t ai_y, double ad_scale_width,
                                double ad_scale_height) override;
  std::int16_t of_insert_bitmap(std::int32_t ai_row, std::int32_t ai_col,
                                const std::string& as_bitmap_filename) override;
  std::int16_t of_insert_bitmap(std::int32_t ai_row, std::int32_t ai_col,
                                const std::string& as_bitmap_filename, std::uint16_t ai_x,
                                std::uint16_t ai_y) override;

  // Writes the head buffer, then the body buffer, to the stream and empties both: 1, or
  // -1 when the stream refuses a write.
  std::int16_t of_write_data(rt::storagestream& astr_book);
  // Hands out ib_data (always empty: nothing fills it) and leaves it empty.
  rt::blob of_get_data();

  // Limit test of the cell writers; widens the used range: 1, or -2 outside the sheet
  // (negative positions included).
  std::int16_t of_check_dimensions(std::int64_t al_row, std::int64_t al_col);
  // XF index of a cell: its format's, else its row's, else its column's, else 15.
  std::int32_t of_xf(std::uint32_t ai_row, std::uint32_t ai_col, const format_ref& anvo_format);
  // Appends one complete record to the body or head buffer, cut into CONTINUE records
  // when longer than the limit; adds the appended length to il_datasize. -1 once closed.
  std::int16_t of_append_data(const rt::blob& ab_data);
  std::int16_t of_append_header(const rt::blob& ab_data);
  // The record cut into a first piece of the limit's length and CONTINUE records.
  rt::blob of_add_continue(const rt::blob& ab_data) const;
  // The distinct non-zero positions in ascending order.
  static std::vector<std::uint16_t> of_sort_pagebreaks(const std::vector<std::uint16_t>& breaks);
  // The password verifier that PASSWORD carries.
  static std::uint32_t of_encode_password(const std::optional<std::string>& as_password);
  // Pixel sizes of a column and a row, from the stored widths and heights.
  std::uint16_t of_size_col(std::uint32_t ai_col) const;
  std::uint16_t of_size_row(std::uint32_t ai_row) const;
  // Row worker behind the row setters; a setting not given is nullopt / null.
  std::int16_t of_set_row(std::uint32_t ai_row, std::optional<double> ad_height,
                          const format_ref& anvo_format, std::optional<bool> ab_hidden);

  // Given by the workbook when it adds the sheet.
  std::uint16_t ii_index = 0;
  n_xls_workbook* invo_workbook = nullptr;
  format_ref invo_url_format;
  // Written by the workbook before it writes the globals.
  std::uint32_t il_offset = 0;

  bool ib_selected = false;
  std::uint32_t il_datasize = 0;

  // Print area and print titles, read by the workbook's NAME records; nullopt = not set.
  std::optional<std::uint16_t> ii_print_rowmin;
  std::optional<std::uint16_t> ii_print_rowmax;
  std::optional<std::int16_t> ii_print_colmin;
  std::optional<std::int16_t> ii_print_colmax;
  std::optional<std::uint16_t> ii_title_rowmin;
  std::optional<std::uint16_t> ii_title_rowmax;
  std::optional<std::int16_t> ii_title_colmin;
  std::optional<std::int16_t> ii_title_colmax;

  // Used range of the written cells; minimum > maximum until the first cell.
  const std::uint32_t il_sheet_rows;
  std::uint32_t il_dim_rowmin;
  std::uint32_t il_dim_colmin = il_xls_colmax + 1;
  std::uint32_t il_dim_rowmax = 0;
  std::uint32_t il_dim_colmax = 0;
  bool ib_dim_changed = false;

  const std::uint16_t ii_limit;
  static constexpr std::size_t il_max_breaks = 1026;

 protected:
  // The cell record writers of both versions.
  // One value into one cell, by its kind.
  std::int16_t put_cell(std::int64_t row, std::int64_t col, const xls_cell_value& value,
                        const format_ref& format);
  // The version's text cells, from code-page text and from UTF-16LE text; 0 (nothing
  // written) in a sheet without a version.
  virtual std::int16_t text_cell(std::int64_t row, std::int64_t col, const std::string& text,
                                 const format_ref& format);
  virtual std::int16_t text_cell(std::int64_t row, std::int64_t col, const rt::utf16le& text,
                                 const format_ref& format);
  std::int16_t write_number(std::int64_t row, std::int64_t col, double value,
                            const format_ref& format);
  std::int16_t write_blank(std::int64_t row, std::int64_t col, const format_ref& format);
  // The merged write with its first cell written by `write_first`.
  std::int16_t merge(std::int32_t first_row, std::int32_t first_col, std::int32_t last_row,
                     std::int32_t last_col, const format_ref& format,
                     const std::function<void(std::int64_t, std::int64_t)>& write_first);
  // Appends a cell record, far below the CONTINUE limit, to the body buffer: 1, or -1 once
  // closed.
  template <std::size_t N>
  std::int16_t append_cell(const xls::fixed_record<N>& record) {
    return append_cell(record.data(), N);
  }
  std::int16_t of_merge_cells(std::int32_t ai_first_row, std::int32_t ai_first_col,
                              std::int32_t ai_last_row, std::int32_t ai_last_col);
  bool row_on_sheet(std::int64_t row) const { return row >= 0 && row < il_sheet_rows; }
  static bool col_on_sheet(std::int64_t col) { return col >= 0 && col < il_xls_colmax; }
  // A pane's first visible row and column: absent, or on the sheet.
  bool pane_corner_on_sheet(std::optional<std::int32_t> row,
                            std::optional<std::int32_t> col) const {
    return (!row || row_on_sheet(*row)) && (!col || col_on_sheet(*col));
  }
  bool is_closed() const { return ib_closed; }
  void mark_closed() { ib_closed = true; }
  // The sheet the workbook opens on: the active one, or the first when none is.
  bool of_is_shown() const;

  // Closing records both versions write, each into the buffer its version puts it in.
  void of_store_colinfo(int reserved);  // DEFCOLWIDTH and the COLINFO records, if any
  void of_store_print_options();        // PRINTHEADERS, PRINTGRIDLINES, GRIDSET, WSBOOL
  void of_store_setup();
  void of_store_protection();  // PROTECT and PASSWORD when protected
  void of_store_margins();     // BOTTOM, TOP, RIGHT, LEFTMARGIN, VCENTER, HCENTER
  void of_store_view();        // SCL (zoom not 100), PANE (when set), SELECTION

  rt::blob ib_scratch;  // a record being built by a version's writers, reused from call to call
  std::vector<std::uint16_t> ii_hbreaks;
  std::vector<std::uint16_t> ii_vbreaks;
  bool ib_screen_gridlines = true;
  bool ib_frozen = false;
  double id_margin_head = 0.5;
  double id_margin_foot = 0.5;

 private:
  std::int16_t append(n_xls_data& buffer, const rt::blob& record);
  std::int16_t append_cell(const std::uint8_t* record, std::size_t size);
  std::int16_t add_break(std::vector<std::uint16_t>& breaks, std::set<std::uint16_t>& distinct,
                         std::uint16_t position);

  std::unique_ptr<n_xls_data> invo_header;
  std::unique_ptr<n_xls_data> invo_data;
  std::unique_ptr<xls::sheet_settings> invo_settings;
  bool ib_closed = false;
  rt::blob ib_data;

  // Selection (the first corner is the active cell) and panes. The pane settings keep an
  // absent first row and column, which select the defaults when PANE is written.
  n_xls_selection invo_selection;
  std::optional<n_xls_panes> invo_panes;
  std::int16_t ii_active_pane = 3;
  std::int16_t ii_zoom = 100;

  // Page setup, centring, margins.
  std::uint16_t ii_paper_size = 0;
  std::int16_t ii_orientation = 1;
  std::int16_t ii_print_scale = 100;
  bool ib_fit_page = false;
  std::uint16_t ii_fit_width = 0;
  std::uint16_t ii_fit_height = 0;
  std::uint16_t ii_vcenter = 0;
  std::uint16_t ii_hcenter = 0;
  double id_margin_left = 0.75;
  double id_margin_right = 0.75;
  double id_margin_top = 1.0;
  double id_margin_bottom = 1.0;

  // Print options, page breaks, protection.
  bool ib_print_gridlines = true;
  bool ib_print_headers = false;
  std::set<std::uint16_t> ii_hbreak_set;  // distinct non-zero positions, for the limit
  std::set<std::uint16_t> ii_vbreak_set;
  bool ib_protect = false;
  std::optional<std::string> is_password;
};

}  // namespace xls

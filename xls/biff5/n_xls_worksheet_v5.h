// The BIFF5 worksheet: collects cells, row and column settings, merged ranges, view,
// page, print and protection settings and pictures while the export runs, and on
// of_close assembles the sheet's record substream for the stream "Book".
//
// Cell, ROW, MERGEDCELLS and picture records go to the body buffer at once; everything
// else waits in fields until of_close, which fills the head buffer (BOF to DIMENSIONS)
// and ends the body with EOF. il_datasize always equals the bytes appended to both
// buffers, so after of_close it is the substream's exact length. A closed sheet refuses
// every further record (-1), so nothing lands behind EOF.
//
// A BIFF5 sheet holds rows 0 to 16383 and columns 0 to 255; texts are code-page bytes
// (LABEL cells, header and footer) with one-byte or two-byte lengths, and records longer
// than 2080 bytes continue in CONTINUE records.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/text/blob.h"
#include "xls/biff5/n_xls_workbook_v5_sheet.h"
#include "xls/support/n_xls_selection.h"

class n_xls_data;
class n_xls_sheet_settings;

namespace rt {
class storagestream;
}

class n_xls_worksheet_v5 : public n_xls_workbook_v5_sheet {
 public:
  n_xls_worksheet_v5();
  ~n_xls_worksheet_v5() override;

  using n_xls_worksheet::of_center_horizontally;
  using n_xls_worksheet::of_center_vertically;
  using n_xls_worksheet::of_insert_bitmap;
  using n_xls_worksheet::of_merge_write;
  using n_xls_worksheet::of_set_column_width;
  using n_xls_worksheet::of_set_footer;
  using n_xls_worksheet::of_set_header;
  using n_xls_worksheet::of_set_paper;
  using n_xls_worksheet::of_set_row_height;
  using n_xls_worksheet::of_set_selection;
  using n_xls_worksheet::of_write;

  // Cell writers: 1, or -2 for a cell outside the sheet (nothing written). The UTF-16LE
  // forms of the interface convert to code-page text and call the text forms.
  std::int16_t of_write(std::uint16_t ai_row, std::uint16_t ai_col, double adb_num) override;
  std::int16_t of_write(std::uint16_t ai_row, std::uint16_t ai_col,
                        const std::string& as_str) override;
  std::int16_t of_write(std::uint16_t ai_row, std::uint16_t ai_col,
                        const xls_time& at_time) override;
  std::int16_t of_write(std::uint16_t ai_row, std::uint16_t ai_col,
                        const xls_datetime& adt_datetime) override;
  std::int16_t of_write(std::uint16_t ai_row, std::uint16_t ai_col,
                        const xls_date& ad_date) override;
  std::int16_t of_write(std::uint16_t ai_row, std::uint16_t ai_col) override;
  std::int16_t of_write(std::uint16_t ai_row, std::uint16_t ai_col, double adb_num,
                        const format_ref& anvo_format) override;
  // The text as LABEL: line breaks normalised, cut to 255 bytes at a character boundary.
  std::int16_t of_write(std::uint16_t ai_row, std::uint16_t ai_col, const std::string& as_str,
                        const format_ref& anvo_format) override;
  std::int16_t of_write(std::uint16_t ai_row, std::uint16_t ai_col, const xls_time& at_time,
                        const format_ref& anvo_format) override;
  std::int16_t of_write(std::uint16_t ai_row, std::uint16_t ai_col,
                        const xls_datetime& adt_datetime, const format_ref& anvo_format) override;
  std::int16_t of_write(std::uint16_t ai_row, std::uint16_t ai_col, const xls_date& ad_date,
                        const format_ref& anvo_format) override;
  std::int16_t of_write(std::uint16_t ai_row, std::uint16_t ai_col,
                        const format_ref& anvo_format) override;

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
  std::int16_t of_set_column(std::uint16_t ai_firstcol, std::uint16_t ai_lastcol, double ad_width,
                             const format_ref& anvo_format, bool ab_hidden) override;
  // The worker behind the column setters; a setting not given is nullopt / null.
  std::int16_t of_set_column(std::uint16_t ai_firstcol, std::uint16_t ai_lastcol,
                             std::optional<double> ad_width, const format_ref& anvo_format,
                             std::optional<bool> ab_hidden);

  // Merged writers: the value at the top-left cell, blanks elsewhere, one MERGEDCELLS.
  std::int16_t of_merge_write(std::uint16_t ai_first_row, std::uint16_t ai_first_col,
                              std::uint16_t ai_last_row, std::uint16_t ai_last_col, double adb_num,
                              const format_ref& anvo_format) override;
  std::int16_t of_merge_write(std::uint16_t ai_first_row, std::uint16_t ai_first_col,
                              std::uint16_t ai_last_row, std::uint16_t ai_last_col,
                              const std::string& as_str, const format_ref& anvo_format) override;
  std::int16_t of_merge_write(std::uint16_t ai_first_row, std::uint16_t ai_first_col,
                              std::uint16_t ai_last_row, std::uint16_t ai_last_col,
                              const xls_time& at_time, const format_ref& anvo_format) override;
  std::int16_t of_merge_write(std::uint16_t ai_first_row, std::uint16_t ai_first_col,
                              std::uint16_t ai_last_row, std::uint16_t ai_last_col,
                              const xls_datetime& adt_datetime,
                              const format_ref& anvo_format) override;
  std::int16_t of_merge_write(std::uint16_t ai_first_row, std::uint16_t ai_first_col,
                              std::uint16_t ai_last_row, std::uint16_t ai_last_col,
                              const xls_date& ad_date, const format_ref& anvo_format) override;
  std::int16_t of_merge_write(std::uint16_t ai_first_row, std::uint16_t ai_first_col,
                              std::uint16_t ai_last_row, std::uint16_t ai_last_col,
                              const format_ref& anvo_format) override;

  std::string of_get_name() override;
  std::int16_t of_select() override;
  std::int16_t of_activate() override;
  std::int16_t of_set_first_sheet() override;
  std::int16_t of_protect(const std::optional<std::string>& as_password) override;

  std::int16_t of_set_selection(std::uint16_t ai_first_row, std::uint16_t ai_first_col,
                                std::uint16_t ai_last_row, std::uint16_t ai_last_col) override;
  std::int16_t of_set_selection(std::uint16_t ai_row, std::uint16_t ai_col) override;
  std::int16_t of_thaw_panes(double ad_y, double ad_x, std::uint16_t ai_rowtop,
                             std::uint16_t ai_colleft) override;
  std::int16_t of_freeze_panes(std::uint16_t ai_row, std::uint16_t ai_col, std::uint16_t ai_rowtop,
                               std::uint16_t ai_colleft) override;
  // Pane forms whose first visible row and column may be absent (defaults apply).
  std::int16_t of_thaw_panes(double ad_y, double ad_x, std::optional<std::uint16_t> ai_rowtop,
                             std::optional<std::uint16_t> ai_colleft);
  std::int16_t of_freeze_panes(std::uint16_t ai_row, std::uint16_t ai_col,
                               std::optional<std::uint16_t> ai_rowtop,
                               std::optional<std::uint16_t> ai_colleft);

  std::int16_t of_set_portrait() override;
  std::int16_t of_set_landscape() override;
  std::int16_t of_set_paper(std::uint16_t ai_paper_size) override;
  std::int16_t of_set_paper() override;
  // Code-page text of at most 254 bytes; longer is refused with a message (-1).
  std::int16_t of_set_header(const std::string& as_header,
                             std::optional<double> ad_margin_head) override;
  std::int16_t of_set_footer(const std::string& as_footer,
                             std::optional<double> ad_margin_foot) override;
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

  std::int16_t of_repeat_rows(std::uint16_t ai_first_row, std::uint16_t ai_last_row) override;
  std::int16_t of_repeat_columns(std::uint16_t ai_first_col, std::uint16_t ai_last_col) override;
  std::int16_t of_print_area(std::uint16_t ai_first_row, std::uint16_t ai_first_col,
                             std::uint16_t ai_last_row, std::uint16_t ai_last_col) override;
  std::int16_t of_hide_gridlines(std::uint16_t ai_option) override;
  std::int16_t of_print_row_col_headers(bool ab_print_headers) override;
  std::int16_t of_fit_to_pages(std::uint16_t ai_width, std::uint16_t ai_height) override;
  // Breaks: at most 1026 distinct positions of each kind (one record); more are refused.
  std::int16_t of_add_h_pagebreak(std::uint16_t ai_hbreak) override;
  std::int16_t of_add_v_pagebreak(std::uint16_t ai_vbreak) override;
  std::int16_t of_set_zoom(std::uint16_t ai_scale) override;
  std::int16_t of_set_print_scale(std::uint16_t ai_scale) override;

  std::int16_t of_insert_bitmap(std::uint16_t ai_row, std::uint16_t ai_col,
                                const std::string& as_bitmap_filename, std::uint16_t ai_x,
                                std::uint16_t ai_y, double ad_scale_width,
                                double ad_scale_height) override;
  std::int16_t of_insert_bitmap(std::uint16_t ai_row, std::uint16_t ai_col,
                                const std::string& as_bitmap_filename) override;
  std::int16_t of_insert_bitmap(std::uint16_t ai_row, std::uint16_t ai_col,
                                const std::string& as_bitmap_filename, std::uint16_t ai_x,
                                std::uint16_t ai_y) override;

  // Completes the substream (head buffer BOF..DIMENSIONS, body ends with EOF): 1; a
  // second call does nothing and returns -1.
  std::int16_t of_close() override;
  // Writes the head buffer, then the body buffer, to the stream and empties both: 1, or
  // -1 when the stream refuses a write.
  std::int16_t of_write_data(rt::storagestream& astr_book) override;
  // Hands out ib_data (always empty: nothing fills it) and leaves it empty.
  rt::blob of_get_data();

  // Limit test of the cell writers; widens the used range: 1, or -2 outside the sheet.
  std::int16_t of_check_dimensions(std::uint32_t al_row, std::uint32_t al_col);
  // XF index of a cell: its format's, else its row's, else its column's, else 15.
  std::int32_t of_xf(std::uint32_t ai_row, std::uint32_t ai_col, const format_ref& anvo_format);
  // Appends one complete record to the body or head buffer, cut into CONTINUE records
  // when longer than ii_limit; adds the appended length to il_datasize. -1 once closed.
  std::int16_t of_append_data(const rt::blob& ab_data);
  std::int16_t of_append_header(const rt::blob& ab_data);
  // The record cut into a first piece of ii_limit bytes and CONTINUE records.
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

  // Sheet limits of this file version.
  static constexpr std::uint32_t il_sheet_rows = 16384;
  static constexpr std::uint32_t il_sheet_cols = 256;
  static constexpr std::size_t il_xls_strmax = 255;  // LABEL text bytes
  static constexpr std::size_t il_max_header = 254;  // HEADER / FOOTER text bytes
  static constexpr std::uint16_t ii_limit = 2080;    // record bytes before CONTINUE
  static constexpr std::size_t il_max_breaks = 1026;

  // Used range of the written cells; minimum > maximum until the first cell.
  std::uint32_t il_dim_rowmin = il_sheet_rows + 1;
  std::uint32_t il_dim_colmin = il_sheet_cols + 1;
  std::uint32_t il_dim_rowmax = 0;
  std::uint32_t il_dim_colmax = 0;
  bool ib_dim_changed = false;

 private:
  std::int16_t write_number(std::uint32_t row, std::uint32_t col, double value,
                            const format_ref& format);
  std::int16_t write_text(std::uint32_t row, std::uint32_t col, const std::string& text,
                          const format_ref& format);
  std::int16_t write_blank(std::uint32_t row, std::uint32_t col, const format_ref& format);
  template <typename WriteFirst>
  std::int16_t merge(std::uint16_t first_row, std::uint16_t first_col, std::uint16_t last_row,
                     std::uint16_t last_col, const format_ref& format, WriteFirst write_first);
  std::int16_t of_merge_cells(std::uint16_t ai_first_row, std::uint16_t ai_first_col,
                              std::uint16_t ai_last_row, std::uint16_t ai_last_col);
  std::int16_t append(n_xls_data& buffer, const rt::blob& record);
  std::int16_t set_header_text(std::string& target, double& margin, const std::string& text,
                               std::optional<double> ad_margin, const char* kind);
  std::int16_t add_break(std::vector<std::uint16_t>& breaks, std::set<std::uint16_t>& distinct,
                         std::uint16_t position);

  void store_head();
  void store_tail();
  rt::blob bof() const;
  rt::blob dimensions() const;
  rt::blob externsheet(const n_xls_worksheet& sheet) const;
  rt::blob window2() const;
  bool of_is_shown() const;
  static rt::blob header_footer(std::uint16_t number, const std::string& text);
  static rt::blob pagebreaks(std::uint16_t number, const std::vector<std::uint16_t>& breaks);

  std::unique_ptr<n_xls_data> invo_header;
  std::unique_ptr<n_xls_data> invo_data;
  std::unique_ptr<n_xls_sheet_settings> invo_settings;
  bool ib_closed = false;
  rt::blob ib_data;
  rt::blob ib_scratch;  // the cell record being built, reused from cell to cell

  // Selection (the first corner is the active cell) and panes. The pane settings keep an
  // absent first row and column, which select the defaults when PANE is written.
  n_xls_selection invo_selection;
  struct panes {
    double id_y = 0;
    double id_x = 0;
    std::optional<std::uint16_t> ii_rowtop;
    std::optional<std::uint16_t> ii_colleft;
  };
  std::optional<panes> invo_panes;
  bool ib_frozen = false;
  std::int16_t ii_active_pane = 3;
  std::int16_t ii_zoom = 100;

  // Page setup, header, footer, centring, margins.
  std::uint16_t ii_paper_size = 0;
  std::int16_t ii_orientation = 1;
  std::int16_t ii_print_scale = 100;
  bool ib_fit_page = false;
  std::uint16_t ii_fit_width = 0;
  std::uint16_t ii_fit_height = 0;
  std::string is_header;
  std::string is_footer;
  std::uint16_t ii_vcenter = 0;
  std::uint16_t ii_hcenter = 0;
  double id_margin_head = 0.5;
  double id_margin_foot = 0.5;
  double id_margin_left = 0.75;
  double id_margin_right = 0.75;
  double id_margin_top = 1.0;
  double id_margin_bottom = 1.0;

  // Print options, page breaks, protection.
  bool ib_print_gridlines = true;
  bool ib_screen_gridlines = true;
  bool ib_print_headers = false;
  std::vector<std::uint16_t> ii_hbreaks;
  std::vector<std::uint16_t> ii_vbreaks;
  std::set<std::uint16_t> ii_hbreak_set;  // distinct non-zero positions, for the limit
  std::set<std::uint16_t> ii_vbreak_set;
  bool ib_protect = false;
  std::optional<std::string> is_password;
};

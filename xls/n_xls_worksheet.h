// The abstract worksheet of the workbook writer: the one type through which the export
// writes a sheet, whatever the file version.
//
// Every operation returns 1 when done, -1 when refused (after an "Error" message box),
// -2 when a row or column lies outside the sheet (nothing is written then); the stubs here
// return 0 and are overridden by every real sheet. Only the UTF-16LE forwarders carry code
// here: they convert to code-page text and call the sister operation, dispatched through
// the object. Derived classes that override one form of an overloaded name must bring the
// others back with a using-declaration (see the list at the end of the class).
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "runtime/text/utf16le.h"
#include "xls/sheet_limits.h"
#include "xls/support/n_xls_subroutines_v97.h"

class n_xls_format;

// Value types of the date and time cell writers (whole seconds).
using xls_date = std::chrono::year_month_day;
using xls_time = std::chrono::hh_mm_ss<std::chrono::seconds>;
struct xls_datetime {
  xls_date date;
  xls_time time;
};

// The value of one cell: blank (std::monostate), a number, code-page text, UTF-16LE text, a
// date, a time of day or a moment. A new cell kind is one more alternative here and one more
// case in xls::sheet_base::write_cell.
using xls_cell_value = std::variant<std::monostate, double, std::string, rt::utf16le, xls_date,
                                    xls_time, xls_datetime>;

class n_xls_worksheet {
 public:
  using format_ref = std::shared_ptr<n_xls_format>;

  n_xls_worksheet() = default;
  virtual ~n_xls_worksheet() = default;
  n_xls_worksheet(const n_xls_worksheet&) = delete;
  n_xls_worksheet& operator=(const n_xls_worksheet&) = delete;

  // Cell writers; a null format takes the row's, else the column's, else XF 15. The given
  // forms forward to the one cell writer, write_cell, that each sheet implements.
  std::int16_t of_write(std::int32_t ai_row, std::int32_t ai_col, double adb_num) {
    return write_cell(ai_row, ai_col, adb_num, nullptr);
  }
  std::int16_t of_write(std::int32_t ai_row, std::int32_t ai_col, const std::string& as_str) {
    return write_cell(ai_row, ai_col, as_str, nullptr);
  }
  std::int16_t of_write(std::int32_t ai_row, std::int32_t ai_col,
                        const rt::utf16le& ab_unicode_str) {
    return write_cell(ai_row, ai_col, ab_unicode_str, nullptr);
  }
  std::int16_t of_write(std::int32_t ai_row, std::int32_t ai_col, const xls_time& at_time) {
    return write_cell(ai_row, ai_col, at_time, nullptr);
  }
  std::int16_t of_write(std::int32_t ai_row, std::int32_t ai_col,
                        const xls_datetime& adt_datetime) {
    return write_cell(ai_row, ai_col, adt_datetime, nullptr);
  }
  std::int16_t of_write(std::int32_t ai_row, std::int32_t ai_col, const xls_date& ad_date) {
    return write_cell(ai_row, ai_col, ad_date, nullptr);
  }
  std::int16_t of_write(std::int32_t ai_row, std::int32_t ai_col) {
    return write_cell(ai_row, ai_col, std::monostate{}, nullptr);
  }
  std::int16_t of_write(std::int32_t ai_row, std::int32_t ai_col, double adb_num,
                        const format_ref& anvo_format) {
    return write_cell(ai_row, ai_col, adb_num, anvo_format);
  }
  std::int16_t of_write(std::int32_t ai_row, std::int32_t ai_col, const std::string& as_str,
                        const format_ref& anvo_format) {
    return write_cell(ai_row, ai_col, as_str, anvo_format);
  }
  std::int16_t of_write(std::int32_t ai_row, std::int32_t ai_col, const rt::utf16le& ab_unicode_str,
                        const format_ref& anvo_format) {
    return write_cell(ai_row, ai_col, ab_unicode_str, anvo_format);
  }
  std::int16_t of_write(std::int32_t ai_row, std::int32_t ai_col, const xls_time& at_time,
                        const format_ref& anvo_format) {
    return write_cell(ai_row, ai_col, at_time, anvo_format);
  }
  std::int16_t of_write(std::int32_t ai_row, std::int32_t ai_col, const xls_datetime& adt_datetime,
                        const format_ref& anvo_format) {
    return write_cell(ai_row, ai_col, adt_datetime, anvo_format);
  }
  std::int16_t of_write(std::int32_t ai_row, std::int32_t ai_col, const xls_date& ad_date,
                        const format_ref& anvo_format) {
    return write_cell(ai_row, ai_col, ad_date, anvo_format);
  }
  // A blank cell with a format.
  std::int16_t of_write(std::int32_t ai_row, std::int32_t ai_col, const format_ref& anvo_format) {
    return write_cell(ai_row, ai_col, std::monostate{}, anvo_format);
  }

  // The one cell writer of a sheet: any value into one cell. The stub converts UTF-16LE
  // text to code-page text and writes that through the object; every other value gives 0.
  virtual std::int16_t write_cell(std::int32_t row, std::int32_t col, const xls_cell_value& value,
                                  const format_ref& format);
  // The one merged writer: one value over the rectangle; one cell is refused. The stub
  // converts UTF-16LE text as write_cell does.
  virtual std::int16_t merge_cell(std::int32_t first_row, std::int32_t first_col,
                                  std::int32_t last_row, std::int32_t last_col,
                                  const xls_cell_value& value, const format_ref& format);

  // Row and column settings (0-based); each keeps the other settings of the row/column.
  virtual std::int16_t of_set_row_height(std::int32_t al_row, std::int32_t al_height);
  virtual std::int16_t of_set_row_format(std::int32_t al_row, const format_ref& anvo_format);
  virtual std::int16_t of_set_row_hidden(std::int32_t al_row, bool ab_hidden);
  virtual std::int16_t of_set_column_width(std::int32_t al_col, std::int32_t al_width);
  virtual std::int16_t of_set_column_format(std::int32_t al_col, const format_ref& anvo_format);
  virtual std::int16_t of_set_column_hidden(std::int32_t al_col, bool ab_hidden);

  // Merged writers: one value over the rectangle; forward to merge_cell.
  std::int16_t of_merge_write(std::int32_t ai_first_row, std::int32_t ai_first_col,
                              std::int32_t ai_last_row, std::int32_t ai_last_col, double adb_num,
                              const format_ref& anvo_format) {
    return merge_cell(ai_first_row, ai_first_col, ai_last_row, ai_last_col, adb_num, anvo_format);
  }
  std::int16_t of_merge_write(std::int32_t ai_first_row, std::int32_t ai_first_col,
                              std::int32_t ai_last_row, std::int32_t ai_last_col,
                              const rt::utf16le& ab_unicode_str, const format_ref& anvo_format) {
    return merge_cell(ai_first_row, ai_first_col, ai_last_row, ai_last_col, ab_unicode_str,
                      anvo_format);
  }
  std::int16_t of_merge_write(std::int32_t ai_first_row, std::int32_t ai_first_col,
                              std::int32_t ai_last_row, std::int32_t ai_last_col,
                              const std::string& as_str, const format_ref& anvo_format) {
    return merge_cell(ai_first_row, ai_first_col, ai_last_row, ai_last_col, as_str, anvo_format);
  }
  std::int16_t of_merge_write(std::int32_t ai_first_row, std::int32_t ai_first_col,
                              std::int32_t ai_last_row, std::int32_t ai_last_col,
                              const xls_time& at_time, const format_ref& anvo_format) {
    return merge_cell(ai_first_row, ai_first_col, ai_last_row, ai_last_col, at_time, anvo_format);
  }
  std::int16_t of_merge_write(std::int32_t ai_first_row, std::int32_t ai_first_col,
                              std::int32_t ai_last_row, std::int32_t ai_last_col,
                              const xls_datetime& adt_datetime, const format_ref& anvo_format) {
    return merge_cell(ai_first_row, ai_first_col, ai_last_row, ai_last_col, adt_datetime,
                      anvo_format);
  }
  std::int16_t of_merge_write(std::int32_t ai_first_row, std::int32_t ai_first_col,
                              std::int32_t ai_last_row, std::int32_t ai_last_col,
                              const xls_date& ad_date, const format_ref& anvo_format) {
    return merge_cell(ai_first_row, ai_first_col, ai_last_row, ai_last_col, ad_date, anvo_format);
  }
  std::int16_t of_merge_write(std::int32_t ai_first_row, std::int32_t ai_first_col,
                              std::int32_t ai_last_row, std::int32_t ai_last_col,
                              const format_ref& anvo_format) {
    return merge_cell(ai_first_row, ai_first_col, ai_last_row, ai_last_col, std::monostate{},
                      anvo_format);
  }

  // Name as code-page text and as UTF-16LE (the latter converts the former here).
  virtual std::string of_get_name();
  virtual rt::utf16le of_get_name_unicode();

  virtual std::int16_t of_select();
  virtual std::int16_t of_activate();
  virtual std::int16_t of_set_first_sheet();
  // A null password is kept as null.
  virtual std::int16_t of_protect(const std::optional<std::string>& as_password);
  virtual std::int16_t of_set_column(std::int32_t ai_firstcol, std::int32_t ai_lastcol,
                                     double ad_width, const format_ref& anvo_format,
                                     bool ab_hidden);

  virtual std::int16_t of_set_selection(std::int32_t ai_first_row, std::int32_t ai_first_col,
                                        std::int32_t ai_last_row, std::int32_t ai_last_col);
  virtual std::int16_t of_set_selection(std::int32_t ai_row, std::int32_t ai_col);
  virtual std::int16_t of_thaw_panes(double ad_y, double ad_x, std::int32_t ai_rowtop,
                                     std::int32_t ai_colleft);
  virtual std::int16_t of_freeze_panes(std::int32_t ai_row, std::int32_t ai_col,
                                       std::int32_t ai_rowtop, std::int32_t ai_colleft);

  // Page setup.
  virtual std::int16_t of_set_portrait();
  virtual std::int16_t of_set_landscape();
  virtual std::int16_t of_set_paper(std::uint16_t ai_paper_size);
  virtual std::int16_t of_set_paper();
  // A null margin stores 0.5.
  virtual std::int16_t of_set_header(const std::string& as_header,
                                     std::optional<double> ad_margin_head);
  virtual std::int16_t of_set_footer(const std::string& as_footer,
                                     std::optional<double> ad_margin_foot);
  virtual std::int16_t of_set_header(const rt::utf16le& ab_header,
                                     std::optional<double> ad_margin_head);
  virtual std::int16_t of_set_footer(const rt::utf16le& ab_footer,
                                     std::optional<double> ad_margin_foot);
  virtual std::int16_t of_center_horizontally();
  virtual std::int16_t of_center_horizontally(bool ab_option);
  virtual std::int16_t of_center_vertically();
  virtual std::int16_t of_center_vertically(bool ab_option);
  virtual std::int16_t of_set_margins(double ad_margin);
  virtual std::int16_t of_set_margins_lr(double ad_margin);
  virtual std::int16_t of_set_margins_tb(double ad_margin);
  virtual std::int16_t of_set_margin_left(double ad_margin);
  virtual std::int16_t of_set_margin_right(double ad_margin);
  virtual std::int16_t of_set_margin_top(double ad_margin);
  virtual std::int16_t of_set_margin_bottom(double ad_margin);

  // Printing and view.
  virtual std::int16_t of_repeat_rows(std::int32_t ai_first_row, std::int32_t ai_last_row);
  virtual std::int16_t of_repeat_columns(std::int32_t ai_first_col, std::int32_t ai_last_col);
  virtual std::int16_t of_print_area(std::int32_t ai_first_row, std::int32_t ai_first_col,
                                     std::int32_t ai_last_row, std::int32_t ai_last_col);
  virtual std::int16_t of_hide_gridlines(std::uint16_t ai_option);
  virtual std::int16_t of_print_row_col_headers(bool ab_print_headers);
  virtual std::int16_t of_fit_to_pages(std::uint16_t ai_width, std::uint16_t ai_height);
  virtual std::int16_t of_add_h_pagebreak(std::int32_t ai_hbreak);
  virtual std::int16_t of_add_v_pagebreak(std::int32_t ai_vbreak);
  virtual std::int16_t of_set_zoom(std::uint16_t ai_scale);
  virtual std::int16_t of_set_print_scale(std::uint16_t ai_scale);
  virtual std::int16_t of_set_row_height(std::int32_t al_row, double ad_height);
  virtual std::int16_t of_set_column_width(std::int32_t al_col, double ad_width);

  // Pictures: a 24-bit BMP file placed at a cell (offsets in pixels, scales).
  virtual std::int16_t of_insert_bitmap(std::int32_t ai_row, std::int32_t ai_col,
                                        const std::string& as_bitmap_filename, std::uint16_t ai_x,
                                        std::uint16_t ai_y, double ad_scale_width,
                                        double ad_scale_height);
  virtual std::int16_t of_insert_bitmap(std::int32_t ai_row, std::int32_t ai_col,
                                        const std::string& as_bitmap_filename);
  virtual std::int16_t of_insert_bitmap(std::int32_t ai_row, std::int32_t ai_col,
                                        const std::string& as_bitmap_filename, std::uint16_t ai_x,
                                        std::uint16_t ai_y);

  // Cell values of dates and times: days since 1899-12-30 (no 1900-02-29 in the count,
  // so dates before 1900-03-01 come out one above the spreadsheet's own serial), and
  // the day fraction of a time in whole seconds.
  static double of_date_value(const xls_date& ad_date);
  static double of_time_value(const xls_time& at_time);
  static double of_datetime_value(const xls_datetime& adt_datetime);

  // The sheet's name in code-page text; set by the workbook that creates the sheet.
  std::string is_worksheetname;

  // Sheet limits (a BIFF5 sheet holds fewer rows). Rows and columns are 32-bit here, so a
  // position beyond a limit is refused with -2 and never wraps onto the sheet.
  static constexpr std::uint32_t il_xls_rowmax = xls::kRowsBiff8;
  static constexpr std::uint32_t il_xls_colmax = xls::kSheetColumns;

  // Numbers are no texts: these forms do not exist.
  std::int16_t of_set_header(int, std::optional<double>) = delete;
  std::int16_t of_set_footer(int, std::optional<double>) = delete;
  std::int16_t of_insert_bitmap(std::int32_t, std::int32_t, int) = delete;

 protected:
  n_xls_subroutines_v97 invo_sub;  // packing and text conversion
};

// Overloaded names a derived sheet brings back when it overrides only some forms:
//   using n_xls_worksheet::of_set_row_height; using n_xls_worksheet::of_set_column_width;
//   using n_xls_worksheet::of_set_selection; using n_xls_worksheet::of_set_paper;
//   using n_xls_worksheet::of_set_header; using n_xls_worksheet::of_set_footer;
//   using n_xls_worksheet::of_center_horizontally; using n_xls_worksheet::of_center_vertically;
//   using n_xls_worksheet::of_insert_bitmap;

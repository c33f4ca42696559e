// The worksheet interface: stubs that every real sheet overrides, the UTF-16LE
// conversion of the cell writer stubs, and the value conversions of the date and time writers.
#include "xls/n_xls_worksheet.h"

#include "runtime/result_codes.h"

// Stubs: a real sheet overrides each of them.
std::int16_t n_xls_worksheet::of_set_row_height(std::int32_t, std::int32_t) { return 0; }
// The result 0 differs from the 1, -1 and -2 of a real sheet, so a caller can tell that an
// operation was not overridden.
std::int16_t n_xls_worksheet::of_set_row_format(std::int32_t, const format_ref&) { return 0; }
std::int16_t n_xls_worksheet::of_set_row_hidden(std::int32_t, bool) { return 0; }
std::int16_t n_xls_worksheet::of_set_column_width(std::int32_t, std::int32_t) { return 0; }
std::int16_t n_xls_worksheet::of_set_column_format(std::int32_t, const format_ref&) { return 0; }
std::int16_t n_xls_worksheet::of_set_column_hidden(std::int32_t, bool) { return 0; }
std::int16_t n_xls_worksheet::of_select() { return 0; }
std::int16_t n_xls_worksheet::of_activate() { return 0; }
std::int16_t n_xls_worksheet::of_set_first_sheet() { return 0; }
std::int16_t n_xls_worksheet::of_protect(const std::optional<std::string>&) { return 0; }
std::int16_t n_xls_worksheet::of_set_column(std::int32_t, std::int32_t, double, const format_ref&,
                                            bool) {
  return 0;
}
std::int16_t n_xls_worksheet::of_set_selection(std::int32_t, std::int32_t, std::int32_t,
                                               std::int32_t) {
  return 0;
}
// Does not forward to the four-argument form; a sheet has to override both for both to work.
std::int16_t n_xls_worksheet::of_set_selection(std::int32_t, std::int32_t) { return 0; }
std::int16_t n_xls_worksheet::of_thaw_panes(double, double, std::int32_t, std::int32_t) {
  return 0;
}
std::int16_t n_xls_worksheet::of_freeze_panes(std::int32_t, std::int32_t, std::int32_t,
                                              std::int32_t) {
  return 0;
}
std::int16_t n_xls_worksheet::of_set_portrait() { return 0; }
std::int16_t n_xls_worksheet::of_set_landscape() { return 0; }
std::int16_t n_xls_worksheet::of_set_paper(std::uint16_t) { return 0; }
std::int16_t n_xls_worksheet::of_set_paper() { return 0; }
// The UTF-16LE forms of header and footer further down end in these two text forms, so a sheet
// that overrides only the text forms gets both encodings.
std::int16_t n_xls_worksheet::of_set_header(const std::string&, std::optional<double>) { return 0; }
std::int16_t n_xls_worksheet::of_set_footer(const std::string&, std::optional<double>) { return 0; }
std::int16_t n_xls_worksheet::of_center_horizontally() { return 0; }
std::int16_t n_xls_worksheet::of_center_horizontally(bool) { return 0; }
std::int16_t n_xls_worksheet::of_center_vertically() { return 0; }
std::int16_t n_xls_worksheet::of_center_vertically(bool) { return 0; }
// The margin stubs are independent of each other: this one does not call the setters of the single
// sides, so overriding those alone does not make the grouped forms work.
std::int16_t n_xls_worksheet::of_set_margins(double) { return 0; }
std::int16_t n_xls_worksheet::of_set_margins_lr(double) { return 0; }
std::int16_t n_xls_worksheet::of_set_margins_tb(double) { return 0; }
std::int16_t n_xls_worksheet::of_set_margin_left(double) { return 0; }
std::int16_t n_xls_worksheet::of_set_margin_right(double) { return 0; }
std::int16_t n_xls_worksheet::of_set_margin_top(double) { return 0; }
std::int16_t n_xls_worksheet::of_set_margin_bottom(double) { return 0; }
std::int16_t n_xls_worksheet::of_repeat_rows(std::int32_t, std::int32_t) { return 0; }
std::int16_t n_xls_worksheet::of_repeat_columns(std::int32_t, std::int32_t) { return 0; }
std::int16_t n_xls_worksheet::of_print_area(std::int32_t, std::int32_t, std::int32_t,
                                            std::int32_t) {
  return 0;
}
std::int16_t n_xls_worksheet::of_hide_gridlines(std::uint16_t) { return 0; }
std::int16_t n_xls_worksheet::of_print_row_col_headers(bool) { return 0; }
std::int16_t n_xls_worksheet::of_fit_to_pages(std::uint16_t, std::uint16_t) { return 0; }
std::int16_t n_xls_worksheet::of_add_h_pagebreak(std::int32_t) { return 0; }
std::int16_t n_xls_worksheet::of_add_v_pagebreak(std::int32_t) { return 0; }
std::int16_t n_xls_worksheet::of_set_zoom(std::uint16_t) { return 0; }
std::int16_t n_xls_worksheet::of_set_print_scale(std::uint16_t) { return 0; }
// The argument type selects the overload: a height of 20 goes to the integer form, 20.5 to this
// one. Neither stub calls the other, so a sheet must handle both.
std::int16_t n_xls_worksheet::of_set_row_height(std::int32_t, double) { return 0; }
std::int16_t n_xls_worksheet::of_set_column_width(std::int32_t, double) { return 0; }

// Stubs of the cell writers: UTF-16LE text becomes code-page text, written through the object.
std::int16_t n_xls_worksheet::write_cell(std::int32_t row, std::int32_t col,
                                         const xls_cell_value& value, const format_ref& format) {
  if (const auto* text = std::get_if<rt::utf16le>(&value)) {
    // The converted text is a std::string, so the second call carries another alternative of the
    // variant. It reaches the sheet's override or, where there is none, this stub again, which
    // then finds no UTF-16LE text and returns 0; the recursion is at most one step deep.
    return write_cell(row, col, invo_sub.to_ansi(*text), format);
  }
  return 0;
}

std::int16_t n_xls_worksheet::merge_cell(std::int32_t first_row, std::int32_t first_col,
                                         std::int32_t last_row, std::int32_t last_col,
                                         const xls_cell_value& value, const format_ref& format) {
  // Works as in write_cell, with the rectangle handed on unchanged. Neither the order of its
  // corners nor its size is checked here; that is left to the overriding sheet.
  if (const auto* text = std::get_if<rt::utf16le>(&value)) {
    return merge_cell(first_row, first_col, last_row, last_col, invo_sub.to_ansi(*text), format);
  }
  return 0;
}

// Returns an empty name and does not read is_worksheetname; a sheet has to override it to report
// that field.
std::string n_xls_worksheet::of_get_name() { return {}; }

// of_get_name is virtual, so this converts the name the actual sheet reports.
rt::utf16le n_xls_worksheet::of_get_name_unicode() { return invo_sub.to_unicode(of_get_name()); }

std::int16_t n_xls_worksheet::of_set_header(const rt::utf16le& ab_header,
                                            std::optional<double> ad_margin_head) {
  // The std::string result selects the text overload, so this does not call itself. A null margin
  // is passed on as null, leaving the choice of the default to the sheet.
  return of_set_header(invo_sub.to_ansi(ab_header), ad_margin_head);
}

std::int16_t n_xls_worksheet::of_set_footer(const rt::utf16le& ab_footer,
                                            std::optional<double> ad_margin_foot) {
  return of_set_footer(invo_sub.to_ansi(ab_footer), ad_margin_foot);
}

std::int16_t n_xls_worksheet::of_insert_bitmap(std::int32_t, std::int32_t, const std::string&,
                                               std::uint16_t, std::uint16_t, double, double) {
  // Unlike the other stubs, the picture stubs report success although they place nothing, so the
  // result does not tell a caller whether a picture was inserted.
  return rt::result::done;
}

std::int16_t n_xls_worksheet::of_insert_bitmap(std::int32_t, std::int32_t, const std::string&) {
  return rt::result::done;
}

std::int16_t n_xls_worksheet::of_insert_bitmap(std::int32_t, std::int32_t, const std::string&,
                                               std::uint16_t, std::uint16_t) {
  return rt::result::done;
}

double n_xls_worksheet::of_date_value(const xls_date& ad_date) {
  using namespace std::chrono;
  constexpr sys_days kEpoch = year{1899} / December / 30;
  // Both sides are day counts, so the difference is a whole number of days: 1899-12-30 gives 0,
  // 1900-03-01 gives 61 and 2000-01-01 gives 36526. Earlier dates come out negative.
  return static_cast<double>((sys_days{ad_date} - kEpoch).count());
}

double n_xls_worksheet::of_time_value(const xls_time& at_time) {
  const auto seconds =
      at_time.hours().count() * 3600 + at_time.minutes().count() * 60 + at_time.seconds().count();
  // The cast has to come before the division, since integer division would turn every time within
  // a day into 0. 18:00:00 is 64800 seconds and gives 0.75.
  return static_cast<double>(seconds) / 86400.0;
}

double n_xls_worksheet::of_datetime_value(const xls_datetime& adt_datetime) {
  // The whole part is the day and the fraction the time: 2000-01-01 18:00:00 gives 36526.75. A
  // time of 24 hours or more carries over into the following day.
  return of_date_value(adt_datetime.date) + of_time_value(adt_datetime.time);
}

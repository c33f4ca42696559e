// The worksheet interface's forwarders and value conversions.
#include "xls/n_xls_worksheet.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/text/codepage.h"
#include "xls/n_xls_format.h"

namespace {

using namespace std::chrono;

// Records what the code-page cell writer receives; UTF-16LE values go to the interface's
// stub, which converts them and writes through the object.
class recording_sheet : public n_xls_worksheet {
 public:
  using n_xls_worksheet::of_set_footer;
  using n_xls_worksheet::of_set_header;
  // The base version converts a UTF-16LE value and calls this method again with a std::string,
  // which the test then records. The result is 7 with a format and 5 without, so a forwarder that
  // loses the format shows up in its return value.
  std::int16_t write_cell(std::int32_t r, std::int32_t c, const xls_cell_value& value,
                          const format_ref& anvo_format) override {
    if (!std::holds_alternative<std::string>(value)) {
      return n_xls_worksheet::write_cell(r, c, value, anvo_format);
    }
    text = std::get<std::string>(value);
    format = anvo_format;
    return anvo_format ? 7 : 5;
  }
  // Takes the same route back through the base version. Its result of 3 differs from both cell
  // results, so the test can tell which writer was reached.
  std::int16_t merge_cell(std::int32_t r1, std::int32_t c1, std::int32_t r2, std::int32_t c2,
                          const xls_cell_value& value, const format_ref& anvo_format) override {
    if (!std::holds_alternative<std::string>(value)) {
      return n_xls_worksheet::merge_cell(r1, c1, r2, c2, value, anvo_format);
    }
    text = std::get<std::string>(value);
    return 3;
  }
  std::int16_t of_set_header(const std::string& as_header, std::optional<double> m) override {
    text = as_header;
    margin = m;
    return 1;
  }
  // The base version returns an empty name, so this override gives of_get_name_unicode something
  // to convert.
  std::string of_get_name() override { return is_worksheetname; }
  std::string text;
  format_ref format;
  std::optional<double> margin;
};

TEST(n_xls_worksheet, utf16_forms_forward_to_code_page_forms) {
  // With code page 1252 in force, U+4E2D cannot be represented and arrives as a question mark.
  rt::scoped_ansi_codepage cp(1252);
  recording_sheet s;
  auto f = std::make_shared<n_xls_format>();
  EXPECT_EQ(s.of_write(1, 2, rt::utf16le::from_units(u"a\u4E2Db")), 5);
  EXPECT_EQ(s.text, "a?b");
  EXPECT_EQ(s.of_write(1, 2, rt::utf16le::from_units(u"xy"), f), 7);
  EXPECT_EQ(s.text, "xy");
  EXPECT_EQ(s.format, f);
  EXPECT_EQ(s.of_merge_write(0, 0, 1, 1, rt::utf16le::from_units(u"m"), f), 3);
  EXPECT_EQ(s.text, "m");
  EXPECT_EQ(s.of_set_header(rt::utf16le::from_units(u"h"), std::nullopt), 1);
  EXPECT_EQ(s.text, "h");
  // An absent margin must arrive as absent and not as 0, because the two are different requests.
  EXPECT_FALSE(s.margin.has_value());
  s.is_worksheetname = "Sheet1";
  EXPECT_EQ(s.of_get_name_unicode(), rt::utf16le::from_units(u"Sheet1"));
}

template <class T>
concept header_from_number = requires(T s) {
  s.of_set_header(0, 0.5);
};
template <class T>
concept bitmap_from_number = requires(T s) {
  s.of_insert_bitmap(0, 0, 0);
};
// The opposite of the two concepts above: here the literal 0 has to compile, since it is an
// ordinary number for a cell.
template <class T>
concept number_cell_from_zero = requires(T s) {
  s.of_write(0, 0, 0);
};
static_assert(!header_from_number<n_xls_worksheet>);
static_assert(!bitmap_from_number<n_xls_worksheet>);
static_assert(number_cell_from_zero<n_xls_worksheet>);

// The base class can be created and called directly. Its operations answer 0 and do nothing
// visible, except that inserting a picture answers 1.
TEST(n_xls_worksheet, stubs_return_zero_and_pictures_one) {
  n_xls_worksheet s;
  EXPECT_EQ(s.of_write(0, 0, 1.5), 0);
  EXPECT_EQ(s.of_write(0, 0, 0), 0);  // a literal 0 is a number, not a text
  EXPECT_EQ(s.of_set_zoom(100), 0);
  EXPECT_EQ(s.of_insert_bitmap(0, 0, "x.bmp"), 1);
  EXPECT_EQ(s.of_get_name(), "");
}

// A date is the number of days since 30 December 1899, so 1 January 1900 is 2 and the day before
// the start is -1.
TEST(n_xls_worksheet, date_and_time_values) {
  struct Case {
    xls_date date;
    double value;
  } cases[] = {{year{1899} / 12 / 30, 0},
               {year{1900} / 1 / 1, 2},
               {year{1900} / 3 / 1, 61},
               {year{2011} / 4 / 2, 40635},
               {year{1899} / 12 / 29, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(n_xls_worksheet::of_date_value(c.date), c.value);
  }
  EXPECT_EQ(n_xls_worksheet::of_time_value(xls_time{hours{12}}), 0.5);
  EXPECT_EQ(n_xls_worksheet::of_time_value(xls_time{hours{18}}), 0.75);
  // Days and the fraction of a day are added: 2 for the date plus 6/24 for the time. The fractions
  // used here are exact in binary, so comparing with == is sound.
  EXPECT_EQ(n_xls_worksheet::of_datetime_value({year{1900} / 1 / 1, xls_time{hours{6}}}), 2.25);
}

}  // namespace

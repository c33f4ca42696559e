// The BIFF5 sheet on its own: byte examples of its records, the record order of the
// substream, CONTINUE splitting at 2080 bytes, row/column/cell settings, external sheet
// records and refused input. Every closed sheet is re-parsed by a record walker that
// checks the framing, BOF first, EOF last and il_datasize.
#include "xls/biff5/n_xls_worksheet_v5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/message/message_sink.h"
#include "runtime/storage/storagestream.h"
#include "runtime/text/codepage.h"
#include "test_support/temp_folder.h"
#include "tools/readers/reader_check.h"
#include "xls/biff5/n_xls_format_v5.h"
#include "xls/n_xls_workbook.h"
#include "xls/tests/sheet_test_bitmap.h"
#include "xls/tests/sheet_test_support.h"

namespace {

using format_ref = n_xls_worksheet::format_ref;

// A workbook with just what a sheet asks of it: the format registry with BIFF5 formats,
// XF 15 and 16 taken as in the real workbook, and the sheet list.
class test_workbook : public n_xls_workbook {
 public:
  // Registration order matters: the first format takes the default index, written as 0F 00 in
  // cells given no format, and the underlined one takes 16. A format that a test registers
  // therefore lands above 16, which Biff5ColumnRecords asserts.
  test_workbook() {
    ii_biff_version = 0x0500;
    of_reg_format(of_add_format());
    const format_ref url = of_add_format();
    url->of_set_underline(1);
    of_reg_format(url);
  }
  format_ref of_add_format() override { return std::make_shared<n_xls_format_v5>(); }

  // Adds a sheet as the workbook's factory does: owned, numbered from 1, named.
  n_xls_worksheet_v5& add(const std::string& name) {
    // The pre-increment below gives the first sheet index 1, the base that ii_activesheet and
    // ii_firstsheet also use. The back pointer to the workbook is set before the sheet is handed
    // out.
    auto sheet = std::make_unique<n_xls_worksheet_v5>();
    sheet->invo_workbook = this;
    sheet->is_worksheetname = name;
    sheet->ii_index = static_cast<std::uint16_t>(++il_worksheetindex);
    // Taken before the move, which leaves the local pointer null. The reference stays good when
    // the list grows, because the list holds pointers and the sheet itself does not move on the
    // heap.
    n_xls_worksheet_v5& out = *sheet;
    invo_worksheets.push_back(std::move(sheet));
    return out;
  }
};

using sheet_test::capture_stream;
using sheet_test::data_of;
using sheet_test::hex;
using sheet_test::numbers;
using sheet_test::record;

// Excludes the four header bytes (number and length) in front of the data.
constexpr std::size_t kRecordLimit = 2080;  // data bytes of a BIFF5 record

class n_xls_worksheet_v5_test : public ::testing::Test {
 protected:
  // The code page is process-wide state, so it is set again for every test. Byte expectations such
  // as D6 D0, and the cutting of text between characters, depend on 936.
  n_xls_worksheet_v5_test() : sheet(book.add("Sheet1")) { rt::set_ansi_codepage(936); }

  // Closes the sheet, writes it, checks the framing and returns its records.
  static std::vector<record> close_and_walk(n_xls_worksheet_v5& s) {
    // Static and given the sheet, so that tests with several sheets can close them one by one; the
    // overload below serves the fixture's own sheet.
    return sheet_test::close_and_walk(s, kRecordLimit);
  }
  std::vector<record> close_and_walk() { return close_and_walk(sheet); }

  // Member order counts. The recorder is not passed to the sheet, so it has to exist before the
  // book and outlive it. The book in turn has to be built before the reference is bound to a sheet
  // inside it.
  rt::message_recorder messages;
  test_workbook book;
  n_xls_worksheet_v5& sheet;
};

// The golden record sequence of a new sheet, and the byte examples of its records.
TEST_F(n_xls_worksheet_v5_test, EmptySheetRecordOrderAndBytes) {
  // A new sheet holds no bytes; the records checked below come into being on closing.
  EXPECT_EQ(sheet.of_get_data().size(), 0u);
  const auto records = close_and_walk();
  // Optional records are absent here: column widths (0x0055, 0x007D), zoom (0x00A0), panes
  // (0x0041), page breaks (0x001B, 0x001A) and protection (0x0012, 0x0013) appear only in the
  // tests that set them.
  EXPECT_EQ(numbers(records),
            (std::vector<std::uint16_t>{0x0809, 0x0016, 0x0017, 0x002A, 0x002B, 0x0082, 0x0081,
                                        0x00A1, 0x0000, 0x0029, 0x0028, 0x0027, 0x0026, 0x0084,
                                        0x0083, 0x0015, 0x0014, 0x023E, 0x001D, 0x000A}));
  struct example {
    std::uint16_t number;
    const char* data;
  };
  // The eight-byte values are little-endian doubles: F0 3F at the end is 1.0, E8 3F is 0.75 and E0
  // 3F is 0.5. In 0x00A1, 64 00 is a scale of 100 percent and 58 02 is 600 dpi, followed by header
  // and footer margins of 0.5.
  const std::vector<example> examples = {
      {0x0809, "00 05 10 00 6C 09 C9 07"},
      {0x0016, "01 00"},
      {0x0017, "01 02"},
      {0x002A, "00 00"},
      {0x002B, "01 00"},
      {0x0082, "00 00"},
      {0x0081, "C1 04"},
      {0x00A1,
       "00 00 64 00 01 00 00 00 00 00 02 00 58 02 58 02 00 00 00 00 00 00 E0 3F 00 00 00 00 "
       "00 00 E0 3F 01 00"},
      {0x0000, "00 00 00 00 00 00 00 00 00 00"},
      {0x0029, "00 00 00 00 00 00 F0 3F"},
      {0x0026, "00 00 00 00 00 00 E8 3F"},
      {0x0084, "00 00"},
      {0x0083, "00 00"},
      {0x0015, "00"},
      {0x0014, "00"},
      // Shown (the first sheet, none made active), not selected.
      {0x023E, "B6 04 00 00 00 00 00 00 00 00"},
      {0x001D, "03 00 00 00 00 00 00 01 00 00 00 00 00 00 00"},
  };
  // Exactly one record of the number is required before its bytes are compared, so a duplicate
  // fails here too.
  for (const auto& e : examples) {
    const auto found = data_of(records, e.number);
    ASSERT_EQ(found.size(), 1u) << e.number;
    EXPECT_EQ(found[0], hex(e.data)) << e.number;
  }
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(n_xls_worksheet_v5_test, ContinueSplitsAt2080Bytes) {
  // The input length includes the first record's 4-byte header, the expected pieces do not. The
  // first piece therefore carries 2076 data bytes and later ones up to 2080: 5004 - 4 = 5000 =
  // 2076 + 2080 + 844.
  const std::vector<sheet_test::split_case> cases = {
      {2080, {2076}},       {2081, {2076, 1}},         {2084, {2076, 4}},
      {4160, {2076, 2080}}, {5004, {2076, 2080, 844}},
  };
  for (const auto& c : cases)
    sheet_test::expect_continue_split<n_xls_worksheet_v5>(c, kRecordLimit);
  // A sheet without a workbook is enough for splitting. Two CONTINUE headers of 4 bytes are
  // inserted, so 5004 grows to 5012.
  n_xls_worksheet_v5 s;
  EXPECT_EQ(s.of_add_continue(rt::blob(5004, 0)).size(), 5012u);
}

// Cell data starts with row, column and XF, two bytes each and low byte first. A number adds an
// 8-byte double, a label adds a 2-byte length and its text, and a blank adds nothing.
TEST_F(n_xls_worksheet_v5_test, CellRecordBytes) {
  EXPECT_EQ(sheet.of_write(0, 0, 0.5), 1);
  EXPECT_EQ(sheet.of_write(1, 2, std::string("abc")), 1);
  EXPECT_EQ(sheet.of_write(3, 4), 1);
  // CR LF and a lone CR both become one LF, so these six characters are written as five bytes, 61
  // 0A 62 0A 63.
  EXPECT_EQ(sheet.of_write(4, 0, std::string("a\r\nb\rc")), 1);
  // An empty string is still a label, with length 0, and not a blank cell. It also counts for the
  // used range, whose end is stored as last plus one: last row 5 gives 06 00, last column 4 gives
  // 05 00.
  EXPECT_EQ(sheet.of_write(5, 0, std::string()), 1);
  const auto records = close_and_walk();
  EXPECT_EQ(data_of(records, 0x0203)[0], hex("00 00 00 00 0F 00 00 00 00 00 00 00 E0 3F"));
  const auto labels = data_of(records, 0x0204);
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[0], hex("01 00 02 00 0F 00 03 00 61 62 63"));
  EXPECT_EQ(labels[1], hex("04 00 00 00 0F 00 05 00 61 0A 62 0A 63"));
  EXPECT_EQ(labels[2], hex("05 00 00 00 0F 00 00 00"));
  EXPECT_EQ(data_of(records, 0x0201)[0], hex("03 00 04 00 0F 00"));
  EXPECT_EQ(data_of(records, 0x0000)[0], hex("00 00 06 00 00 00 05 00 00 00"));
}

TEST_F(n_xls_worksheet_v5_test, LabelTextIsCodePageBytesCutAtACharacterBoundary) {
  const std::string zhong = rt::utf8_to_codepage("中", 936);  // D6 D0
  // The lengths in the cases below only hold if the character takes two bytes.
  ASSERT_EQ(zhong.size(), 2u);
  struct text_case {
    std::string text;
    std::size_t written;  // bytes in the record
  };
  const std::vector<text_case> cases = {
      {std::string(255, 'x'), 255},
      {std::string(256, 'x'), 255},
      {"a" +
           [&] {
             std::string s;
             for (int i = 0; i < 127; ++i) s += zhong;
             return s;
           }(),
       255},  // 1 + 254 bytes: whole
      {[&] {
         std::string s;
         for (int i = 0; i < 128; ++i) s += zhong;
         return s;
       }(),
       254},  // 256 bytes: the 128th character would be cut in half, so it goes
  };
  std::uint16_t row = 0;
  for (const auto& c : cases) EXPECT_EQ(sheet.of_write(row++, 0, c.text), 1);
  // UTF-16 text goes through the code page as well, so it must end up as the same bytes as text
  // converted beforehand.
  EXPECT_EQ(sheet.of_write(row, 0, rt::utf16le::from_units(u"中文")), 1);
  const auto records = close_and_walk();
  std::vector<rt::blob> labels;
  for (const auto& r : records) {
    if (r.number == 0x0204) labels.push_back(r.data);
  }
  ASSERT_EQ(labels.size(), cases.size() + 1);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Bytes 6 and 7 hold the length, after row, column and XF; the text starts at byte 8.
    // Comparing the record size with 8 + n shows that no cut-off bytes trail behind.
    const std::size_t n = labels[i][6] | labels[i][7] << 8;
    EXPECT_EQ(n, cases[i].written) << i;
    EXPECT_EQ(labels[i].size(), 8 + n) << i;
    EXPECT_EQ(labels[i].mid(8).to_string(), cases[i].text.substr(0, n)) << i;
  }
  EXPECT_EQ(labels.back().mid(8).to_string(), rt::utf8_to_codepage("中文", 936));
}

// Rows 0 to 16383 and columns 0 to 255: beyond is refused with -2 and writes nothing.
TEST_F(n_xls_worksheet_v5_test, CellsAndSettingsOutsideTheSheetAreRefused) {
  const auto f = book.of_add_format();
  EXPECT_EQ(sheet.of_write(0, 256, 1.0), -2);
  EXPECT_EQ(sheet.of_write(16384, 0, std::string("x")), -2);
  EXPECT_EQ(sheet.of_write(16384, 0), -2);
  EXPECT_EQ(sheet.of_write(0, 256, f), -2);
  EXPECT_EQ(sheet.of_set_row_height(16384, 20.0), -2);
  EXPECT_EQ(sheet.of_set_row_hidden(-1, true), -2);
  EXPECT_EQ(sheet.of_set_row_format(65536, f), -2);
  EXPECT_EQ(sheet.of_set_column_width(256, 10.0), -2);
  EXPECT_EQ(sheet.of_set_column(0, 256, 10.0, nullptr, false), -2);
  EXPECT_EQ(sheet.of_set_column_hidden(-1, true), -2);
  // A size still at zero shows that the refused calls added no record bytes.
  const std::uint32_t before = sheet.il_datasize;
  EXPECT_EQ(before, 0u);
  // The last cell of the sheet is accepted. The used range then ends at 16384 (00 40) and 256 (00
  // 01), one past the last row and column.
  EXPECT_EQ(sheet.of_write(16383, 255, 2.0), 1);
  const auto records = close_and_walk();
  EXPECT_TRUE(data_of(records, 0x0208).empty());
  EXPECT_TRUE(data_of(records, 0x007D).empty());
  EXPECT_EQ(data_of(records, 0x0203).size(), 1u);
  EXPECT_EQ(data_of(records, 0x0000)[0], hex("FF 3F 00 40 FF 00 00 01 00 00"));
}

TEST_F(n_xls_worksheet_v5_test, Biff5RowRecords) {
  // Every row setting adds its own ROW record, so five calls give five records, in call order.
  // Each repeats what was set for the row before: the format call on row 3 still carries the
  // height 15.0 x 20 = 300 (2C 01).
  const auto f = book.of_add_format();
  f->of_set_bold(true);
  sheet.of_set_row_hidden(2, true);
  sheet.of_set_row_height(3, 15.0);
  sheet.of_set_row_format(3, f);
  sheet.of_set_row_height(4, 12.3);
  sheet.of_set_row_hidden(4, false);
  const std::int32_t xf = book.of_get_xf(f);
  const auto records = close_and_walk();
  const auto rows = data_of(records, 0x0208);
  ASSERT_EQ(rows.size(), 5u);
  // A row hidden without a height gets 255 twentieths, or 12.75 points. In the option bytes 20
  // marks hidden, 40 a set height and 80 a format, hence 60, 40 and C0 in these records.
  EXPECT_EQ(rows[0], hex("02 00 00 00 00 00 FF 00 00 00 00 00 60 01 0F 00"));
  EXPECT_EQ(rows[1], hex("03 00 00 00 00 00 2C 01 00 00 00 00 40 01 0F 00"));
  rt::blob formatted = rt::blob::from_hex("03 00 00 00 00 00 2C 01 00 00 00 00 C0 01 00 00");
  // The index is asked of the workbook and patched into the low byte, so the expectation does not
  // depend on how many formats were registered before.
  formatted[14] = static_cast<std::uint8_t>(xf);
  EXPECT_EQ(rows[2], formatted.to_hex());
  // Both records belong to row 4 and their heights differ by one: the height call writes 245 (F5)
  // and the later hidden call 246 (F6), which is 12.3 x 20.
  EXPECT_EQ(rows[3], hex("04 00 00 00 00 00 F5 00 00 00 00 00 40 01 0F 00"));
  EXPECT_EQ(rows[4], hex("04 00 00 00 00 00 F6 00 00 00 00 00 40 01 0F 00"));
}

TEST_F(n_xls_worksheet_v5_test, Biff5ColumnRecords) {
  const auto f = book.of_add_format();
  f->of_set_bold(true);
  sheet.of_set_column_width(3, 10.5);
  sheet.of_set_column_format(3, f);  // keeps 10.5 as given
  sheet.of_set_column(0, 4, 12.5, f, true);
  // The range call replaces the 10.5 of column 3, so columns 2 and 3 both measure 12.5 x 7 + 5 =
  // 92.5, cut to 92 pixels. Being hidden does not make them 0. Column 5 was not touched and keeps
  // the default 64.
  EXPECT_EQ(sheet.of_size_col(2), 92);
  EXPECT_EQ(sheet.of_size_col(3), 92);
  EXPECT_EQ(sheet.of_size_col(5), 64);
  const auto records = close_and_walk();
  const auto ids = numbers(records);
  ASSERT_GE(ids.size(), 5u);
  // The default width record appears once a column has been set, and stands with the column
  // records directly behind BOF.
  EXPECT_EQ(std::vector<std::uint16_t>(ids.begin(), ids.begin() + 5),
            (std::vector<std::uint16_t>{0x0809, 0x0055, 0x007D, 0x007D, 0x007D}));
  EXPECT_EQ(data_of(records, 0x0055)[0], hex("08 00"));
  const auto cols = data_of(records, 0x007D);
  ASSERT_EQ(cols.size(), 3u);
  const std::int32_t xf = book.of_get_xf(f);
  ASSERT_GT(xf, 16);
  auto colinfo = [&](const char* text) {
    rt::blob b = rt::blob::from_hex(text);
    return b.to_hex();
  };
  // Last recorded first.
  rt::blob c0 = rt::blob::from_hex("00 00 04 00 38 0D 00 00 01 00 00");
  // Byte 6 is the XF, after first column, last column and width; the byte at 8 is 01 for a hidden
  // range.
  c0[6] = static_cast<std::uint8_t>(xf);
  EXPECT_EQ(cols[0], c0.to_hex());
  rt::blob c1 = rt::blob::from_hex("03 00 03 00 38 0B 00 00 00 00 00");
  c1[6] = static_cast<std::uint8_t>(xf);
  EXPECT_EQ(cols[1], c1.to_hex());
  EXPECT_EQ(cols[2], colinfo("03 00 03 00 38 0B 0F 00 00 00 00"));
}

TEST_F(n_xls_worksheet_v5_test, Biff5MergedRanges) {
  const auto f = book.of_add_format();
  // The corners come in reverse and are put in order: rows 2 to 5, columns 1 to 3. The record
  // holds a count of 1, then first row, last row, first column and last column.
  EXPECT_EQ(sheet.of_merge_write(5, 3, 2, 1, 7.0, f), 1);
  EXPECT_EQ(sheet.of_merge_write(0, 0, 0, 0, std::string("x"), f), -1);  // one cell
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(messages.messages()[0].title, "Error");
  EXPECT_EQ(messages.messages()[0].text, "Can't merge single cell");
  EXPECT_EQ(sheet.of_merge_write(10, 0, 10, 1, std::string("ab"), nullptr), 1);
  // A range running off the sheet is recorded up to its edge.
  EXPECT_EQ(sheet.of_merge_write(16382, 254, 16390, 300, f), 1);
  const auto records = close_and_walk();
  const auto merges = data_of(records, 0x00E5);
  ASSERT_EQ(merges.size(), 3u);
  EXPECT_EQ(merges[0], hex("01 00 02 00 05 00 01 00 03 00"));
  EXPECT_EQ(merges[1], hex("01 00 0A 00 0A 00 00 00 01 00"));
  EXPECT_EQ(merges[2], hex("01 00 FE 3F FF 3F FE 00 FF 00"));
  // 4 x 3 = 12 cells, value first; 2 cells; 2 x 2 on the sheet.
  EXPECT_EQ(data_of(records, 0x0203).size(), 1u);
  EXPECT_EQ(data_of(records, 0x0204).size(), 1u);
  // The first range has 12 cells, of which one holds the number and 11 are blank. The text range
  // adds one blank, and the range without a value adds four.
  EXPECT_EQ(data_of(records, 0x0201).size(), 11u + 1u + 4u);
  EXPECT_EQ(records[1 + 0].number, 0x0016);  // sanity: head still in front
}

TEST_F(n_xls_worksheet_v5_test, ExternalSheetRecordsListEveryPage) {
  // All sheets are added before the first is closed, because each sheet's records name every sheet
  // of the workbook, later ones included.
  n_xls_worksheet_v5& data = book.add("Data");
  n_xls_worksheet_v5& chinese = book.add(rt::utf8_to_codepage("中文", 936));
  const auto first = close_and_walk(sheet);
  const auto second = close_and_walk(data);
  const auto third = close_and_walk(chinese);
  // The count is followed by one record per sheet in workbook order. A sheet lists itself as 01 02
  // and another one as length, 03 and name. The length counts code page bytes, so two Chinese
  // characters give 04.
  EXPECT_EQ(data_of(first, 0x0016)[0], hex("03 00"));
  EXPECT_EQ(
      data_of(first, 0x0017),
      (std::vector<std::string>{hex("01 02"), hex("04 03 44 61 74 61"), hex("04 03 D6 D0 CE C4")}));
  EXPECT_EQ(data_of(second, 0x0017),
            (std::vector<std::string>{hex("06 03 53 68 65 65 74 31"), hex("01 02"),
                                      hex("04 03 D6 D0 CE C4")}));
  EXPECT_EQ(data_of(third, 0x0017)[2], hex("01 02"));
  // Only the first sheet is shown when none was made active.
  EXPECT_EQ(data_of(second, 0x023E)[0].substr(0, 5), "B6 00");
}

TEST_F(n_xls_worksheet_v5_test, Biff5ActivatedSheetIsTheOneShown) {
  n_xls_worksheet_v5& second = book.add("Two");
  EXPECT_EQ(second.of_activate(), 1);
  EXPECT_EQ(book.ii_activesheet, 2);  // the 1-based position; WINDOW1 counts from 0
  const auto first = close_and_walk(sheet);
  const auto shown = close_and_walk(second);
  // In the second option byte 04 means shown and 02 selected. Activating sets both (06), and the
  // first sheet, shown by default otherwise, then gets neither.
  EXPECT_EQ(data_of(first, 0x023E)[0].substr(0, 5), "B6 00");
  EXPECT_EQ(data_of(shown, 0x023E)[0].substr(0, 5), "B6 06");
}

TEST_F(n_xls_worksheet_v5_test, SelectionPanesZoomAndActivation) {
  // 9 and 401 are the nearest values outside the limits; both are refused with a message.
  EXPECT_EQ(sheet.of_set_zoom(9), -1);
  EXPECT_EQ(sheet.of_set_zoom(401), -1);
  ASSERT_EQ(messages.messages().size(), 2u);
  EXPECT_EQ(messages.messages()[0].text, "Zoom factor outside range: 10-400");
  EXPECT_EQ(sheet.of_set_zoom(150), 1);
  // The active cell stays the first corner given, row 5 and column 3, while the range in the
  // 0x001D record is put in order as rows 2 to 5 and columns 1 to 3.
  sheet.of_set_selection(5, 3, 2, 1);
  sheet.of_thaw_panes(15.0, 8.43, std::uint16_t{10}, std::uint16_t{2});
  EXPECT_EQ(sheet.of_activate(), 1);
  EXPECT_EQ(book.ii_activesheet, 1);
  sheet.of_set_first_sheet();
  EXPECT_EQ(book.ii_firstsheet, 1);
  const auto records = close_and_walk();
  const auto ids = numbers(records);
  const auto w2 = std::find(ids.begin(), ids.end(), 0x023E);
  ASSERT_NE(w2, ids.end());
  EXPECT_EQ(std::vector<std::uint16_t>(w2, ids.end()),
            (std::vector<std::uint16_t>{0x023E, 0x00A0, 0x0041, 0x001D, 0x000A}));
  EXPECT_EQ(data_of(records, 0x023E)[0], hex("B6 06 00 00 00 00 00 00 00 00"));
  EXPECT_EQ(data_of(records, 0x00A0)[0], hex("96 00 64 00"));
  // The vertical split is 2B 02 = 555, the 15 points in twentieths plus 255. Top row 10 and left
  // column 2 follow, then pane 0, the lower right one, which the selection record names as well.
  EXPECT_EQ(data_of(records, 0x0041)[0], hex("45 05 2B 02 0A 00 02 00 00 00"));
  EXPECT_EQ(data_of(records, 0x001D)[0], hex("00 05 00 03 00 00 00 01 00 02 00 05 00 01 03"));
}

TEST_F(n_xls_worksheet_v5_test, Biff5FrozenPanes) {
  sheet.of_freeze_panes(3, 0, 3, 0);
  sheet.of_hide_gridlines(3);
  const auto records = close_and_walk();
  // Frozen panes store the split as a count of rows and columns, here 3 rows, not as a distance.
  // With rows alone frozen the active pane is 2, the lower left, and the selection record has to
  // agree.
  EXPECT_EQ(data_of(records, 0x0041)[0], hex("00 00 03 00 03 00 00 00 02 00"));
  EXPECT_EQ(data_of(records, 0x001D)[0].substr(0, 2), "02");
  // Against B6 on a new sheet, bit 02 (gridlines on screen) is cleared and bit 08 (frozen) is set:
  // B6 - 02 + 08 = BC.
  EXPECT_EQ(data_of(records, 0x023E)[0].substr(0, 5), "BC 04");
  EXPECT_EQ(data_of(records, 0x002B)[0], hex("00 00"));
  EXPECT_EQ(data_of(records, 0x0082)[0], hex("01 00"));
}

TEST_F(n_xls_worksheet_v5_test, PageSetupPrintOptionsBreaksAndProtection) {
  sheet.of_set_landscape();
  sheet.of_set_paper(9);
  sheet.of_fit_to_pages(2, 3);
  sheet.of_set_print_scale(50);
  EXPECT_EQ(sheet.of_set_print_scale(401), -1);
  // Fitting is asked for again after the scale, so the result shows both: C1 05 has the fit bit
  // that a new sheet's C1 04 lacks, and 0x00A1 keeps the scale 50 (32 00), which the refused 401
  // did not change.
  sheet.of_fit_to_pages(2, 3);
  sheet.of_print_row_col_headers(true);
  sheet.of_center_horizontally();
  sheet.of_center_vertically(false);
  sheet.of_set_margins(0.25);
  EXPECT_EQ(sheet.of_set_header("&CPage", 0.3), 1);
  // Without a margin argument the footer margin stays at its default 0.5, while the header's
  // becomes 0.3. Neither is touched by of_set_margins.
  EXPECT_EQ(sheet.of_set_footer("f", std::nullopt), 1);
  // Unsorted, with a duplicate and a zero. The record holds 5, 12 and 20: sorted, the double 20
  // once and the 0 dropped.
  for (std::uint16_t b : {20, 5, 20, 0, 12}) sheet.of_add_h_pagebreak(b);
  sheet.of_add_v_pagebreak(4);
  sheet.of_protect(std::string("a"));
  sheet.of_repeat_rows(3, 1);
  sheet.of_print_area(0, 0, 9, 4);
  // Title rows are kept in the order given, without the swapping that merged ranges get, and the
  // title columns remain unset.
  EXPECT_EQ(sheet.ii_title_rowmin, 3);
  EXPECT_EQ(sheet.ii_title_rowmax, 1);
  EXPECT_FALSE(sheet.ii_title_colmin.has_value());
  EXPECT_EQ(sheet.ii_print_colmax, 4);
  const auto records = close_and_walk();
  const auto ids = numbers(records);
  const auto dim = std::find(ids.begin(), ids.end(), 0x0000);
  ASSERT_NE(dim, ids.end());
  EXPECT_EQ(std::vector<std::uint16_t>(dim - 9, dim + 1),
            (std::vector<std::uint16_t>{0x002A, 0x002B, 0x0082, 0x0081, 0x001B, 0x001A, 0x00A1,
                                        0x0012, 0x0013, 0x0000}));
  EXPECT_EQ(data_of(records, 0x002A)[0], hex("01 00"));
  EXPECT_EQ(data_of(records, 0x0081)[0], hex("C1 05"));
  EXPECT_EQ(data_of(records, 0x001B)[0], hex("03 00 05 00 0C 00 14 00"));
  EXPECT_EQ(data_of(records, 0x001A)[0], hex("01 00 04 00"));
  EXPECT_EQ(data_of(records, 0x00A1)[0],
            hex("09 00 32 00 01 00 02 00 03 00 00 00 58 02 58 02 33 33 33 33 33 33 D3 3F 00 00 "
                "00 00 00 00 E0 3F 01 00"));
  EXPECT_EQ(data_of(records, 0x0012)[0], hex("01 00"));
  // One byte 'a' (0x61): (2 x 0x61) XOR 1 XOR 0xCE4B = 0xCE88.
  EXPECT_EQ(data_of(records, 0x0013)[0], hex("88 CE"));
  EXPECT_EQ(data_of(records, 0x0014)[0], hex("06 26 43 50 61 67 65"));
  EXPECT_EQ(data_of(records, 0x0015)[0], hex("01 66"));
  EXPECT_EQ(data_of(records, 0x0083)[0], hex("01 00"));
  EXPECT_EQ(data_of(records, 0x0028)[0], hex("00 00 00 00 00 00 D0 3F"));
}

TEST_F(n_xls_worksheet_v5_test, HeaderAndFooterLimitsCountBytes) {
  const std::string zhong = rt::utf8_to_codepage("中", 936);
  std::string chinese127, chinese128;
  for (int i = 0; i < 127; ++i) chinese127 += zhong;
  chinese128 = chinese127 + zhong;
  // 254 bytes is the longest text accepted. 128 two-byte characters make 256 bytes and are refused
  // although they are far fewer than 255 characters; 127 make 254 and pass.
  EXPECT_EQ(sheet.of_set_header(std::string(254, 'h'), 0.4), 1);
  EXPECT_EQ(sheet.of_set_header(std::string(255, 'x'), 0.9), -1);
  EXPECT_EQ(sheet.of_set_footer(chinese128, 0.9), -1);
  EXPECT_EQ(sheet.of_set_footer(chinese127, 0.2), 1);
  ASSERT_EQ(messages.messages().size(), 2u);
  EXPECT_EQ(messages.messages()[0].text, "Header string must be less than 255 characters");
  EXPECT_EQ(messages.messages()[1].text, "Footer string must be less than 255 characters");
  const auto records = close_and_walk();
  const auto header = data_of(records, 0x0014)[0];
  EXPECT_EQ(header.substr(0, 5), "FE 68");
  EXPECT_EQ(rt::blob::from_hex(data_of(records, 0x0015)[0]).mid(1).to_string(), chinese127);
  // The refused calls left the margins as set before: 0.4 and 0.2.
  const rt::blob setup = rt::blob::from_hex(data_of(records, 0x00A1)[0]);
  double head = 0, foot = 0;
  // Eight 2-byte fields come first, so the header margin starts at byte 16 and the footer margin
  // at 24. The doubles are stored unchanged, which is why exact comparison works.
  std::memcpy(&head, setup.data() + 16, 8);
  std::memcpy(&foot, setup.data() + 24, 8);
  EXPECT_EQ(head, 0.4);
  EXPECT_EQ(foot, 0.2);
}

TEST_F(n_xls_worksheet_v5_test, PicturesAndBadBitmaps) {
  test_support::temp_folder dir("xls_biff5_sheet");
  using sheet_test::bmp_spec;
  using sheet_test::make_bmp;
  using sheet_test::write_file;
  const std::string good = write_file(dir / "good.bmp", make_bmp({.width = 100, .height = 50}));
  EXPECT_EQ(sheet.of_insert_bitmap(2, 1, good, 10, 5, 1.0, 1.0), 1);
  struct bad_case {
    std::string file;
    std::string message;  // empty: none
  };
  // A bad file returns -1. An empty one does so without a message. The short file does not start
  // with BM either, yet the message is about its size, so the size is checked first.
  const std::vector<bad_case> bad = {
      {(dir / "missing.bmp").string(), "Couldn't open " + (dir / "missing.bmp").string()},
      {write_file(dir / "empty.bmp", {}), ""},
      {write_file(dir / "short.bmp", std::vector<std::uint8_t>(54, 'B')),
       " doesn't contain enough data"},
      {write_file(dir / "bits.bmp", make_bmp({.bits = 32})), " isn't a 24bit true color bitmap"},
      {write_file(dir / "planes.bmp", make_bmp({.planes = 2})),
       ": only 1 plane supported in bitmap image"},
      {write_file(dir / "packed.bmp", make_bmp({.compression = 1})),
       ": compression not supported in bitmap image"},
  };
  for (const auto& b : bad) {
    // Cleared on each round so that the count below covers this file alone.
    messages.clear();
    EXPECT_EQ(sheet.of_insert_bitmap(0, 0, b.file), -1) << b.file;
    if (b.message.empty()) {
      EXPECT_TRUE(messages.messages().empty()) << b.file;
    } else {
      ASSERT_EQ(messages.messages().size(), 1u) << b.file;
      EXPECT_NE(messages.messages()[0].text.find(b.message), std::string::npos)
          << messages.messages()[0].text;
    }
  }
  messages.clear();
  // A position outside the sheet gives -2, distinct from the -1 of a bad file.
  EXPECT_EQ(sheet.of_insert_bitmap(16384, 0, good), -2);
  EXPECT_EQ(sheet.of_insert_bitmap(0, 256, good), -2);
  // Placed in the last rows, the picture ends with the sheet.
  EXPECT_EQ(sheet.of_insert_bitmap(16383, 0, good), 1);
  const auto records = close_and_walk();
  const auto objs = data_of(records, 0x005D);
  // Only the two accepted pictures leave an object; the refused ones leave none.
  ASSERT_EQ(objs.size(), 2u);
  const rt::blob obj = rt::blob::from_hex(objs[0]);
  auto u16 = [](const rt::blob& b, std::size_t at) { return b[at] | b[at + 1] << 8; };
  // Anchor after cObj, OT, id, grbit (10 bytes): col 1 +160, row 2 +75, col 2 +720, row 5 +45.
  EXPECT_EQ(u16(obj, 10), 1);
  // Offsets are fractions of the cell, 1024ths across and 256ths down, with cells of 64 x 17
  // pixels: 10 / 64 gives 160 and 5 / 17 gives 75. The end is the last pixel covered: 10 + 100 - 1
  // - 64 = 45, and 45 / 64 gives 720; 5 + 50 - 1 - 3 x 17 = 3, and 3 / 17 gives 45.
  EXPECT_EQ(u16(obj, 12), 160);
  EXPECT_EQ(u16(obj, 14), 2);
  EXPECT_EQ(u16(obj, 16), 75);
  EXPECT_EQ(u16(obj, 18), 2);
  EXPECT_EQ(u16(obj, 20), 720);
  EXPECT_EQ(u16(obj, 22), 5);
  EXPECT_EQ(u16(obj, 24), 45);
  const rt::blob last = rt::blob::from_hex(objs[1]);
  EXPECT_EQ(u16(last, 14), 16383);
  EXPECT_EQ(u16(last, 22), 16383);
  // Picture data: IMDATA, 100 x 50 pixels of 300 bytes a row, continued past 2080 bytes.
  const auto ids = numbers(records);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 0x007F), 2);
  // 50 rows of 300 bytes are 15000 bytes, so a picture needs at least seven CONTINUE records. The
  // check asks only for more than one per picture on average.
  EXPECT_GT(std::count(ids.begin(), ids.end(), 0x003C), 2);
  // Pictures do not widen the used range.
  EXPECT_EQ(data_of(records, 0x0000)[0], hex("00 00 00 00 00 00 00 00 00 00"));
}

}  // namespace

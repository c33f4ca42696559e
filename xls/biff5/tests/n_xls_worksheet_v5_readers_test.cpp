// One BIFF5 workbook that uses every sheet feature, read back by real readers: xlrd
// (formatting_info, no NOTE or WARNING) for values, Chinese texts, formats, merges, widths,
// heights and panes; ssconvert without a message. The stream "Book" is re-walked record by
// record from each sheet's BOUNDSHEET offset. Refused input leaves a readable workbook.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "runtime/message/message_sink.h"
#include "runtime/text/codepage.h"
#include "test_support/temp_folder.h"
#include "tools/readers/reader_check.h"
#include "xls/biff5/n_xls_workbook_v5.h"
#include "xls/biff5/n_xls_worksheet_v5.h"
#include "xls/n_xls_format.h"
#include "xls/tests/sheet_test_bitmap.h"
#include "xls/tests/sheet_test_gnumeric.h"
#include "xls/tests/sheet_test_support.h"

namespace fs = std::filesystem;

namespace {

using sheet_test::make_bmp;

// Names and texts enter the workbook as code-page bytes, whereas the readers' output is compared
// as UTF-8.
std::string cp936(const char* utf8) { return rt::utf8_to_codepage(utf8, 936); }

// The first line of the given kind that holds every fragment.
std::string find(const std::vector<std::string>& lines, const std::vector<std::string>& parts) {
  // The fragments may stand in any order within the line. With no match the result is an empty
  // string, which callers test with empty() or which makes their next search fail.
  for (const auto& l : lines) {
    bool all = true;
    for (const auto& p : parts) all = all && l.find(p) != std::string::npos;
    if (all) return l;
  }
  return {};
}

class n_xls_worksheet_v5_readers_test : public ::testing::Test {
 protected:
  // A workbook takes its code page when it is built, so 936 has to be in force before a test
  // creates one.
  void SetUp() override { rt::set_ansi_codepage(936); }

  std::string file(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    return sheet_test::write_file(dir_ / name, bytes);
  }

  // Walks the stream "Book": the globals to their EOF, then every sheet from the offset its
  // BOUNDSHEET names to the next: BOF first, EOF last, no record over 2080 data bytes or
  // past its sheet. Returns each sheet's record numbers.
  std::vector<std::vector<std::uint16_t>> walk_book(const fs::path& workbook) {
    // The stream is copied out of the compound file, so the walk sees the raw records and does not
    // depend on how a reader interprets them.
    const fs::path copy = dir_ / "Book.bin";
    const auto r = reader_check::ole_dump(workbook, "Book", copy);
    // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
    // function that returns one.
    EXPECT_TRUE(r.ok()) << r.errors;
    return sheet_test::walk_workbook(rt::blob::from_string(reader_check::read_file(copy)), 2080);
  }

  std::vector<std::string> read_lines(const fs::path& workbook) {
    const auto r = reader_check::xls_read_lines(workbook);
    EXPECT_TRUE(r.ok()) << r.errors;
    return reader_check::lines_of(r.output);
  }

  // A workbook with every sheet feature; pictures and split panes only when asked for
  // (gnumeric reads the picture object record in its older form and has no split panes,
  // and warns about both).
  void write_all(const fs::path& path, bool pictures_and_split) {
    // A failed ASSERT in here leaves only this function. The calling test goes on, and its readers
    // then report the file as missing or incomplete.
    n_xls_workbook_v5 book;
    ASSERT_EQ(book.of_create(path.string()), 1);
    // Adding a sheet returns the base type. The cast also proves that a BIFF5 workbook makes BIFF5
    // sheets.
    auto* s = dynamic_cast<n_xls_worksheet_v5*>(book.of_add_worksheet(cp936("日记账")));
    ASSERT_NE(s, nullptr);
    auto bold = book.of_add_format();
    bold->of_set_bold(true);
    auto money = book.of_add_format();
    money->of_set_num_format(std::string("#,##0.00"));
    auto day = book.of_add_format();
    day->of_set_num_format(std::string("yyyy-mm-dd"));
    auto merged = book.of_add_format();
    merged->of_set_align("center");

    EXPECT_EQ(s->of_write(0, 0, std::string("Title"), bold), 1);
    EXPECT_EQ(s->of_write(1, 0, 1234.5, money), 1);
    EXPECT_EQ(s->of_write(1, 1, xls_date{std::chrono::year{2011} / 4 / 2}, day), 1);
    EXPECT_EQ(s->of_write(1, 2, 7.0), 1);
    // A format without a value writes a blank cell, which the reader must report as "blank" and
    // not leave out.
    EXPECT_EQ(s->of_write(1, 3, bold), 1);
    EXPECT_EQ(s->of_write(2, 0, cp936("摘要：现金日记账")), 1);
    EXPECT_EQ(s->of_write(2, 1, rt::utf16le::from_units(u"\u4E2D\u6587")), 1);
    // The line break goes in as \r\n and is expected back as a single \n.
    EXPECT_EQ(s->of_write(2, 2, std::string("a\r\nb")), 1);
    // The value goes into the top left cell, and the others of the area become blank cells with
    // the same format. That is why cell (4, 2) is looked up later.
    EXPECT_EQ(s->of_merge_write(3, 0, 4, 2, cp936("合并"), merged), 1);
    EXPECT_EQ(s->of_set_row_height(0, 15.0), 1);
    EXPECT_EQ(s->of_set_row_hidden(6, true), 1);
    EXPECT_EQ(s->of_set_column_width(0, 20.0), 1);
    EXPECT_EQ(s->of_set_column_width(1, 12.5), 1);
    EXPECT_EQ(s->of_set_column_hidden(5, true), 1);
    EXPECT_EQ(s->of_freeze_panes(1, 1, std::nullopt, std::nullopt), 1);
    EXPECT_EQ(s->of_set_zoom(75), 1);
    EXPECT_EQ(s->of_add_h_pagebreak(20), 1);
    EXPECT_EQ(s->of_add_v_pagebreak(3), 1);
    EXPECT_EQ(s->of_print_area(0, 0, 9, 3), 1);
    EXPECT_EQ(s->of_repeat_rows(0, 0), 1);
    EXPECT_EQ(s->of_set_landscape(), 1);
    EXPECT_EQ(s->of_set_paper(9), 1);
    EXPECT_EQ(s->of_set_margins_lr(0.5), 1);
    EXPECT_EQ(s->of_set_header(cp936("&C页眉"), 0.4), 1);
    EXPECT_EQ(s->of_set_footer(std::string("&RPage &P"), 0.3), 1);
    EXPECT_EQ(s->of_center_horizontally(), 1);
    EXPECT_EQ(s->of_protect(std::string("password")), 1);
    // Row 16383 and column 255 are the highest zero-based positions. One more of either is
    // refused, as the test of refused input shows.
    EXPECT_EQ(s->of_write(16383, 255, 9.0), 1);  // the sheet's last cell
    if (pictures_and_split) {
      EXPECT_EQ(s->of_insert_bitmap(8, 1, file("pic.bmp", make_bmp({})), 4, 2, 2.0, 1.5), 1);
      // Large enough to need many CONTINUE records. The first record holds at most 2076 data
      // bytes, which leaves 33,936 of the bitmap's 36,012. Sixteen CONTINUEs carry 33,280, so a
      // seventeenth is needed.
      EXPECT_EQ(s->of_insert_bitmap(12, 4, file("big.bmp", make_bmp({.width = 200, .height = 60}))),
                1);
    }
    n_xls_worksheet* second = book.of_add_worksheet(std::string("Two"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->of_write(0, 0, std::string("second")), 1);
    EXPECT_EQ(second->of_hide_gridlines(3), 1);
    if (pictures_and_split) {
      // Panes split at a position but not frozen, in contrast to the first sheet, so both kinds
      // are read back.
      EXPECT_EQ(second->of_thaw_panes(30.0, 10.0, std::uint16_t{2}, std::uint16_t{1}), 1);
    }
    // The file is complete only after this call, so the readers must not start earlier.
    ASSERT_EQ(book.of_close(), 1);
  }

  test_support::temp_folder folder_{"worksheet_v5_readers"};
  // A reference into folder_, which therefore has to be declared, and so constructed, first.
  const fs::path& dir_ = folder_.path();
  // Collects the messages from the start of each test, so that a test can demand none at all or an
  // exact list.
  rt::message_recorder messages_;
};

TEST_F(n_xls_worksheet_v5_readers_test, Biff5EveryFeatureReadsBack) {
  const fs::path path = dir_ / "all.xls";
  write_all(path, true);
  EXPECT_TRUE(messages_.messages().empty());
  const auto sheets = walk_book(path);
  ASSERT_EQ(sheets.size(), 2u);
  // 200 x 60 pixels, 600 bytes a row: 36,012 bytes of IMDATA continue in 17 CONTINUEs.
  EXPECT_EQ(sheet_test::picture_records(sheets[0]), sheet_test::two_pictures(17));

  const auto lines = read_lines(path);
  const std::string journal = "日记账";  // xlrd's names and texts come back as UTF-8
  const std::string book_line = find(lines, {"\"kind\": \"book\""});
  EXPECT_NE(book_line.find("\"biff_version\": 50"), std::string::npos) << book_line;
  EXPECT_NE(book_line.find("\"Book\""), std::string::npos) << book_line;
  EXPECT_NE(book_line.find("\"codepage\": 936"), std::string::npos) << book_line;
  // The comma after the row and column numbers keeps row 1 from matching row 16383. The value has
  // no such end mark, so a number matches as a prefix.
  auto cell = [&](int row, int col, const std::string& type, const std::string& value) {
    return find(lines,
                {"\"kind\": \"cell\"", "\"sheet\": \"" + journal + "\"",
                 "\"row\": " + std::to_string(row) + ",", "\"col\": " + std::to_string(col) + ",",
                 "\"type\": \"" + type + "\"", "\"value\": " + value});
  };
  EXPECT_FALSE(cell(0, 0, "text", "\"Title\"").empty());
  EXPECT_FALSE(cell(1, 0, "number", "1234.5").empty());
  // Excel's day number for 2 April 2011: 1 January 2011 is 40544, and 91 days later is 40635.
  EXPECT_FALSE(cell(1, 1, "date", "40635.0").empty());
  EXPECT_FALSE(cell(1, 2, "number", "7.0").empty());
  EXPECT_FALSE(cell(1, 3, "blank", "\"\"").empty());
  EXPECT_FALSE(cell(2, 0, "text", "\"摘要：现金日记账\"").empty());
  EXPECT_FALSE(cell(2, 1, "text", "\"中文\"").empty());
  EXPECT_FALSE(cell(2, 2, "text", "\"a\\nb\"").empty());
  EXPECT_FALSE(cell(3, 0, "text", "\"合并\"").empty());
  EXPECT_FALSE(cell(4, 2, "blank", "\"\"").empty());
  EXPECT_FALSE(cell(16383, 255, "number", "9.0").empty());
  // The reader's upper bounds are exclusive, so rows 3 to 4 and columns 0 to 2 come back as 3, 5,
  // 0, 3.
  EXPECT_FALSE(find(lines, {"\"kind\": \"merged\"", "\"range\": [3, 5, 0, 3]"}).empty());
  // Formats: the money and date cells carry XFs whose number formats are the ones given.
  EXPECT_FALSE(find(lines, {"\"kind\": \"format\"", "\"text\": \"#,##0.00\""}).empty());
  EXPECT_FALSE(find(lines, {"\"kind\": \"format\"", "\"text\": \"yyyy-mm-dd\""}).empty());
  // The closing brace belongs to the pattern. It ends the number, so a width of 530 could not
  // match 5304.
  auto col = [&](int c, int width) {
    return find(lines, {"\"kind\": \"col\"", "\"col\": " + std::to_string(c) + ",",
                        "\"width\": " + std::to_string(width) + "}"});
  };
  // Widths are stored in 1/256 of a character with 184 added: 20 * 256 + 184 = 5304, and 12.5 *
  // 256 + 184 = 3384.
  EXPECT_FALSE(col(0, 5304).empty());
  EXPECT_FALSE(col(1, 3384).empty());
  // Column 5 was only hidden, so it must keep a normal width and not be stored as 0.
  EXPECT_FALSE(col(5, 2342).empty());
  auto row = [&](int r, int height) {
    return find(lines, {"\"kind\": \"row\"", "\"row\": " + std::to_string(r) + ",",
                        "\"height\": " + std::to_string(height) + ","});
  };
  // Heights are stored in twentieths of a point, so 15 points become 300. Row 6 was hidden without
  // a height of its own and reads 255, which is 12.75 points.
  EXPECT_FALSE(row(0, 300).empty());
  EXPECT_FALSE(row(6, 255).empty());
  const std::string first = find(lines, {"\"kind\": \"sheet\"", "\"name\": \"" + journal + "\""});
  EXPECT_NE(first.find("\"panes_frozen\": 1"), std::string::npos) << first;
  EXPECT_NE(first.find("\"horz_split_pos\": 1"), std::string::npos) << first;
  EXPECT_NE(first.find("\"vert_split_pos\": 1"), std::string::npos) << first;
  EXPECT_NE(first.find("\"row_hidden\": [6]"), std::string::npos) << first;
  EXPECT_NE(first.find("\"col_hidden\": [5]"), std::string::npos) << first;
  const std::string two = find(lines, {"\"kind\": \"sheet\"", "\"name\": \"Two\""});
  EXPECT_NE(two.find("\"show_grid_lines\": 0"), std::string::npos) << two;
  EXPECT_NE(two.find("\"panes_frozen\": 0"), std::string::npos) << two;
  EXPECT_FALSE(find(lines, {"\"kind\": \"cell\"", "\"sheet\": \"Two\"", "\"second\""}).empty());
  // Prints what the reader saw, without the font lines, so that a failed lookup can be compared
  // with the real output.
  if (::testing::Test::HasFailure()) {
    for (const auto& l : lines) {
      if (l.find("\"kind\": \"font\"") == std::string::npos) std::cerr << l << "\n";
    }
  }
}

TEST_F(n_xls_worksheet_v5_readers_test, SsconvertReadsItWithoutAMessage) {
  const fs::path path = dir_ / "plain.xls";
  // Pictures and split panes are left out, because this test accepts no message from the
  // converter.
  write_all(path, false);
  const auto r = reader_check::ssconvert_check(path);
  EXPECT_TRUE(r.ok()) << r.errors;
  EXPECT_NE(r.output.find("Title"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("摘要：现金日记账"), std::string::npos) << r.output;

  // The page setup as gnumeric reads it, from its own file format.
  const auto [converted, text] = sheet_test::gnumeric_xml(dir_, path);
  ASSERT_TRUE(converted.ok() && converted.errors.empty()) << converted.errors;
  ASSERT_TRUE(text.ok());
  // Margins are given in inches and read back in points, 72 to the inch: 0.5 gives 36, 0.4 gives
  // 28.8 and 0.3 gives 21.6. The page code &P comes back as &[PAGE], its ampersand escaped for
  // XML.
  for (const char* expected : {
           "<gnm:left Points=\"36\"",
           "<gnm:right Points=\"36\"",
           "<gnm:header Points=\"28.8\"",
           "<gnm:footer Points=\"21.6\"",
           "<gnm:hcenter value=\"1\"/>",
           "<gnm:orientation>landscape</gnm:orientation>",
           "<gnm:paper>iso_a4</gnm:paper>",
           "Middle=\"页眉\"",
           "Right=\"Page &amp;[PAGE]\"",
           "Protected=\"1\"",
           "<gnm:ColInfo No=\"5\"",
       }) {
    EXPECT_NE(text.output.find(expected), std::string::npos) << expected;
  }
  if (::testing::Test::HasFailure()) std::cerr << text.output.substr(0, 6000);
}

TEST_F(n_xls_worksheet_v5_readers_test, EmptySheetReadsWithoutANote) {
  const fs::path path = dir_ / "empty.xls";
  {
    // The inner block ends the workbook's life before the readers open the file.
    n_xls_workbook_v5 book;
    ASSERT_EQ(book.of_create(path.string()), 1);
    ASSERT_NE(book.of_add_worksheet(std::string("Empty")), nullptr);
    n_xls_worksheet* full = book.of_add_worksheet(std::string("Full"));
    ASSERT_NE(full, nullptr);
    // The second sheet holds a cell, so the reader meets an empty sheet next to a filled one in
    // the same file.
    EXPECT_EQ(full->of_write(0, 0, 1.0), 1);
    ASSERT_EQ(book.of_close(), 1);
  }
  const auto lines = read_lines(path);  // fails on any NOTE or WARNING
  const std::string sheet = find(lines, {"\"kind\": \"sheet\"", "\"Empty\""});
  ASSERT_FALSE(sheet.empty());
  // The empty sheet must report no rows and no columns. A used range of one cell would be wrong
  // here.
  EXPECT_NE(sheet.find("\"nrows\": 0"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("\"ncols\": 0"), std::string::npos) << sheet;
  EXPECT_TRUE(reader_check::ssconvert_check(path).ok());
}

TEST_F(n_xls_worksheet_v5_readers_test, Biff5RefusedInputLeavesAReadableWorkbook) {
  const fs::path path = dir_ / "bad.xls";
  {
    n_xls_workbook_v5 book;
    ASSERT_EQ(book.of_create(path.string()), 1);
    n_xls_worksheet* s = book.of_add_worksheet(std::string("Bad"));
    ASSERT_NE(s, nullptr);
    // Positions outside the sheet return -2 without a message. The other refusals below return -1
    // and report one message each, and the count of six further down depends on this difference.
    EXPECT_EQ(s->of_write(0, 256, 1.0), -2);
    EXPECT_EQ(s->of_write(16384, 0, std::string("lost")), -2);
    EXPECT_EQ(s->of_set_row_height(16384, 20.0), -2);
    EXPECT_EQ(s->of_set_column_width(256, 20.0), -2);
    EXPECT_EQ(s->of_merge_write(2, 2, 2, 2, 1.0, nullptr), -1);
    EXPECT_EQ(s->of_set_header(std::string(255, 'h'), 0.4), -1);
    // Each entry differs from a readable bitmap in one property: missing bytes at the end, the bit
    // depth, the compression, or a width of zero.
    for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::vector<std::uint8_t>>>{
             {"truncated.bmp", make_bmp({.drop = 5})},
             {"8bit.bmp", make_bmp({.bits = 8})},
             {"rle.bmp", make_bmp({.compression = 1})},
             {"zero.bmp", make_bmp({.width = 0})},
         }) {
      EXPECT_EQ(s->of_insert_bitmap(0, 0, file(name, bytes)), -1) << name;
    }
    // A normal write after all the refusals shows that the sheet is still usable.
    EXPECT_EQ(s->of_write(0, 0, std::string("kept")), 1);
    ASSERT_EQ(book.of_close(), 1);
  }
  std::vector<std::string> texts;
  for (const auto& m : messages_.messages()) {
    EXPECT_EQ(m.title, "Error");
    texts.push_back(m.text);
  }
  // One message for the merge, one for the header and four for the bitmaps. The ASSERT also
  // protects the two index reads that follow.
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts[0], "Can't merge single cell");
  EXPECT_EQ(texts[1], "Header string must be less than 255 characters");
  const auto sheets = walk_book(path);
  ASSERT_EQ(sheets.size(), 1u);
  // A refused merge, row height, column width or bitmap must not leave a record behind, not even
  // an empty one.
  for (const std::uint16_t n : sheets[0]) {
    EXPECT_NE(n, 0x005D);
    EXPECT_NE(n, 0x00E5);
    EXPECT_NE(n, 0x0208);
    EXPECT_NE(n, 0x007D);
  }
  const auto lines = read_lines(path);
  EXPECT_FALSE(find(lines, {"\"kind\": \"cell\"", "\"kept\""}).empty());
  EXPECT_TRUE(find(lines, {"\"lost\""}).empty());
  const std::string sheet = find(lines, {"\"kind\": \"sheet\""});
  // The only stored cell is (0, 0). A refused write at column 256 or row 16384 must not stretch
  // the used range.
  EXPECT_NE(sheet.find("\"nrows\": 1"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("\"ncols\": 1"), std::string::npos) << sheet;
  EXPECT_TRUE(reader_check::ssconvert_check(path).ok());
}

}  // namespace

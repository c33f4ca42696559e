// BIFF5 workbook files: the stream "Book" walked record by record, and whole workbooks
// with Chinese texts read back by xlrd and gnumeric.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "runtime/text/codepage.h"
#include "test_support/temp_folder.h"
#include "tools/readers/reader_check.h"
#include "xls/biff5/n_xls_workbook_v5.h"
#include "xls/biff5/tests/workbook_v5_test_sheet.h"

namespace fs = std::filesystem;

namespace {

// Test texts are written as UTF-8 literals and handed to the workbook as code page 936 bytes.
std::string gbk(const char* utf8) { return rt::utf8_to_codepage(utf8, 936); }

struct record {
  std::uint16_t type;
  std::size_t offset;  // stream offset of the header
  std::string data;
};

// Walks the stream by each record's own length. Fewer than four bytes at the end stop the loop,
// and a length that runs past the end gives shortened data and then ends it too.
std::vector<record> records_of(const std::string& stream) {
  std::vector<record> out;
  std::size_t pos = 0;
  while (pos + 4 <= stream.size()) {
    // The cast to an unsigned byte matters where char is signed: 0x85 would otherwise turn
    // negative and spoil the record number.
    const auto b = [&](std::size_t i) { return static_cast<std::uint8_t>(stream[pos + i]); };
    const auto type = static_cast<std::uint16_t>(b(0) | b(1) << 8);
    const std::size_t length = b(2) | b(3) << 8;
    out.push_back({type, pos, stream.substr(pos + 4, length)});
    pos += 4 + length;
  }
  return out;
}

std::uint32_t u32(const std::string& s, std::size_t i) {
  const auto b = [&](std::size_t k) {
    // Widened to 32 bits before the shift, so that the top byte moved up by 24 cannot run into the
    // sign bit of an int.
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[i + k]));
  };
  return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

class n_xls_workbook_v5_store_test : public ::testing::Test {
 protected:
  std::string path(const char* name) const { return (dir / name).string(); }

  // The bytes of the stream "Book".
  std::string stream_of(const std::string& file) {
    const fs::path copy = dir / "stream.bin";
    const auto r = reader_check::ole_dump(file, "Book", copy);
    EXPECT_TRUE(r.ok()) << r.errors;
    return reader_check::read_file(copy);
  }

  // xlrd's facts one to a line; fails the test on any reader complaint.
  std::vector<std::string> xlrd_lines(const std::string& file) {
    const auto r = reader_check::xls_read_lines(file);
    EXPECT_TRUE(r.ok()) << r.errors;
    return reader_check::lines_of(r.output);
  }

  test_support::temp_folder dir{"xls_biff5_store"};
};

// True when one line holds every one of the pieces.
bool has_line(const std::vector<std::string>& lines, std::initializer_list<std::string> pieces) {
  // The pieces may stand in any order but must all be in the same line, which ties a value to its
  // own cell, font or XF. They are matched as plain substrings, so a piece without its closing
  // quote also matches a longer value.
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
    return std::all_of(pieces.begin(), pieces.end(),
                       [&](const std::string& p) { return line.find(p) != std::string::npos; });
  });
}

TEST_F(n_xls_workbook_v5_store_test, stream_layout_and_sheet_offsets) {
  const std::string file = path("layout.xls");
  std::uint32_t biffsize = 0;
  {
    n_xls_workbook_v5 wb;
    // Installed before of_create and before the first sheet, because the workbook makes its sheets
    // through the factory it has at that moment.
    use_test_sheets(wb);
    ASSERT_EQ(wb.of_create(file), 1);
    n_xls_worksheet* first = wb.of_addworksheet(gbk("收入"));
    n_xls_worksheet* second = wb.of_addworksheet("Second sheet");
    first->of_write(0, 0, 1.0, nullptr);
    second->of_write(3, 2, std::string("text"), nullptr);
    ASSERT_EQ(wb.of_close(), 1);
    // Read inside the block, while the workbook still exists; the size must equal the length of
    // the stream taken from the finished file.
    biffsize = wb.il_biffsize;
  }
  const std::string stream = stream_of(file);
  EXPECT_EQ(stream.size(), biffsize);
  const auto recs = records_of(stream);
  std::vector<std::uint16_t> globals;
  std::vector<std::uint32_t> offsets;
  for (const auto& r : recs) {
    // Added before the test for EOF (0x000A), so the list ends with the EOF of the globals and
    // leaves out the records of the sheets.
    globals.push_back(r.type);
    // 0x0085 is BOUNDSHEET; its first four bytes hold the stream offset of that sheet's BOF.
    if (r.type == 0x0085) offsets.push_back(u32(r.data, 0));
    if (r.type == 0x000A) break;
  }
  // BOF, CODEPAGE, EXTERNCOUNT, two EXTERNSHEETs, WINDOW1, 1904, six FONTs, 17 XFs,
  // STYLE, PALETTE, two BOUNDSHEETs, EOF.
  std::vector<std::uint16_t> expected{0x0809, 0x0042, 0x0016, 0x0017, 0x0017, 0x003D, 0x0022};
  expected.insert(expected.end(), 6, 0x0031);
  expected.insert(expected.end(), 17, 0x00E0);
  expected.insert(expected.end(), {0x0293, 0x0092, 0x0085, 0x0085, 0x000A});
  EXPECT_EQ(globals, expected);
  ASSERT_EQ(offsets.size(), 2u);
  // An EOF record has no data, so the globals end four bytes behind its start, and the first sheet
  // must begin there without a gap.
  const std::size_t globals_end = recs[globals.size() - 1].offset + 4;
  EXPECT_EQ(offsets[0], globals_end);
  for (std::uint32_t offset : offsets) {
    ASSERT_LT(offset + 8u, stream.size());
    // The BOF of a worksheet: record 0x0809, data length 8, version 0x0500, type 0x0010. The
    // explicit count of 8 keeps the zero bytes, at which a plain literal would end.
    EXPECT_EQ(stream.substr(offset, 8), std::string("\x09\x08\x08\x00\x00\x05\x10\x00", 8));
  }
  // The sheets follow each other, each ending with its EOF.
  EXPECT_EQ(stream.substr(offsets[1] - 4, 4), std::string("\x0A\x00\x00\x00", 4));
  EXPECT_EQ(stream.substr(stream.size() - 4), std::string("\x0A\x00\x00\x00", 4));
}

TEST_F(n_xls_workbook_v5_store_test, chinese_workbook_reads_back_in_xlrd_and_gnumeric) {
  const std::string file = path("chinese.xls");
  {
    n_xls_workbook_v5 wb;
    use_test_sheets(wb);
    ASSERT_EQ(wb.of_create(file), 1);
    // The return value is the palette index that was set, and the formats below use it as their
    // colour.
    ASSERT_EQ(wb.of_set_custom_color(63, 18, 52, 86), 63);
    ASSERT_EQ(wb.of_set_custom_color(62, 200, 100, 50), 62);
    n_xls_worksheet* income = wb.of_addworksheet(gbk("收入明细"));
    n_xls_worksheet* spending = wb.of_addworksheet(gbk("支出"));
    ASSERT_NE(income, nullptr);
    ASSERT_NE(spending, nullptr);

    auto title = wb.of_add_format();
    title->of_set_font(gbk("宋体"));
    title->of_set_size(14);
    title->of_set_bold(true);
    title->of_set_color(63);
    title->of_set_align("center");
    // The date format is created before the money format but first used after it, so the numbers
    // expected below show that XFs and number formats are numbered by first use in a cell, not by
    // creation.
    auto date = wb.of_add_format();
    date->of_set_num_format(std::string("yyyy-mm-dd"));
    date->of_set_bg_color(62);
    auto money = wb.of_add_format();
    money->of_set_num_format(std::string("#,##0.00"));
    money->of_set_italic(true);
    money->of_set_border(1);
    auto yuan = wb.of_add_format();
    // The literal sign inside the number format is a code page 936 text too, so it tests the
    // FORMAT record as well as the cells.
    yuan->of_set_num_format(gbk("0.00\"元\""));

    income->of_write(0, 0, gbk("摘要"), title);
    income->of_write(0, 1, gbk("金额"), title);
    income->of_write(1, 0, gbk("工资收入"), nullptr);
    income->of_write(1, 1, 1234.5, money);
    // A plain number; xlrd can report it as a date only through the number format of its XF.
    income->of_write(2, 0, 45291.0, date);
    spending->of_write(0, 0, gbk("房租"), nullptr);
    spending->of_write(0, 1, 800.0, yuan);
    ASSERT_EQ(wb.of_close(), 1);
  }
  const auto lines = xlrd_lines(file);
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(has_line(lines, {"\"kind\": \"book\"", "\"biff_version\": 50", "\"codepage\": 936",
                               "\"nsheets\": 2", "\"Book\""}))
      << lines[0];
  EXPECT_TRUE(has_line(lines, {"\"kind\": \"sheet\"", "\"name\": \"收入明细\""}));
  EXPECT_TRUE(has_line(lines, {"\"kind\": \"sheet\"", "\"name\": \"支出\""}));
  EXPECT_TRUE(has_line(lines, {"\"kind\": \"cell\"", "\"row\": 0", "\"col\": 0",
                               "\"value\": \"摘要\"", "\"xf\": 17"}));
  EXPECT_TRUE(has_line(lines, {"\"col\": 1", "\"row\": 0", "\"value\": \"金额\"", "\"xf\": 17"}));
  // A cell written without a format gets XF 15, the default cell format.
  EXPECT_TRUE(has_line(lines, {"\"value\": \"工资收入\"", "\"xf\": 15"}));
  // The 17 standard XFs take 0 to 16. The title is 17, the money format 18, the date format 19 and
  // the yuan format 20, in the order of the writes above.
  EXPECT_TRUE(has_line(lines, {"\"type\": \"number\"", "\"value\": 1234.5", "\"xf\": 18"}));
  EXPECT_TRUE(has_line(lines, {"\"type\": \"date\"", "\"value\": 45291.0", "\"xf\": 19"}));
  EXPECT_TRUE(has_line(lines, {"\"sheet\": \"支出\"", "\"value\": \"房租\""}));
  EXPECT_TRUE(has_line(lines, {"\"sheet\": \"支出\"", "\"value\": 800.0", "\"xf\": 20"}));
  // Fonts: five defaults, the link font at 6, then the title's and the italic font.
  EXPECT_TRUE(has_line(
      lines, {"\"kind\": \"font\"", "\"index\": 6", "\"colour_index\": 12", "\"underline\": 1"}));
  // The height is in twentieths of a point, 14 * 20 = 280, and 700 is the weight of bold.
  EXPECT_TRUE(has_line(lines, {"\"kind\": \"font\"", "\"index\": 7", "\"name\": \"宋体\"",
                               "\"height\": 280", "\"weight\": 700", "\"colour_index\": 63"}));
  EXPECT_TRUE(has_line(lines, {"\"kind\": \"font\"", "\"index\": 8", "\"italic\": 1"}));
  // The workbook's own number formats start at 164 and follow the same order of first use: money,
  // date, yuan.
  EXPECT_TRUE(has_line(lines, {"\"kind\": \"format\"", "\"index\": 164", "\"#,##0.00\""}));
  EXPECT_TRUE(has_line(lines, {"\"kind\": \"format\"", "\"index\": 165", "\"yyyy-mm-dd\""}));
  EXPECT_TRUE(has_line(lines, {"\"kind\": \"format\"", "\"index\": 166", "元"}));
  EXPECT_TRUE(has_line(
      lines, {"\"kind\": \"xf\"", "\"index\": 17", "\"font_index\": 7", "\"hor_align\": 2"}));
  EXPECT_TRUE(has_line(lines, {"\"kind\": \"xf\"", "\"index\": 18", "\"format_key\": 164",
                               "\"border\": [1, 1, 1, 1]"}));
  // Only a background was set, so the settlement makes 62 the pattern colour of the solid pattern
  // 1.
  EXPECT_TRUE(has_line(lines, {"\"kind\": \"xf\"", "\"index\": 19", "\"format_key\": 165",
                               "\"pattern\": 1", "\"pattern_colour\": 62"}));

  // After a failure the full reader output is printed, since has_line alone tells only that no
  // line matched.
  if (HasFailure()) {
    for (const auto& line : lines) ADD_FAILURE() << line;
  }

  // The custom colours are in the palette.
  const auto palette = reader_check::run(
      "/usr/bin/python3 -c " +
      reader_check::quoted("import sys, xlrd; b = xlrd.open_workbook(sys.argv[1], "
                           "formatting_info=True); print(b.colour_map[62], b.colour_map[63])") +
      " " + reader_check::quoted(file));
  EXPECT_TRUE(palette.ok()) << palette.errors;
  // Index 62 comes first here although 63 was set first: each colour must sit in its own palette
  // entry with red, green and blue in order.
  EXPECT_EQ(palette.output, "(200, 100, 50) (18, 52, 86)\n");

  // A second, independent reader, so that an oddity which xlrd tolerates can still show up.
  const auto gnumeric = reader_check::ssconvert_check(file);
  EXPECT_TRUE(gnumeric.ok()) << gnumeric.errors;
  EXPECT_NE(gnumeric.output.find("工资收入"), std::string::npos) << gnumeric.output;
}

TEST_F(n_xls_workbook_v5_store_test, texts_of_other_code_pages_read_back) {
  // The file names the code page its texts are written in, whichever the program uses.
  struct codepage_case {
    std::uint16_t codepage;
    const char* sheet;  // UTF-8
    const char* text;   // UTF-8
  } cases[] = {{936, "收入", "工资收入"}, {950, "繁體", "帳戶餘額"}, {1252, "Café", "déjà vu"}};
  for (const auto& c : cases) {
    // The code page is part of the name, so each case has a file of its own, such as cp936.xls.
    const std::string file = path(("cp" + std::to_string(c.codepage) + ".xls").c_str());
    {
      // In force before the workbook is made and until it is gone, since the file takes its code
      // page from the program's. The inner block ends both before the readers run.
      rt::scoped_ansi_codepage cp(c.codepage);
      n_xls_workbook_v5 wb;
      use_test_sheets(wb);
      ASSERT_EQ(wb.of_create(file), 1);
      // Sheet name and cell text are given in the code page of the case, as a program running
      // under it would pass them.
      n_xls_worksheet* sheet = wb.of_addworksheet(rt::utf8_to_codepage(c.sheet, c.codepage));
      ASSERT_NE(sheet, nullptr) << c.codepage;
      sheet->of_write(0, 0, rt::utf8_to_codepage(c.text, c.codepage), nullptr);
      ASSERT_EQ(wb.of_close(), 1);
    }
    const auto lines = xlrd_lines(file);
    EXPECT_TRUE(has_line(lines, {"\"kind\": \"book\"", "\"biff_version\": 50",
                                 "\"codepage\": " + std::to_string(c.codepage)}))
        << c.codepage;
    // The readers give UTF-8 whatever the file holds, so the literals of the case are compared
    // unconverted.
    EXPECT_TRUE(has_line(lines, {"\"kind\": \"sheet\"", "\"name\": \"" + std::string(c.sheet)}))
        << c.codepage;
    EXPECT_TRUE(has_line(lines, {"\"kind\": \"cell\"", "\"value\": \"" + std::string(c.text)}))
        << c.codepage;
    const auto gnumeric = reader_check::ssconvert_check(file);
    EXPECT_TRUE(gnumeric.ok()) << gnumeric.errors;
    EXPECT_NE(gnumeric.output.find(c.text), std::string::npos) << gnumeric.output;
  }
}

TEST_F(n_xls_workbook_v5_store_test, worksheets_with_names_and_tabs_read_back) {
  const std::string file = path("sheets.xls");
  {
    n_xls_workbook_v5 wb;  // the workbook's own BIFF5 worksheets
    ASSERT_EQ(wb.of_create(file), 1);
    n_xls_worksheet* first = wb.of_addworksheet(gbk("凭证"));
    n_xls_worksheet* second = wb.of_addworksheet(gbk("汇总表"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->of_write(0, 0, gbk("科目"));
    second->of_write(4, 3, 7.0);
    // Rows 0 to 9 and columns 0 to 3. It becomes the built-in name Print_Area, and the repeated
    // rows and columns of the second sheet share one Print_Titles.
    first->of_print_area(0, 0, 9, 3);
    second->of_repeat_rows(0, 1);
    second->of_repeat_columns(0, 0);
    // Two separate settings: the active tab and the first tab shown in the tab bar. WINDOW1 has a
    // field for each, so both are set to the second sheet and checked below.
    second->of_activate();
    second->of_set_first_sheet();
    ASSERT_EQ(wb.of_close(), 1);
    // Counts from 0, so 1 is the second sheet.
    EXPECT_EQ(wb.ii_selected, 1);
  }
  const auto lines = xlrd_lines(file);
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(has_line(lines, {"\"kind\": \"book\"", "\"biff_version\": 50",
                               "\"names\": [\"Print_Area\", \"Print_Titles\"]"}))
      << lines[0];
  EXPECT_TRUE(has_line(lines, {"\"sheet\": \"凭证\"", "\"value\": \"科目\""}));
  EXPECT_TRUE(has_line(lines, {"\"sheet\": \"汇总表\"", "\"row\": 4", "\"value\": 7.0"}));
  // The second tab is active and first: WINDOW1 holds tab 1 twice.
  const std::string stream = stream_of(file);
  const auto recs = records_of(stream);
  const auto window1 =
      std::find_if(recs.begin(), recs.end(), [](const record& r) { return r.type == 0x003D; });
  ASSERT_NE(window1, recs.end());
  // Byte 10 of the data holds the active tab, byte 12 the first visible tab and byte 14 the number
  // of selected tabs, so the last 1 is a count and not a tab.
  EXPECT_EQ(rt::blob::from_string(window1->data).mid(10, 6).to_hex(), "01 00 01 00 01 00");
  const auto gnumeric = reader_check::ssconvert_check(file);
  EXPECT_TRUE(gnumeric.ok()) << gnumeric.errors;
  // gnumeric converts the active sheet.
  EXPECT_EQ(gnumeric.output, "7\n");
}

TEST_F(n_xls_workbook_v5_store_test, empty_workbook_reads_back) {
  const std::string file = path("empty.xls");
  {
    n_xls_workbook_v5 wb;
    use_test_sheets(wb);
    ASSERT_EQ(wb.of_create(file), 1);
    // No sheet is added before the close, yet a workbook needs at least one; the file must then
    // hold the sheet Sheet1, as checked below.
    ASSERT_EQ(wb.of_close(), 1);
  }
  const auto lines = xlrd_lines(file);
  EXPECT_TRUE(has_line(lines, {"\"kind\": \"sheet\"", "\"name\": \"Sheet1\""}));
  // gnumeric must open the empty sheet as well; its output is not compared because there is no
  // cell to show.
  EXPECT_TRUE(reader_check::ssconvert_check(file).ok());
}

}  // namespace

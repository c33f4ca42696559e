// One BIFF8 workbook that uses every sheet feature, read back by real readers: xlrd
// (formatting_info, no NOTE or WARNING) for values, types, XFs, merges, heights, widths,
// panes, zoom, page breaks and the print area; ssconvert's Gnumeric XML for the page
// setup, margins, header, footer and protection. Bad input leaves nothing corrupt behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "runtime/message/message_sink.h"
#include "test_support/temp_folder.h"
#include "tools/readers/reader_check.h"
#include "xls/biff8/n_xls_workbook_v97.h"
#include "xls/biff8/n_xls_worksheet_v97.h"
#include "xls/n_xls_format.h"
#include "xls/tests/sheet_test_bitmap.h"
#include "xls/tests/sheet_test_gnumeric.h"
#include "xls/tests/sheet_test_support.h"

namespace fs = std::filesystem;

namespace {

// Prints one line per fact xlrd reports about each sheet, after a "complaint" line for
// each note or warning xlrd logged (it writes both "NOTE ***" and "*** WARNING").
constexpr const char* kSummary = R"PY(
import io, sys, xlrd
log = io.StringIO()
book = xlrd.open_workbook(sys.argv[1], formatting_info=True, verbosity=1, logfile=log)
for l in log.getvalue().splitlines():
    if "***" in l and ("NOTE" in l or "WARNING" in l):
        print("complaint " + l.strip())
types = {0: "empty", 1: "text", 2: "number", 3: "date", 4: "bool", 5: "error", 6: "blank"}
for s in book.sheets():
    print("sheet %s" % s.name)
    for r in range(s.nrows):
        for c in range(s.ncols):
            cell = s.cell(r, c)
            if cell.ctype == 0:
                continue
            print("cell %d %d %s %r %d" % (r, c, types[cell.ctype], cell.value, cell.xf_index))
    for m in sorted(s.merged_cells):
        print("merge %d %d %d %d" % m)
    for r, info in sorted(s.rowinfo_map.items()):
        print("row %d %d %d" % (r, info.height, info.hidden))
    for c, info in sorted(s.colinfo_map.items()):
        print("col %d %d %d" % (c, info.width, info.hidden))
    print("frozen %d %d %d" % (s.panes_are_frozen, s.horz_split_pos, s.vert_split_pos))
    print("zoom %s" % (s.scl_mag_factor or 100))
    print("hbreaks %s" % [b[0] for b in s.horizontal_page_breaks])
    print("vbreaks %s" % [b[0] for b in s.vertical_page_breaks])
    print("gridlines %d" % s.show_grid_lines)
    print("selected %d %d" % (s.sheet_selected, s.sheet_visible))
for n in book.name_obj_list:
    print("name %s %d %s" % (n.name, n.scope, n.area2d(clipped=False)[1:] if n.result else ""))
)PY";

// Compares whole lines, so "zoom 75" is not found in a longer line that merely starts with it.
bool has(const std::vector<std::string>& lines, const std::string& line) {
  for (const auto& l : lines) {
    if (l == line) return true;
  }
  return false;
}

using sheet_test::make_bmp;

// Gives each test its own folder holding the xlrd script, the workbooks and whatever the readers
// produce. The helpers carry checks of their own, so calling one already tests something even when
// its result is not used.
class n_xls_worksheet_v97_readers_test : public ::testing::Test {
 protected:
  // The stream is a temporary and closes at the end of this statement, so the script is complete
  // on disk before a test starts Python.
  void SetUp() override { std::ofstream(dir_ / "summary.py") << kSummary; }

  std::string file(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    return sheet_test::write_file(dir_ / name, bytes);
  }

  // xlrd's facts; every complaint it makes is a failure unless it is one of `allowed`.
  std::vector<std::string> xlrd_summary(const fs::path& workbook,
                                        const std::vector<std::string>& allowed = {}) {
    // Runs the script in its own process. If xlrd raises an error, the run is not ok and its error
    // text is shown with the failure.
    const auto r = reader_check::run("/usr/bin/python3 " +
                                     reader_check::quoted((dir_ / "summary.py").string()) + " " +
                                     reader_check::quoted(workbook.string()));
    EXPECT_TRUE(r.ok()) << r.errors;
    const std::vector<std::string> lines = reader_check::lines_of(r.output);
    for (const auto& l : lines) {
      // rfind with position 0 matches only at the start of the line. Complaints stay in the
      // returned list, so a test that allows one can still count how often it came.
      if (l.rfind("complaint ", 0) == 0) {
        EXPECT_TRUE(std::find(allowed.begin(), allowed.end(), l) != allowed.end()) << l;
      }
    }
    return lines;
  }

  // Re-parses the Workbook stream: the globals up to their EOF, then each sheet from the
  // offset its BOUNDSHEET gives to the next one (or the stream's end): BOF first, EOF last,
  // every record inside its sheet. Returns the sheets' record numbers.
  std::vector<std::vector<std::uint16_t>> walk_sheets(const fs::path& workbook) {
    // The extracted stream always goes to this one name, so a later call in the same test replaces
    // it.
    const fs::path stream = dir_ / "Workbook.bin";
    const auto r = reader_check::ole_dump(workbook, "Workbook", stream);
    EXPECT_TRUE(r.ok()) << r.errors;
    return sheet_test::walk_workbook(rt::blob::from_string(reader_check::read_file(stream)), 8224);
  }

  // The workbook as Gnumeric XML; ssconvert must say nothing.
  reader_check::result gnumeric_xml(const fs::path& workbook) {
    // Any output from the converter counts as a failure, even if it reports success, because its
    // warnings show up there.
    auto r = sheet_test::gnumeric_xml(dir_, workbook);
    EXPECT_TRUE(r.converted.ok() && r.converted.output.empty() && r.converted.errors.empty())
        << r.converted.output << r.converted.errors;
    return r.xml;
  }

  // A workbook with every sheet feature; pictures only when asked for (gnumeric reads the
  // picture object record in its pre-BIFF8 form and warns about it).
  void write_all(const fs::path& path, bool pictures) {
    {
      // The inner block destroys the workbook before the helper returns, so the readers meet a
      // finished file.
      n_xls_workbook_v97 book;
      // A failed ASSERT leaves only this helper; the test that called it goes on, and its own
      // checks then fail too.
      ASSERT_EQ(book.of_create(path.string()), 1);
      auto& s = static_cast<n_xls_worksheet_v97&>(*book.of_add_worksheet(std::string("Data")));
      // XF 15 and 16 belong to the default and the link format, so the four formats made here
      // become 17 to 20 in this order. The expected cell lines contain these numbers: keep the
      // order when adding a format.
      auto bold = book.of_add_format();
      bold->of_set_bold(true);
      auto money = book.of_add_format();
      money->of_set_num_format(std::string("#,##0.00"));
      auto day = book.of_add_format();
      day->of_set_num_format(std::string("yyyy-mm-dd"));
      auto merged = book.of_add_format();
      merged->of_set_align("center");

      EXPECT_EQ(s.of_write(0, 0, std::string("Title"), bold), 1);
      EXPECT_EQ(s.of_write(1, 0, 1234.5, money), 1);
      // Reads back as date 40635, the serial day number of 2 April 2011: 1 January 2011 is 40544,
      // and 91 days follow.
      EXPECT_EQ(s.of_write(1, 1, xls_date{std::chrono::year{2011} / 4 / 2}, day), 1);
      EXPECT_EQ(s.of_write(1, 2, 7.0), 1);
      // No value, only a format: this is stored as a blank cell and must not vanish.
      EXPECT_EQ(s.of_write(1, 3, bold), 1);
      EXPECT_EQ(s.of_write(2, 0, rt::utf16le::from_units(u"\u4E2D\u6587")), 1);
      // Covers rows 3 to 4 and columns 0 to 2. xlrd gives the ends as one past the last, hence
      // "merge 3 5 0 3". The text is in the first cell; the others are blanks with the same
      // format, as the line for cell 4 2 shows.
      EXPECT_EQ(s.of_merge_write(3, 0, 4, 2, std::string("merged"), merged), 1);
      // Heights are in points and are stored in twips, 20 to a point: 15.0 becomes 300.
      EXPECT_EQ(s.of_set_row_height(0, 15.0), 1);
      EXPECT_EQ(s.of_set_row_height(1, 12.1), 1);
      EXPECT_EQ(s.of_set_row_format(1, bold), 1);  // the stored 12.1 now gives 242 twips
      // The order around the row format matters: cell 1 2 was written before it and keeps XF 15,
      // while this one is written after it without a format and takes the row's, 17.
      EXPECT_EQ(s.of_write(1, 4, 8.0), 1);
      // No height was set for this row, so it reads back with the default of 255 twips and the
      // hidden flag.
      EXPECT_EQ(s.of_set_row_hidden(6, true), 1);
      // The stored widths match (characters + 0.72) * 256, cut to a whole number: 20.0 gives 5304,
      // 2.03 gives 704 and the clamped 255 gives 65464.
      EXPECT_EQ(s.of_set_column_width(0, 20.0), 1);
      EXPECT_EQ(s.of_set_column_width(1, 2.03), 1);
      EXPECT_EQ(s.of_set_column_width(2, 300.0), 1);  // clamped to 255 characters
      EXPECT_EQ(s.of_set_column_hidden(5, true), 1);
      EXPECT_EQ(s.of_freeze_panes(1, 1, std::nullopt, std::nullopt), 1);
      EXPECT_EQ(s.of_set_zoom(75), 1);
      // Added in the wrong order on purpose of the check: the breaks must be read back sorted, as
      // [10, 20].
      EXPECT_EQ(s.of_add_h_pagebreak(20), 1);
      EXPECT_EQ(s.of_add_h_pagebreak(10), 1);
      EXPECT_EQ(s.of_add_v_pagebreak(3), 1);
      // Both corners belong to the area, rows 0 to 9 and columns 0 to 3. xlrd reports it as (0,
      // 10, 0, 4), with ends one past the last.
      EXPECT_EQ(s.of_print_area(0, 0, 9, 3), 1);
      EXPECT_EQ(s.of_repeat_rows(0, 0), 1);
      EXPECT_EQ(s.of_set_landscape(), 1);
      EXPECT_EQ(s.of_set_paper(9), 1);
      EXPECT_EQ(s.of_set_print_scale(80), 1);
      // Margins are given in inches and Gnumeric shows points, 72 to an inch: 0.5 becomes 36 and
      // 1.25 becomes 90. The second argument of header and footer below is a margin too: 0.4 gives
      // 28.8 and 0.3 gives 21.6.
      EXPECT_EQ(s.of_set_margins_lr(0.5), 1);
      EXPECT_EQ(s.of_set_margin_top(1.25), 1);
      EXPECT_EQ(s.of_set_header(std::string("&CPage header"), 0.4), 1);
      EXPECT_EQ(s.of_set_footer(std::string("&RPage footer"), 0.3), 1);
      EXPECT_EQ(s.of_center_horizontally(), 1);
      EXPECT_EQ(s.of_protect(std::string("password")), 1);
      // Both files come from make_bmp. The large one has 200 * 3 * 120 = 72000 bytes of pixels; a
      // first piece and seven CONTINUEs would hold only 8220 + 7 * 8224 = 65788, so it takes
      // eight.
      if (pictures) {
        EXPECT_EQ(s.of_insert_bitmap(8, 1, file("pic.bmp", make_bmp({})), 4, 2, 2.0, 1.5), 1);
        // A picture of 200 x 120 pixels, larger than one record: IMDATA continues.
        EXPECT_EQ(
            s.of_insert_bitmap(12, 4, file("big.bmp", make_bmp({.width = 200, .height = 120}))), 1);
      }
      auto& second = static_cast<n_xls_worksheet_v97&>(*book.of_add_worksheet(std::string("Two")));
      EXPECT_EQ(second.of_write(0, 0, std::string("second")), 1);
      // Only the second sheet hides its grid, so the summary must show both values: 1 for "Data"
      // and 0 for "Two".
      EXPECT_EQ(second.of_hide_gridlines(3), 1);
      ASSERT_EQ(book.of_close(), 1);
    }
  }

  // Must stay ahead of dir_, which is initialized from it: members are set up in the order of
  // their declaration.
  test_support::temp_folder tmp_{"worksheet_v97_readers"};
  fs::path dir_ = tmp_.path();
  // Lives as long as the test, so it collects the messages of every workbook the test makes, in
  // the order they were raised.
  rt::message_recorder messages_;
};

TEST_F(n_xls_worksheet_v97_readers_test, Biff8EveryFeatureReadsBack) {
  const fs::path path = dir_ / "all.xls";
  write_all(path, true);
  EXPECT_TRUE(messages_.messages().empty());
  const auto sheets = walk_sheets(path);
  // An assert, because sheets[0] is used next.
  ASSERT_EQ(sheets.size(), 2u);
  // Both pictures: OBJ then IMDATA; the large one (72,024 bytes) continues in 8 CONTINUEs.
  EXPECT_EQ(sheet_test::picture_records(sheets[0]), sheet_test::two_pictures(8));

  // The picture object record has the layout of the older file versions: xlrd skips each
  // one with a warning and complains about nothing else; the same workbook without
  // pictures reads without any complaint.
  const std::string obj_warning = "complaint *** WARNING Ignoring antique or corrupt OBJECT record";
  const auto lines = xlrd_summary(path, {obj_warning});
  // One warning for each of the two pictures. Without this count, a picture that was never written
  // would go unnoticed, since the allowed warning need not appear.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), obj_warning), 2);
  // The lines are looked up one at a time, so their order here is free; cell lines end with the XF
  // index.
  for (const char* expected : {
           "sheet Data",
           "cell 0 0 text 'Title' 17",
           "cell 1 0 number 1234.5 18",
           "cell 1 1 date 40635.0 19",
           "cell 1 2 number 7.0 15",  // written before the row got its format
           "cell 1 4 number 8.0 17",  // written after: the row's format
           "cell 1 3 blank '' 17",
           "cell 2 0 text '\u4e2d\u6587' 15",
           "cell 3 0 text 'merged' 20",
           "cell 4 2 blank '' 20",
           "merge 3 5 0 3",
           "row 0 300 0",
           "row 1 242 0",
           "row 6 255 1",
           "col 0 5304 0",
           "col 1 704 0",
           "col 2 65464 0",
           "col 5 2342 1",
           "frozen 1 1 1",
           "zoom 75",
           "hbreaks [10, 20]",
           "vbreaks [3]",
           "gridlines 1",
           "selected 1 1",
           "sheet Two",
           "cell 0 0 text 'second' 15",
           "gridlines 0",
           "selected 0 0",
           "name Print_Area 0 (0, 10, 0, 4)",
           "name Print_Titles 0 (0, 1, 0, 256)",
       }) {
    EXPECT_TRUE(has(lines, expected)) << expected;
  }
  // Prints all that xlrd reported once any check of this test has failed, since a missing line
  // alone does not show what was read instead.
  if (::testing::Test::HasFailure()) {
    for (const auto& l : lines) std::cerr << l << "\n";
  }

  const fs::path plain = dir_ / "no_pictures.xls";
  write_all(plain, false);
  // No complaint is allowed this time, so the helper itself proves that the warnings above come
  // from the pictures alone.
  const auto plain_lines = xlrd_summary(plain);
  for (const char* expected : {"merge 3 5 0 3", "row 1 242 0", "col 1 704 0", "frozen 1 1 1",
                               "zoom 75", "hbreaks [10, 20]", "name Print_Area 0 (0, 10, 0, 4)"}) {
    EXPECT_TRUE(has(plain_lines, expected)) << expected;
  }
  const auto xml = gnumeric_xml(plain);
  ASSERT_TRUE(xml.ok());
  // These are plain text searches in the XML and depend on how Gnumeric writes its attributes. The
  // closing quote matters: without it, Points="36 would also match 360.
  for (const char* expected : {
           "<gnm:left Points=\"36\"",
           "<gnm:right Points=\"36\"",
           "<gnm:top Points=\"90\"",
           "<gnm:header Points=\"28.8\"",
           "<gnm:footer Points=\"21.6\"",
           "<gnm:Scale type=\"percentage\" percentage=\"80\"/>",
           "<gnm:hcenter value=\"1\"/>",
           "<gnm:vcenter value=\"0\"/>",
           "<gnm:orientation>landscape</gnm:orientation>",
           "<gnm:paper>iso_a4</gnm:paper>",
           "Middle=\"Page header\"",
           "Right=\"Page footer\"",
           "Protected=\"1\"",
           "<gnm:grid value=\"0\"/>",
           "<gnm:ColInfo No=\"5\"",
       }) {
    EXPECT_NE(xml.output.find(expected), std::string::npos) << expected;
  }
  if (::testing::Test::HasFailure()) std::cerr << xml.output.substr(0, 6000);
}

// Feeds the sheet values just outside what it takes, then writes one good cell. The refused calls
// must leave no trace in the file, and the good cell must still be readable by both programs.
TEST_F(n_xls_worksheet_v97_readers_test, Biff8RefusedInputLeavesAReadableWorkbook) {
  const fs::path path = dir_ / "bad.xls";
  {
    n_xls_workbook_v97 book;
    ASSERT_EQ(book.of_create(path.string()), 1);
    auto& s = static_cast<n_xls_worksheet_v97&>(*book.of_add_worksheet(std::string("Bad")));
    // Columns end at 255 and rows at 65535. Out of range positions return -2 and raise no message,
    // while the refusals with -1 below each raise one; the list of texts further down starts with
    // the merge for that reason.
    EXPECT_EQ(s.of_write(0, 256, 1.0), -2);
    EXPECT_EQ(s.of_write(0, 300, std::string("lost")), -2);
    EXPECT_EQ(s.of_set_row_height(65536, 20.0), -2);
    EXPECT_EQ(s.of_set_column_width(256, 20.0), -2);
    EXPECT_EQ(s.of_merge_write(2, 2, 2, 2, 1.0, nullptr), -1);
    // 9 and 401 are the nearest values outside 10 to 400. The print scale has the same range.
    EXPECT_EQ(s.of_set_zoom(9), -1);
    EXPECT_EQ(s.of_set_zoom(401), -1);
    EXPECT_EQ(s.of_set_print_scale(9), -1);
    EXPECT_EQ(s.of_set_print_scale(401), -1);
    // 255 characters are already too many; the text must be shorter than that.
    EXPECT_EQ(s.of_set_header(std::string(255, 'h'), 0.4), -1);
    // Each picture departs from the default make_bmp image in one property, so each refusal has a
    // single cause.
    for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::vector<std::uint8_t>>>{
             {"truncated.bmp", make_bmp({.drop = 5})},
             {"8bit.bmp", make_bmp({.bits = 8})},
             {"rle.bmp", make_bmp({.compression = 1})},
             {"topdown.bmp", make_bmp({.height = -10})},
             {"zero.bmp", make_bmp({.width = 0})},
         }) {
      EXPECT_EQ(s.of_insert_bitmap(0, 0, file(name, bytes)), -1) << name;
    }
    // Written after all the refusals, to show that the sheet can still be used.
    EXPECT_EQ(s.of_write(0, 0, std::string("kept")), 1);
    ASSERT_EQ(book.of_close(), 1);
  }
  std::vector<std::string> texts;
  // Gathers the texts in the order of the calls: one for the merge, two each for zoom and print
  // scale, one for the header and five for the pictures, 11 in all.
  for (const auto& m : messages_.messages()) {
    EXPECT_EQ(m.title, "Error");
    texts.push_back(m.text);
  }
  // The picture messages begin with the full path of the file, so the folder has to be put in
  // front of the names.
  const std::string d = dir_.string() + "/";
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "Can't merge single cell",
                       "Zoom factor outside range: 10-400",
                       "Zoom factor outside range: 10-400",
                       "Print scale scale outside range: 10-400",
                       "Print scale scale outside range: 10-400",
                       "Header string must be less than 255 characters",
                       d + "truncated.bmp doesn't contain enough data",
                       d + "8bit.bmp isn't a 24bit true color bitmap",
                       d + "rle.bmp: compression not supported in bitmap image",
                       d + "topdown.bmp: image width and height must be positive",
                       // A zero-width image has no pixel rows: too short before anything else.
                       d + "zero.bmp doesn't contain enough data",
                   }));
  EXPECT_EQ(walk_sheets(path).size(), 1u);
  const auto lines = xlrd_summary(path);
  EXPECT_TRUE(has(lines, "cell 0 0 text 'kept' 15"));
  size_t cells = 0;
  for (const auto& l : lines) cells += l.rfind("cell ", 0) == 0;
  // Exactly one cell in the whole file: the value meant for column 256 did not turn up in some
  // other column.
  EXPECT_EQ(cells, 1u);
  // The refused zooms left the default. The script also prints 100 when xlrd has no zoom factor
  // for the sheet.
  EXPECT_TRUE(has(lines, "zoom 100"));
  const auto xml = gnumeric_xml(path);
  EXPECT_TRUE(xml.ok());
  // Likewise the print scale is still at 100 percent after the two refused values.
  EXPECT_NE(xml.output.find("percentage=\"100\""), std::string::npos);
}

TEST_F(n_xls_worksheet_v97_readers_test, SheetsWithoutCellsReadCleanly) {
  // A sheet with nothing, and one with only row and column settings: DIMENSIONS gives an
  // empty used range, which both readers take without a complaint.
  const fs::path path = dir_ / "no_cells.xls";
  {
    n_xls_workbook_v97 book;
    ASSERT_EQ(book.of_create(path.string()), 1);
    book.of_add_worksheet(std::string("Empty"));
    n_xls_worksheet* rows = book.of_add_worksheet(std::string("Settings"));
    // 20.0 points are read back as 400 twips, and the width of 5.0 below as 1464, which is 5.72 *
    // 256 without the fraction.
    EXPECT_EQ(rows->of_set_row_height(3, 20.0), 1);
    EXPECT_EQ(rows->of_set_column_width(2, 5.0), 1);
    ASSERT_EQ(book.of_close(), 1);
  }
  EXPECT_EQ(walk_sheets(path).size(), 2u);
  const auto lines = xlrd_summary(path);
  for (const char* expected : {"sheet Empty", "sheet Settings", "row 3 400 0", "col 2 1464 0"}) {
    EXPECT_TRUE(has(lines, expected)) << expected;
  }
  // Row and column settings must not create cells: no line of the summary may start with "cell ".
  for (const auto& l : lines) EXPECT_NE(l.rfind("cell ", 0), 0u) << l;
  // The result is not needed; the helper fails the test if the converter prints anything.
  gnumeric_xml(path);
  EXPECT_TRUE(messages_.messages().empty());
}

TEST_F(n_xls_worksheet_v97_readers_test, Biff8ActivatedSheetIsTheOneShown) {
  const fs::path path = dir_ / "active.xls";
  {
    n_xls_workbook_v97 book;
    ASSERT_EQ(book.of_create(path.string()), 1);
    n_xls_worksheet* first = book.of_add_worksheet(std::string("First"));
    n_xls_worksheet* second = book.of_add_worksheet(std::string("Second"));
    first->of_write(0, 0, std::string("one"));
    second->of_write(0, 0, std::string("two"));
    // Activating the second sheet must also take the selection from the first, which would
    // otherwise be the sheet shown.
    EXPECT_EQ(second->of_activate(), 1);
    ASSERT_EQ(book.of_close(), 1);
  }
  const auto lines = xlrd_summary(path);
  std::vector<std::string> flags;
  // The script prints the sheets in workbook order, so the first flag line belongs to "First" and
  // the second to "Second".
  for (const auto& l : lines) {
    if (l.rfind("selected", 0) == 0) flags.push_back(l);
  }
  EXPECT_EQ(flags, (std::vector<std::string>{"selected 0 0", "selected 1 1"}));
  const auto csv = reader_check::ssconvert_check(path);
  EXPECT_TRUE(csv.ok()) << csv.errors;
  // The CSV output holds one sheet, the active one. "two" therefore shows that a second reader
  // agrees with xlrd about which sheet that is.
  EXPECT_EQ(csv.output, "two\n");
}

}  // namespace

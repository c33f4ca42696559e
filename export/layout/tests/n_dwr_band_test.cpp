// Tests of the report band: set-up, row selection with group changes, page breaks and the
// closing pass, the n-up map, field placement, variable rows and the cells of one emission.
#include "export/layout/n_dwr_band.h"

#include <gtest/gtest.h>

#include "export/layout/n_dwr_colors.h"
#include "export/layout/n_dwr_field.h"
#include "export/layout/n_dwr_grid.h"
#include "export/n_dwr_service_parm.h"
#include "export/test_support/layout_fakes.h"
#include "export/test_support/reportcontrol_fake.h"

namespace {

// Drives a band against a fake report and a fake sheet that records cells and row heights. A test
// fills the report's replies, builds a band with make, adds objects by name, then processes rows
// and checks what was recorded. GoogleTest builds a new fixture for each test, but bands made
// within one test share the columns grid and the recorded cells. Bands receive pointers to the
// fixture's members, which outlive them because the bands are local to the tests.
class n_dwr_band_test : public ::testing::Test {
 protected:
  n_dwr_band_test() {
    colors.invo_writer = &book;
    // Six records make emissions return seven marks, the last for the closing visit.
    report.row_count = 6;
    report.describe["Report.Processing"] = "0";
  }

  // A text object at the given place (kind "text", value = its name).
  void text_object(const std::string& name, int x, int width, int y, int height) {
    report.place(name, "text", x, width, y, height);
    report.describe[name + ".text"] = name;
  }

  // Builds a band ready for of_add_field. The conversion of 1.0 leaves the row tolerance at 20
  // report units, and the y coefficient of 5.0 makes a row of 20 units 4.0 high on the sheet,
  // which the height checks below rely on.
  std::unique_ptr<n_dwr_band> make(const std::string& name, std::int16_t type,
                                   std::int16_t level = 0, std::int16_t rows_per_detail = 1) {
    auto band = std::make_unique<n_dwr_band>();
    band->id_x_coef = 32.0;
    band->id_y_coef = 5.0;
    band->id_conv = 1.0;
    band->of_register(&report, &book, &sheet, &parm, &colors, rows_per_detail);
    band->of_init(name, type, level, false, &columns);
    return band;
  }

  // Data rows written by a band over the visits 1 .. row count + 1 ("-" when not written).
  std::string emissions(n_dwr_band& band, std::int32_t newpage_row = 0) {
    std::string result;
    for (std::int32_t row = 1; row <= report.row_count + 1; ++row) {
      // The output row stays 0 for all visits, so successive emissions land on the same sheet
      // rows; callers of this helper look at the returned counts or the cell values, not at the
      // cell rows.
      const std::int32_t rows = band.of_check_process_row(row, 0, row == newpage_row);
      result += rows > 0 ? std::to_string(rows) : "-";
    }
    return result;
  }

  reportcontrol_fake report;
  fake_workbook book;
  fake_sheet sheet;
  n_dwr_service_parm parm;
  n_dwr_colors colors;
  // Column splits live here, outside the band, whereas the row grid is reached through the band
  // itself.
  n_dwr_grid columns;
};

// A band of height 0 still answers 1 for an object, so a caller does not take it for refused, but
// keeps no field and writes on none of the seven visits.
TEST_F(n_dwr_band_test, HeightZeroDisablesTheBand) {
  report.describe["report.header.height"] = "0";
  text_object("t", 0, 100, 0, 20);
  auto band = make("header", 1);
  EXPECT_FALSE(band->ib_enabled);
  EXPECT_EQ(band->of_add_field("t"), 1);
  EXPECT_EQ(band->ii_fields_count, 0);
  EXPECT_EQ(emissions(*band), "-------");
}

// No object is added, so the splits come from the band height alone. Height 40 gives two splits
// and one row; 15 is within 20 of the top, so both edges share one split and no row remains; with
// the option off there are no splits.
TEST_F(n_dwr_band_test, KeepBandHeightGivesTheBandItsRows) {
  struct Case {
    bool keep;
    std::string height;
    std::int32_t splits, rows;
  };
  const Case cases[] = {{true, "40", 2, 1}, {false, "40", 0, 0}, {true, "15", 1, 0}};
  for (const auto& c : cases) {
    // The option and the height are set before make, and a new band per case starts with an empty
    // row grid.
    parm.ib_keep_band_height = c.keep;
    report.describe["report.summary.height"] = c.height;
    auto band = make("summary", 5);
    EXPECT_EQ(band->row_grid()->of_get_split_count(), c.splits) << c.height;
    EXPECT_EQ(band->il_row_cnt, c.rows) << c.height;
  }
}

TEST_F(n_dwr_band_test, RowGridToleranceIsTwentyPixelsInReportUnits) {
  report.describe["report.header.height"] = "60";
  // Built by hand because make fixes the conversion at 1.0.
  auto band = std::make_unique<n_dwr_band>();
  band->id_y_coef = 5.0;
  band->id_conv = 0.36;  // a report in pixels where one layout unit is 0.36 pixels
  band->of_register(&report, &book, &sheet, &parm, &colors, 1);
  band->of_init("header", 1, 0, false, &columns);
  text_object("a", 0, 100, 0, 20);
  text_object("b", 0, 100, 6, 20);   // 6 < 7: same top split
  text_object("c", 0, 100, 27, 10);  // 27 - 20 = 7: a split of its own
  band->of_add_field("a");
  band->of_add_field("b");
  band->of_add_field("c");
  // 20 * 0.36 = 7.2, truncated to 7.
  EXPECT_EQ(band->row_grid()->ii_round_ratio, 7);
  EXPECT_EQ(band->field(1)->il_ysplit_ind_from, band->field(2)->il_ysplit_ind_from);
  // The bottom of "b" at 26 joins the split at 20, which keeps its position. The top of "c" at 27
  // is therefore measured from 20, not from 26, and a distance of exactly 7 is no longer within
  // tolerance.
  EXPECT_NE(band->field(2)->il_ysplit_ind_to, band->field(3)->il_ysplit_ind_from);
}

// A trailer is written on the visit after its group's last row, so the group of rows 1 to 3 shows
// at visit 4 and the last group at the closing visit 7. A page break adds a writing without
// removing the regular one: the footer with a break at 5 is written at 5 and again at 7.
TEST_F(n_dwr_band_test, RowSelectionPerBandType) {
  // One group level, groups of rows 1-3 and 4-6; every band one sheet row high.
  report.group_starts[1] = {1, 4};
  struct Case {
    std::string name;
    std::int16_t type, level;
    std::int32_t newpage_row;
    std::string written;  // per visit 1..7: "1" written (one sheet row), "-" not
  };
  const Case cases[] = {
      {"header", 1, 0, 0, "1------"},    {"header", 1, 0, 4, "1--1---"},
      {"header.1", 2, 1, 0, "1--1---"},  {"trailer.1", 4, 1, 0, "---1--1"},
      {"trailer.1", 4, 1, 3, "--11--1"},  // a page break writes it, its group stays
      {"summary", 5, 0, 0, "------1"},   {"footer", 6, 0, 0, "------1"},
      {"footer", 6, 0, 5, "----1-1"},
  };
  for (const auto& c : cases) {
    // The height must be known before make, since a band of height 0 would be disabled.
    report.describe["report." + c.name + ".height"] = "20";
    // The object is as high as the tolerance, 20, so its two edges stay apart and give exactly one
    // sheet row, the "1" in the expected text.
    text_object("o", 0, 100, 0, 20);
    auto band = make(c.name, c.type, c.level);
    ASSERT_EQ(band->of_add_field("o"), 1);
    EXPECT_EQ(emissions(*band, c.newpage_row), c.written) << c.name << " " << c.newpage_row;
  }
}

// The trailer is written one visit late, so it has to evaluate its fields for the previous record:
// visit 4 shows row 3 and visit 7 shows row 6.
TEST_F(n_dwr_band_test, GroupBandsWriteTheRightDataRow) {
  report.group_starts[1] = {1, 4};
  report.describe["report.trailer.1.height"] = "20";
  report.place("o", "compute", 0, 100, 0, 20);
  report.describe["o.coltype"] = "char(10)";
  for (int row = 1; row <= 6; ++row) {
    // The reply carries its row number, so the cell value reveals which record was evaluated.
    report.describe["evaluate(\"o\", " + std::to_string(row) + ")"] = "r" + std::to_string(row);
  }
  auto band = make("trailer.1", 4, 1);
  ASSERT_EQ(band->of_add_field("o"), 1);
  emissions(*band);
  ASSERT_EQ(sheet.cells.size(), 2u);
  EXPECT_EQ(sheet.cells[0].value, "r3");
  EXPECT_EQ(sheet.cells[1].value, "r6");
  // With no group left, the trailer's change row is one past the last record, 6 + 1, which lets
  // the closing visit write the last group.
  EXPECT_EQ(band->il_groupchangerow, 7);
}

// Group tracking must not depend on the band being enabled: the change row moves on to 4 although
// nothing is written. After the second group a header has no further change, shown by a value
// below 1, unlike the trailer, which ends at row count + 1.
TEST_F(n_dwr_band_test, DisabledGroupHeaderStillFollowsItsGroup) {
  report.group_starts[1] = {1, 4};
  report.describe["report.header.1.height"] = "0";
  auto band = make("header.1", 2, 1);
  EXPECT_EQ(band->of_check_process_row(1, 0, false), 0);
  EXPECT_EQ(band->il_groupchangerow, 4);
  EXPECT_EQ(band->of_check_process_row(4, 0, false), 0);
  EXPECT_LT(band->il_groupchangerow, 1);
}

// The result 1 means the object was dealt with, which includes skipping a hidden one, and -1 means
// it was refused. The place limit is the band height plus the tolerance: 60 + 20 = 80 is still
// accepted and 81 is not.
TEST_F(n_dwr_band_test, AddFieldDecidesByVisibilityKindAndPlace) {
  report.describe["report.header.height"] = "60";
  text_object("inside", 0, 100, 80, 10);
  text_object("below", 0, 100, 81, 10);
  text_object("hidden", 0, 100, 0, 10);
  report.describe["hidden.visible"] = "0";
  text_object("maybe", 0, 100, 0, 10);
  // A quoted reply with a tab carries an expression after the default, so visibility is settled
  // per row and the field has to be kept.
  report.describe["maybe.visible"] = "\"1\tif(a>0,1,0)\"";
  report.describe["line.type"] = "line";
  report.describe["nested.type"] = "report";
  report.describe["odd.type"] = "hotspot";  // a kind no table names
  auto band = make("header", 1);
  EXPECT_EQ(band->of_add_field("inside"), 1);
  EXPECT_EQ(band->of_add_field("below"), -1);
  EXPECT_EQ(band->of_add_field("hidden"), 1);
  EXPECT_EQ(band->of_add_field("maybe"), 1);
  EXPECT_EQ(band->of_add_field("line"), -1);
  EXPECT_EQ(band->of_add_field("nested"), -1);
  EXPECT_EQ(band->of_add_field("odd"), -1);
  // "inside" and "maybe" are the two kept; "hidden" answered 1 without becoming a field.
  EXPECT_EQ(band->ii_fields_count, 2);
  EXPECT_EQ(band->field(1)->ii_dwo_type, 3);
}

// Horizontally "a" runs from 100 to 300 and "b" from 110 to 410: 110 joins the split at 100 and
// 410 makes a third one. Vertically 5 joins 0 and 25 joins 20, so a single row remains.
TEST_F(n_dwr_band_test, NearlyAlignedEdgesShareSplits) {
  report.describe["report.header.height"] = "60";
  text_object("a", 100, 200, 0, 20);
  text_object("b", 110, 300, 5, 20);
  auto band = make("header", 1);
  band->of_add_field("a");
  band->of_add_field("b");
  EXPECT_EQ(band->field(1)->il_xsplit_ind_from, band->field(2)->il_xsplit_ind_from);
  EXPECT_EQ(band->field(1)->il_ysplit_ind_from, band->field(2)->il_ysplit_ind_from);
  EXPECT_NE(band->field(1)->il_xsplit_ind_to, band->field(2)->il_xsplit_ind_to);
  EXPECT_EQ(columns.of_get_split_count(), 3);
  EXPECT_EQ(band->il_row_cnt, 1);
}

// Covers how a column line's row value may end: at a blank, at the closing ")", or at the end of
// the text, where the reader finds no terminator and drops the line. A field without an entry gets
// row 1.
TEST_F(n_dwr_band_test, NUpMapFromTheSyntax) {
  report.describe["Report.Processing"] = "0";
  report.describe["report.detail.height"] = "20";
  // The reader looks for a line break before "column(", so the leading "release" line is what
  // makes the first column line visible to it.
  const std::string syntax =
      "release 1;\r\n"
      "column(band=detail id=1 name=amount row_in_detail=2 x=0)\r\n"
      "column(band=detail id=2 name=other x=0)\r\n"
      "column(band=detail id=3 name=closed row_in_detail=3)\r\n"
      "column(name=again row_in_detail=4 id=4)\r\n"
      "column(name=again row_in_detail=2 id=4)\r\n"
      "compute(band=detail name=computed row_in_detail=2 x=0)\r\n"
      "column(band=detail id=5 name=last row_in_detail=3";
  report.describe["Report.Syntax"] = syntax;
  const char* names[] = {"amount", "other", "closed", "again", "computed", "last"};
  for (const char* name : names) text_object(name, 0, 100, 0, 20);
  auto band = make("detail", 3, 0, 3);
  // Fields are numbered from 1 in the order they are added, so field(n) below is names[n - 1].
  for (const char* name : names) ASSERT_EQ(band->of_add_field(name), 1) << name;
  EXPECT_EQ(band->field(1)->ii_row_in_detail, 2);
  EXPECT_EQ(band->field(2)->ii_row_in_detail, 1);
  // The report's syntax closes a line right after its last attribute.
  EXPECT_EQ(band->field(3)->ii_row_in_detail, 3);
  EXPECT_EQ(band->field(4)->ii_row_in_detail, 2);  // a later line of the same name wins
  EXPECT_EQ(band->field(5)->ii_row_in_detail, 1);  // only column lines are read
  EXPECT_EQ(band->field(6)->ii_row_in_detail, 1);  // value last in the text: no entry

  // Only an n-up detail band reads the map.
  auto single = make("detail", 3, 0, 1);
  ASSERT_EQ(single->of_add_field("amount"), 1);
  EXPECT_EQ(single->field(1)->ii_row_in_detail, 1);
}

// The edges form column splits at 0, 100, 200 and 300 and row splits at 0, 20, 40 and 60, hence
// three sheet rows. Grid positions count from 1 and sheet cells from 0, so "third", which starts
// at the third split, is expected in column 2.
TEST_F(n_dwr_band_test, WritesCellsAtTheirGridPositions) {
  report.describe["report.header.height"] = "60";
  text_object("left", 0, 100, 0, 20);
  text_object("mid", 100, 100, 0, 20);
  text_object("third", 200, 100, 0, 20);
  text_object("wide", 0, 200, 20, 20);  // two columns
  text_object("flat", 300, 0, 40, 20);  // both edges on one split
  auto band = make("header", 1);
  for (const char* name : {"left", "mid", "third", "wide", "flat"}) {
    ASSERT_EQ(band->of_add_field(name), 1);
  }
  ASSERT_EQ(band->of_process_row(1, 0), 3);
  ASSERT_EQ(sheet.cells.size(), 5u);
  EXPECT_EQ(sheet.cells[2].value, "third");
  EXPECT_EQ(sheet.cells[2].r1, 0);
  EXPECT_EQ(sheet.cells[2].c1, 2);
  EXPECT_FALSE(sheet.cells[2].merged);
  // "wide" runs from sorted split 1 to 3, a merge count of 3 - 1 - 1 = 1, so it covers columns 0
  // and 1.
  EXPECT_TRUE(sheet.cells[3].merged);
  EXPECT_EQ(sheet.cells[3].r1, 1);
  EXPECT_EQ(sheet.cells[3].c1, 0);
  EXPECT_EQ(sheet.cells[3].r2, 1);
  EXPECT_EQ(sheet.cells[3].c2, 1);
  EXPECT_FALSE(sheet.cells[4].merged);  // merge count -1 counts as 0
  EXPECT_EQ(sheet.cells[4].c1, 3);
  EXPECT_EQ(sheet.cells[4].c2, 3);
  EXPECT_EQ(sheet.cells[4].r1, 2);
  // Pairs of sheet row and height: 20 report units / 5.0 = 4.0.
  const std::vector<std::pair<std::int32_t, double>> heights = {{0, 4.0}, {1, 4.0}, {2, 4.0}};
  EXPECT_EQ(sheet.heights, heights);

  // The fake sheet keeps appending, so the cells are cleared to let index 3 mean "wide" again.
  sheet.cells.clear();
  parm.ib_enable_merge_cells = false;
  band->of_process_row(1, 10);
  EXPECT_FALSE(sheet.cells[3].merged);
  // The output row is 10 and "wide" lies on the band's second row, hence 11; without merging it
  // stays in its first column.
  EXPECT_EQ(sheet.cells[3].r1, 11);
  EXPECT_EQ(sheet.cells[3].c2, 0);
}

// The cell kind follows the declared column type and the value at hand. The two character columns
// differ only in their data: one has text for record 1, the other has none and becomes a blank
// cell that still carries its format.
TEST_F(n_dwr_band_test, CellTypesFollowValueTypes) {
  report.describe["report.header.height"] = "20";
  const std::vector<std::pair<std::string, std::string>> columns_of = {
      {"n", "decimal(2)"}, {"s", "char(5)"}, {"d", "date"}, {"e", "char(5)"}};
  int x = 0;
  for (const auto& [name, type] : columns_of) {
    text_object(name, x, 100, 0, 20);
    report.describe[name + ".type"] = "column";
    report.describe[name + ".coltype"] = type;
    // Adjacent, non-overlapping places give each field a column of its own, so no merging enters
    // this test.
    x += 100;
  }
  report.describe["s.id"] = "2";
  report.describe["e.id"] = "4";
  // An unscaled value with its number of decimals: -1250 with 2 is -12.50.
  report.items[{1, "n"}] = rc_decimal{-1250, 2};
  report.items[{2, "n"}] = rc_decimal{322447, 2};
  report.data[{1, 2}] = "abc";
  report.items[{1, "d"}] =
      rc_date{std::chrono::year(2024), std::chrono::month(1), std::chrono::day(31)};
  auto band = make("header", 1);
  for (const auto& entry : columns_of) band->of_add_field(entry.first);
  band->of_process_row(1, 0);
  ASSERT_EQ(sheet.cells.size(), 4u);
  EXPECT_EQ(sheet.cells[0].kind, "number");
  EXPECT_EQ(sheet.cells[0].value, "-12.5");
  EXPECT_EQ(sheet.numbers[0], -12.5);
  EXPECT_EQ(sheet.cells[1].kind, "text");
  EXPECT_EQ(sheet.cells[2].kind, "date");
  EXPECT_EQ(sheet.cells[2].value, "2024-01-31");
  EXPECT_EQ(sheet.cells[3].kind, "blank");  // empty text: blank with the field's format
  EXPECT_EQ(sheet.cells[3].format, band->field(4)->of_get_format(1));
  EXPECT_TRUE(sheet.cells[3].format);
  band->of_process_row(2, 1);
  // The comparison is exact on purpose. Both 322447 and 100 are exact doubles, so dividing them
  // gives the double nearest to 3224.47, while multiplying by 0.01 can land on a neighbour.
  EXPECT_EQ(sheet.numbers.back(), 3224.47);  // the nearest double, not 3224.4700000000003
}

// Ten ruler texts, each 100 wide, create the column splits from 0 to 1000. A typed field 200 wide
// then covers two of those columns and has to be written as a merged range; without the rulers it
// would span a single interval.
TEST_F(n_dwr_band_test, MergedRangesKeepTheValueType) {
  report.describe["report.header.height"] = "40";
  // A ruler of one-column texts on the first row; every typed field spans two columns below.
  const std::vector<std::pair<std::string, std::string>> typed = {
      {"dt", "datetime"}, {"t", "time"}, {"num", "number"}, {"d", "date"}, {"other", "real"}};
  for (std::size_t i = 0; i < 2 * typed.size(); ++i) {
    text_object("ruler" + std::to_string(i), static_cast<int>(100 * i), 100, 0, 20);
  }
  int x = 0;
  for (const auto& [name, type] : typed) {
    text_object(name, x, 200, 20, 20);
    report.describe[name + ".type"] = name == "num" ? "compute" : "column";
    report.describe[name + ".coltype"] = type;
    x += 200;
  }
  const rc_date day{std::chrono::year(2026), std::chrono::month(11), std::chrono::day(3)};
  // The time carries a fraction of a second, and the expected text below ends at whole seconds.
  report.items[{1, "dt"}] = rc_datetime{day, rc_time::of(14, 5, 9, 250000)};
  report.items[{1, "t"}] = rc_time::of(8, 30, 15);
  // The sum is not exactly 0.3 as a double, yet the recorded value is expected to read 0.3.
  report.items[{1, "num"}] = 0.1 + 0.2;  // a computed number held as a double
  report.items[{1, "d"}] = day;
  report.items[{1, "other"}] = 1.5;  // a declared type the export does not read
  auto band = make("header", 1);
  for (std::size_t i = 0; i < 2 * typed.size(); ++i)
    band->of_add_field("ruler" + std::to_string(i));
  for (const auto& entry : typed) ASSERT_EQ(band->of_add_field(entry.first), 1);
  // Starting at sheet row 4, the rulers fill row 4 and the typed fields row 5.
  ASSERT_EQ(band->of_process_row(1, 4), 2);

  ASSERT_EQ(sheet.cells.size(), 2 * typed.size() + typed.size());
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"datetime", "2026-11-03 14:05:09"},
      {"time", "08:30:15"},
      {"number", "0.3"},
      {"date", "2026-11-03"},
      {"blank", ""}};
  for (std::size_t i = 0; i < typed.size(); ++i) {
    // Cells are recorded in field order, so the ten ruler cells come first and typed field i is at
    // 10 + i.
    const recorded_cell& cell = sheet.cells[2 * typed.size() + i];
    SCOPED_TRACE(typed[i].first);
    EXPECT_EQ(cell.kind, expected[i].first);
    EXPECT_EQ(cell.value, expected[i].second);
    EXPECT_TRUE(cell.merged);
    EXPECT_EQ(cell.r1, 5);
    EXPECT_EQ(cell.r2, 5);
    // Typed field i starts at 200 * i, two ruler columns per step: for i = 3 it covers columns 6
    // and 7.
    EXPECT_EQ(cell.c1, static_cast<int>(2 * i));
    EXPECT_EQ(cell.c2, static_cast<int>(2 * i + 1));
    // Field numbers start at 1, hence the extra 1 compared with the cell index.
    EXPECT_EQ(cell.format,
              band->field(static_cast<std::int16_t>(2 * typed.size() + i + 1))->of_get_format(1));
  }
}

// The visibility expression "v" evaluates to 0 for record 1, so "b" is a registered field that is
// skipped at writing time. The yield hook runs for "a" alone, which keeps the count at 1.
TEST_F(n_dwr_band_test, InvisibleFieldWritesNothingAndGetsNoYield) {
  report.describe["report.header.height"] = "20";
  text_object("a", 0, 100, 0, 20);
  text_object("b", 100, 100, 0, 20);
  report.describe["b.visible"] = "\"1\tv\"";
  report.describe["evaluate(\"v\", 1)"] = "0";
  auto band = make("header", 1);
  band->of_add_field("a");
  band->of_add_field("b");
  int yields = 0;
  band->ib_yield_enable = true;
  band->of_yield = [&yields] { ++yields; };
  band->of_process_row(1, 0);
  EXPECT_EQ(sheet.cells.size(), 1u);
  EXPECT_EQ(yields, 1);
}

// The hook runs after a field has been written, so raising the cancel flag in the third call
// leaves three cells and skips the last two fields. The row count is still returned, but the row
// heights, set after the fields, are not written.
TEST_F(n_dwr_band_test, CancelStopsAfterTheCurrentField) {
  report.describe["report.header.height"] = "20";
  for (int i = 0; i < 5; ++i) text_object("f" + std::to_string(i), i * 100, 100, 0, 20);
  auto band = make("header", 1);
  for (int i = 0; i < 5; ++i) band->of_add_field("f" + std::to_string(i));
  int yields = 0;
  band->ib_yield_enable = true;
  band->of_yield = [&] {
    if (++yields == 3) band->ib_cancel = true;
  };
  EXPECT_EQ(band->of_process_row(1, 0), 1);
  EXPECT_EQ(sheet.cells.size(), 3u);
  EXPECT_TRUE(sheet.heights.empty());
}

// The evaluated row height decides per record how many sheet rows the band takes. For record 1 the
// edges are 0, 20, 30 and 40: 30 joins the split at 20 and 40 makes a new one, so there are two
// rows and "low" sits on the second. The output row passed in grows by the counts returned: 0,
// then 2, then 3.
TEST_F(n_dwr_band_test, VariableRowsFollowTheRowHeight) {
  report.row_count = 3;
  report.describe["report.detail.height"] = "40";
  text_object("top", 0, 100, 0, 20);
  text_object("low", 100, 100, 30, 10);
  report.describe["evaluate(\"rowheight()\", 1)"] = "40";
  report.describe["evaluate(\"rowheight()\", 2)"] = "5";  // "low" starts below this row
  report.describe["evaluate(\"rowheight()\", 3)"] = "0";
  auto band = make("detail", 3);
  EXPECT_TRUE(band->ib_variable_band_height);
  band->of_add_field("top");
  band->of_add_field("low");
  EXPECT_EQ(band->of_check_process_row(1, 0, false), 2);
  EXPECT_EQ(sheet.cells.size(), 2u);
  EXPECT_EQ(sheet.cells[1].r1, 1);
  sheet.cells.clear();
  EXPECT_EQ(band->of_check_process_row(2, 2, false), 1);
  ASSERT_EQ(sheet.cells.size(), 1u);  // no cell of "low" on a stale row
  EXPECT_EQ(sheet.cells[0].value, "top");
  // Split indexes start at 1, so 0 marks a field without a place in this row and keeps an index
  // from the previous record from being reused.
  EXPECT_EQ(band->field(2)->il_ysplit_ind_from, 0);
  sheet.cells.clear();
  sheet.heights.clear();
  EXPECT_EQ(band->of_check_process_row(3, 3, false), 0);  // a row of no height takes no row
  EXPECT_TRUE(sheet.cells.empty());
  EXPECT_TRUE(sheet.heights.empty());
  EXPECT_EQ(band->of_check_process_row(4, 3, false), 0);  // never at the closing pass
}

// Two records share one emission, so the three records take emissions starting at 1 and 3, and the
// second has no record for the right position. The fields start at 30, more than the tolerance
// away from 0, so a stray split at 0 would show up as an extra row.
TEST_F(n_dwr_band_test, NUpPositionAfterTheLastRecordAddsNoRow) {
  report.row_count = 3;
  // The leading "x" gives the column line the line break in front of it that the reader searches
  // for.
  report.describe["Report.Syntax"] = "x\r\ncolumn(name=right row_in_detail=2)";
  text_object("left", 0, 100, 30, 40);
  text_object("right", 100, 100, 30, 40);
  for (int row = 1; row <= 3; ++row) {
    report.describe["evaluate(\"rowheight()\", " + std::to_string(row) + ")"] = "80";
  }
  auto band = make("detail", 3, 0, 2);
  band->of_add_field("left");
  band->of_add_field("right");
  ASSERT_EQ(band->field(2)->ii_row_in_detail, 2);
  EXPECT_EQ(band->of_process_row(1, 0), 1);
  ASSERT_EQ(sheet.cells.size(), 2u);
  // Record 4 does not exist: the right position writes nothing and adds no split at 0.
  sheet.cells.clear();
  sheet.heights.clear();
  EXPECT_EQ(band->of_process_row(3, 1), 1);
  ASSERT_EQ(sheet.cells.size(), 1u);
  EXPECT_EQ(sheet.cells[0].value, "left");
  EXPECT_EQ(sheet.cells[0].r1, 1);
  // One row from 30 to 70: 40 / 5.0 = 8.0, on sheet row 1.
  const std::vector<std::pair<std::int32_t, double>> heights = {{1, 8.0}};
  EXPECT_EQ(sheet.heights, heights);
  EXPECT_EQ(band->field(2)->il_ysplit_ind_from, 0);
  EXPECT_EQ(band->field(2)->il_ysplit_ind_to, 0);
}

// With processing style 1 the fields are stretched to the bottom of the row. By its own size "a"
// would end at 14, within tolerance of its top at 4, and so have no row; stretched, both fields
// end on one split at 64.
TEST_F(n_dwr_band_test, GridStyleRowsReachTheRowBottom) {
  report.row_count = 1;
  report.describe["Report.Processing"] = "1";
  text_object("a", 0, 100, 4, 10);
  text_object("b", 100, 100, 4, 30);
  report.describe["evaluate(\"rowheight()\", 1)"] = "64";
  auto band = make("detail", 3);
  band->of_add_field("a");
  band->of_add_field("b");
  band->of_process_row(1, 0);
  ASSERT_EQ(sheet.cells.size(), 2u);
  EXPECT_EQ(band->il_row_cnt, 1);
  EXPECT_EQ(band->field(1)->il_ysplit_ind_to, band->field(2)->il_ysplit_ind_to);
  // (64 - 4) / 5.0 = 12.0.
  const std::vector<std::pair<std::int32_t, double>> heights = {{0, 12.0}};
  EXPECT_EQ(sheet.heights, heights);  // from the top of the fields (4) to the row's 64
}

// Sheet rows count from 0, so 65535 is the last one accepted and 65536 the first one dropped;
// neither a cell nor a height may be written there.
TEST_F(n_dwr_band_test, CellsBeyondTheSheetAreLeftOut) {
  report.describe["report.header.height"] = "20";
  text_object("a", 0, 100, 0, 20);
  auto band = make("header", 1);
  band->of_add_field("a");
  band->of_process_row(1, 65536);
  EXPECT_TRUE(sheet.cells.empty());
  EXPECT_TRUE(sheet.heights.empty());
  band->of_process_row(1, 65535);
  EXPECT_EQ(sheet.cells.size(), 1u);
}

}  // namespace

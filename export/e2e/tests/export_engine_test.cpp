// The journal list and the detail report exported end to end: a fixture database, the real
// report engine, uf_save_dw_as_xls and the BIFF8 writer, read back with xlrd and ssconvert
// and compared cell by cell with what the engine shows.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "export/engine/reportcontrol_engine.h"
#include "export/n_dwr_service_parm.h"
#include "export/test_support/sheet_dump.h"
#include "export/uf_save_dw_as_xls.h"
#include "runtime/message/message_sink.h"
#include "runtime/report/report_control.h"
#include "test_support/temp_database.h"

namespace {

namespace fs = std::filesystem;
using export_test_support::sheet_dump;

std::string date_text(const rt::date_value& d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(d.year()),
                static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
  return buf;
}

// Journal rows in a temporary database.
class export_engine_test : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(db.open("e2e"), "");
    // Three days of cash rows, one bank row, one row outside the detail report's range.
    journal("2024-03-01", 1, "期初", "1000.00", "0", "现金");
    journal("2024-03-01", 2, "购办公用品", "0", "125.50", "现金");
    journal("2024-03-02", 1, "收货款", "2350.25", "0", "现金");
    journal("2024-03-02", 2, "差旅费", "0", "800", "现金");
    journal("2024-03-02", 3, "银行存入", "99.99", "0", "银行");
    journal("2024-03-04", 1, "备用金", "0", "12345.67", "现金");
    journal("2024-04-01", 1, "范围外", "1", "0", "现金");
    ASSERT_EQ(tr.commit(), 0) << tr.SQLErrText;
  }

  void journal(const char* date, int seq, const char* memo, const char* debit, const char* credit,
               const char* kind) {
    ASSERT_EQ(db.journal(date, seq, memo, debit, credit, kind), "");
  }

  // Loads and retrieves a definition, exports it with the default options (or `parm`).
  sheet_dump export_report(const char* name, const std::vector<rt::report_value>& args,
                           n_dwr_service_parm* parm = nullptr) {
    EXPECT_EQ(control.set_definition(name), 1) << control.last_error();
    control.SetTransObject(tr);
    EXPECT_GT(control.Retrieve(args), 0) << control.last_error();
    reportcontrol_engine report(&control);
    const fs::path file = dir / (std::string(name) + ".xls");
    const std::int16_t result = parm ? uf_save_dw_as_xls_parm(&report, file.string(), parm)
                                     : uf_save_dw_as_xls(&report, file.string());
    EXPECT_EQ(result, 1);
    for (const auto& message : messages.messages()) {
      ADD_FAILURE() << message.title << ": " << message.text;
    }
    return export_test_support::read_sheet(file);
  }

  // Loads a definition of the test's own, retrieves it (`rows` rows) and exports it with the
  // default options.
  sheet_dump export_text(const char* text, const char* name, std::int32_t rows) {
    EXPECT_EQ(control.set_definition_text(text, name), 1) << control.last_error();
    control.SetTransObject(tr);
    EXPECT_EQ(control.Retrieve(), rows) << control.last_error();
    reportcontrol_engine report(&control);
    const fs::path file = dir / (std::string(name) + ".xls");
    EXPECT_EQ(uf_save_dw_as_xls(&report, file.string()), 1);
    return export_test_support::read_sheet(file);
  }

  void check_journal_list(const sheet_dump& sheet);
  sheet_dump export_detail_report(n_dwr_service_parm* parm = nullptr);
  void check_detail_report(const sheet_dump& sheet);

  void expect_number(const sheet_dump& sheet, int row, int col,
                     const std::optional<rt::decimal>& shown) {
    const auto* cell = sheet.at(row, col);
    ASSERT_TRUE(cell) << row << "," << col;
    if (!shown) {
      EXPECT_EQ(cell->type, "blank") << row << "," << col;
      return;
    }
    EXPECT_EQ(cell->type, "number") << row << "," << col;
    // The nearest double to the decimal the engine shows.
    EXPECT_EQ(std::stod(cell->value), std::stod(shown->to_string())) << row << "," << col;
  }

  void expect_text(const sheet_dump& sheet, int row, int col, const std::string& text) {
    const auto* cell = sheet.at(row, col);
    ASSERT_TRUE(cell) << row << "," << col;
    EXPECT_EQ(cell->type, "text") << row << "," << col;
    EXPECT_EQ(cell->value, text) << row << "," << col;
  }

  int expected_biff = 80;  // the file version the exports are read back as
  test_support::temp_database db;
  const fs::path& dir = db.dir;
  rt::transaction& tr = db.tr;
  rt::report_control control;
  rt::message_recorder messages;
};

TEST_F(export_engine_test, JournalListCellForCell) {
  check_journal_list(export_report("dw_xjrjzxg", {}));
}

void export_engine_test::check_journal_list(const sheet_dump& sheet) {
  ASSERT_TRUE(sheet.read_ok) << sheet.reader_errors;
  ASSERT_TRUE(sheet.ssconvert_ok) << sheet.ssconvert_errors;
  ASSERT_EQ(control.RowCount(), 6);
  EXPECT_EQ(sheet.biff_version, expected_biff);

  // Column edges 9, 393, 1339, 1724, 2062, 2441, 2605, 2885, 3145: width = interval / 32.
  const double widths[] = {12, 29.5625, 12.03125, 10.5625, 11.84375, 5.125, 8.75, 8.125};
  for (int c = 0; c < 8; ++c) {
    ASSERT_TRUE(sheet.widths.count(c)) << c;
    EXPECT_NEAR(sheet.widths.at(c) / 256.0 - 0.72, widths[c], 1.0 / 256) << c;
  }

  // Header captions in 宋体 10 pt.
  const char* captions[] = {"日期", "摘要", "借方金额", "贷方金额", "余额", "方向", "余额"};
  for (int c = 0; c < 7; ++c) {
    expect_text(sheet, 0, c, captions[c]);
    EXPECT_EQ(sheet.at(0, c)->font, "宋体");
    EXPECT_EQ(sheet.at(0, c)->font_points, 10);
  }
  EXPECT_EQ(sheet.row_cells(0), 7);

  // Detail rows with a blue day trailer after each day: 1 2 T 3 4 T 5 T 6 T.
  int row = 1;
  for (int r = 1; r <= 6; ++r, ++row) {
    SCOPED_TRACE("data row " + std::to_string(r));
    EXPECT_EQ(sheet.row_cells(row), 8);
    const auto* day = sheet.at(row, 0);
    ASSERT_TRUE(day);
    EXPECT_EQ(day->type, "date");
    EXPECT_EQ(day->value, date_text(*control.GetItemDate(r, "日期")));
    expect_text(sheet, row, 1, *control.GetItemString(r, "摘要"));
    expect_number(sheet, row, 2, control.GetItemDecimal(r, "借方金额"));
    expect_number(sheet, row, 3, control.GetItemDecimal(r, "贷方金额"));
    expect_number(sheet, row, 4, control.GetItemDecimal(r, "compute_1"));
    EXPECT_EQ(sheet.at(row, 4)->num_format, "0.00");
    expect_text(sheet, row, 5, "借");
    EXPECT_EQ(sheet.at(row, 6)->type, "blank");  // 余额 is empty in these rows
    EXPECT_EQ(sheet.at(row, 7)->type, "number");
    EXPECT_DOUBLE_EQ(std::stod(sheet.at(row, 7)->value), *control.GetItemNumber(r, "compute_2"));
    const bool last_of_day =
        r == 6 || control.GetItemDate(r, "日期") != control.GetItemDate(r + 1, "日期");
    if (!last_of_day) continue;
    ++row;
    expect_text(sheet, row, 1, "本日合计");
    const auto* label = sheet.at(row, 1);
    ASSERT_TRUE(sheet.palette.count(label->font_colour));
    EXPECT_EQ(sheet.palette.at(label->font_colour), "0,0,255");
    expect_number(sheet, row, 2, control.GetItemDecimal(r, "compute_3"));
    expect_number(sheet, row, 3, control.GetItemDecimal(r, "compute_4"));
    expect_number(sheet, row, 4, control.GetItemDecimal(r, "compute_5"));
    EXPECT_EQ(sheet.row_cells(row), 4);
  }
  EXPECT_EQ(sheet.last_row(), row - 1);
  // The running balance of the last row, and its day total.
  EXPECT_DOUBLE_EQ(std::stod(sheet.at(7, 4)->value), 1000 - 125.5 + 2350.25 - 800 - 12345.67);
  EXPECT_DOUBLE_EQ(std::stod(sheet.at(8, 3)->value), 12345.67);

  // Row heights from the band heights: header 60 units, detail 80, trailer 72 (/ 5.1 pt).
  EXPECT_NEAR(sheet.heights.at(0) / 20.0, 60 / 5.1, 0.25);
  EXPECT_NEAR(sheet.heights.at(1) / 20.0, 80 / 5.1, 0.25);
  EXPECT_NEAR(sheet.heights.at(3) / 20.0, 72 / 5.1, 0.25);
}

TEST_F(export_engine_test, DetailReportCellForCell) { check_detail_report(export_detail_report()); }

sheet_dump export_engine_test::export_detail_report(n_dwr_service_parm* parm) {
  const rt::date_value from{std::chrono::year(2024), std::chrono::month(3), std::chrono::day(1)};
  const rt::date_value to{std::chrono::year(2024), std::chrono::month(3), std::chrono::day(31)};
  return export_report("dw_cnmx", {rt::report_value::of_date(from), rt::report_value::of_date(to)},
                       parm);
}

void export_engine_test::check_detail_report(const sheet_dump& sheet) {
  ASSERT_TRUE(sheet.read_ok) << sheet.reader_errors;
  ASSERT_TRUE(sheet.ssconvert_ok) << sheet.ssconvert_errors;
  ASSERT_EQ(control.RowCount(), 6);
  EXPECT_EQ(sheet.biff_version, expected_biff);

  const char* captions[] = {"日期",     "凭证字号", "当日序号", "账户", "摘要", "借方金额",
                            "贷方金额", "余额",     "经手人",   "方向", "编号"};
  for (int c = 0; c < 11; ++c) expect_text(sheet, 0, c, captions[c]);

  int row = 1;
  int trailers = 0;
  for (int r = 1; r <= 6; ++r, ++row) {
    SCOPED_TRACE("data row " + std::to_string(r));
    EXPECT_EQ(sheet.row_cells(row), 11);
    EXPECT_EQ(sheet.at(row, 0)->type, "date");
    EXPECT_EQ(sheet.at(row, 0)->value, date_text(*control.GetItemDate(r, "日期")));
    expect_text(sheet, row, 1, "记-1");
    EXPECT_EQ(sheet.at(row, 2)->type, "number");
    EXPECT_DOUBLE_EQ(std::stod(sheet.at(row, 2)->value), *control.GetItemNumber(r, "当日序号"));
    expect_text(sheet, row, 3, "库存现金");
    expect_text(sheet, row, 4, *control.GetItemString(r, "摘要"));
    expect_number(sheet, row, 5, control.GetItemDecimal(r, "借方金额"));
    EXPECT_EQ(sheet.at(row, 5)->num_format, "#,##0.00");
    expect_number(sheet, row, 6, control.GetItemDecimal(r, "贷方金额"));
    expect_number(sheet, row, 7, control.GetItemDecimal(r, "compute_1"));
    EXPECT_EQ(sheet.at(row, 7)->num_format, "#,##0.00");
    expect_text(sheet, row, 8, "张三");
    expect_text(sheet, row, 9, "借");
    expect_number(sheet, row, 10, control.GetItemDecimal(r, "编号"));
    const bool last_of_day =
        r == 6 || control.GetItemDate(r, "日期") != control.GetItemDate(r + 1, "日期");
    if (!last_of_day) continue;
    ++row;
    ++trailers;
    expect_text(sheet, row, 0, "本日合计:");
    EXPECT_EQ(sheet.at(row, 0)->pattern, 0);  // transparent background: no fill
    expect_number(sheet, row, 5, control.GetItemDecimal(r, "compute_2"));
    expect_number(sheet, row, 6, control.GetItemDecimal(r, "compute_3"));
    expect_number(sheet, row, 7, control.GetItemDecimal(r, "compute_4"));
  }
  EXPECT_EQ(trailers, 3);
  EXPECT_EQ(sheet.last_row(), row - 1);  // the summary band has no height
}

// A definition of the test's own, in free-form style: a title over four columns, borders, a
// transparent background, a text colour given by an expression and a summary over two
// columns, all evaluated by the engine.
const char* const kFreeForm = R"def(report(name=dw_e2e processing=0 units=0)
query(table=收入支出明细表 where="类别 = '现金'" sort="日期 A, 当日序号 A")
result(name=编号 type=decimal(0) key=yes identity=yes)
result(name=日期 type=date)
result(name=当日序号 type=long)
result(name=摘要 type=char(50))
result(name=借方金额 type=decimal(2))
result(name=贷方金额 type=decimal(2))
header(height=140)
detail(height=80)
summary(height=90)
footer(height=0)
text(name=title band=header x=9 y=8 width=1600 height=64 text=现金明细 font.face=Arial font.height=-12 font.weight=700 alignment=2)
text(name=h1 band=header x=9 y=76 width=384 height=56 text=日期 border=2)
text(name=h2 band=header x=402 y=76 width=600 height=56 text=摘要 border=2)
text(name=h3 band=header x=1010 y=76 width=300 height=56 text=借方 border=2)
text(name=h4 band=header x=1320 y=76 width=289 height=56 text=贷方 border=2)
column(name=日期 band=detail x=9 y=8 width=384 height=64 format=yyyy-mm-dd)
column(name=摘要 band=detail x=402 y=8 width=600 height=64 background.mode=1 background.color=255)
column(name=借方金额 band=detail x=1010 y=8 width=300 height=64 format=#,##0.00 color="0~tif(借方金额 > 1000, 255, 0)")
column(name=贷方金额 band=detail x=1320 y=8 width=289 height=64 format=0.00)
compute(name=total band=summary x=1010 y=8 width=599 height=64 expression="sum(借方金额 - 贷方金额 for all)" format=#,##0.00 font.face=Arial)
)def";

TEST_F(export_engine_test, FreeFormReportWithMergesFontsAndRowColours) {
  const sheet_dump sheet = export_text(kFreeForm, "dw_e2e", 6);
  ASSERT_TRUE(sheet.read_ok) << sheet.reader_errors;
  ASSERT_TRUE(sheet.ssconvert_ok) << sheet.ssconvert_errors;

  // Edges 9, 393 (402), 1002 (1010), 1310 (1320), 1609: four columns.
  const double widths[] = {12, 19.03125, 9.625, 9.34375};
  for (int c = 0; c < 4; ++c) {
    EXPECT_NEAR(sheet.widths.at(c) / 256.0 - 0.72, widths[c], 1.0 / 256) << c;
  }
  const auto has_merge = [&sheet](export_test_support::merged_range range) {
    return std::find(sheet.merges.begin(), sheet.merges.end(), range) != sheet.merges.end();
  };
  expect_text(sheet, 0, 0, "现金明细");
  EXPECT_TRUE(has_merge({0, 0, 0, 3}));
  EXPECT_EQ(sheet.at(0, 0)->font, "Arial");
  EXPECT_EQ(sheet.at(0, 0)->font_points, 12);
  EXPECT_EQ(sheet.at(0, 0)->weight, 700);
  EXPECT_EQ(sheet.at(0, 0)->h_align, 2);
  expect_text(sheet, 1, 1, "摘要");
  EXPECT_EQ(sheet.at(1, 1)->borders, "1,1,1,1");  // a border of its own: thin lines
  EXPECT_EQ(sheet.at(1, 1)->font, "宋体");

  for (int r = 1; r <= 6; ++r) {
    SCOPED_TRACE("data row " + std::to_string(r));
    const int row = r + 1;
    EXPECT_EQ(sheet.row_cells(row), 4);
    EXPECT_EQ(sheet.at(row, 0)->num_format, "yyyy-mm-dd");
    EXPECT_EQ(sheet.at(row, 1)->pattern, 0);          // transparent mode: no fill
    EXPECT_EQ(sheet.at(row, 1)->borders, "0,0,0,0");  // free form: no grid lines
    expect_number(sheet, row, 2, control.GetItemDecimal(r, "借方金额"));
    const bool large = control.GetItemDecimal(r, "借方金额")->to_double() > 1000;
    EXPECT_EQ(sheet.palette.at(sheet.at(row, 2)->font_colour), large ? "255,0,0" : "0,0,0");
    EXPECT_EQ(sheet.at(row, 3)->num_format, "0.00");
  }
  const int summary = 8;
  expect_number(sheet, summary, 2, control.GetItemDecimal(1, "total"));
  EXPECT_EQ(sheet.at(summary, 2)->font, "Arial");
  EXPECT_TRUE(has_merge({summary, summary, 2, 3}));
  EXPECT_EQ(sheet.last_row(), summary);
}

// Two records side by side in one detail band, written as the definitions are: the record
// position is the last attribute of its line. The fields start lower than the tolerance, so
// a field without a record would add a blank row at the band's top.
const char* const kTwoUp = R"def(report(name=dw_e2e_2up processing=0 units=0 rows_per_detail=2)
query(table=收入支出明细表 where="类别 = '现金' and 日期 <= '2024-03-31'" sort="日期 A, 当日序号 A")
result(name=编号 type=decimal(0) key=yes identity=yes)
result(name=日期 type=date)
result(name=当日序号 type=long)
result(name=摘要 type=char(50))
header(height=0)
detail(height=80)
summary(height=0)
footer(height=0)
column(name=编号 band=detail x=9 y=30 width=384 height=64 row_in_detail=1)
column(name=摘要 band=detail x=402 y=30 width=600 height=64 row_in_detail=2)
)def";

TEST_F(export_engine_test, TwoUpDetailShowsTheNextRecordInItsSecondPosition) {
  const sheet_dump sheet = export_text(kTwoUp, "dw_e2e_2up", 5);
  ASSERT_TRUE(sheet.read_ok) << sheet.reader_errors;
  ASSERT_TRUE(sheet.ssconvert_ok) << sheet.ssconvert_errors;
  // Records 1 2, 3 4, 5 -: one sheet row per pair; the position after the last record is empty.
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE("sheet row " + std::to_string(row));
    const int first = 2 * row + 1;
    expect_number(sheet, row, 0, control.GetItemDecimal(first, "编号"));
    if (first + 1 <= 5) {
      expect_text(sheet, row, 1, *control.GetItemString(first + 1, "摘要"));
    } else {
      EXPECT_EQ(sheet.at(row, 1), nullptr);
    }
  }
  EXPECT_EQ(sheet.last_row(), 2);
  // One sheet row per emission, 64 units high, the last one included.
  ASSERT_EQ(sheet.heights.size(), 3u);
  for (const auto& [row, twips] : sheet.heights) EXPECT_NEAR(twips / 20.0, 64 / 5.1, 0.25) << row;
}

TEST_F(export_engine_test, SameExportsThroughTheOlderFileVersion) {
  n_dwr_service_parm parm;
  parm.is_version = "5";
  expected_biff = 50;
  {
    SCOPED_TRACE("journal list");
    check_journal_list(export_report("dw_xjrjzxg", {}, &parm));
  }
  {
    SCOPED_TRACE("detail report");
    check_detail_report(export_detail_report(&parm));
  }
}

}  // namespace

// The export options other than the defaults, end to end: the journal list and the detail
// report exported through the real report engine with bands switched off, merging off, grid
// lines hidden, band heights kept, another sheet name and the older file version, each read
// back with xlrd and ssconvert and compared with the rows and cells those options produce.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "export/engine/reportcontrol_engine.h"
#include "export/n_dwr_service_parm.h"
#include "export/test_support/sheet_dump.h"
#include "export/uf_save_dw_as_xls.h"
#include "runtime/message/message_sink.h"
#include "runtime/report/report_control.h"
#include "runtime/text/codepage.h"
#include "test_support/temp_database.h"

namespace {

namespace fs = std::filesystem;
using export_test_support::sheet_dump;

// What one report of the application looks like in the sheet.
struct report_shape {
  const char* name;
  bool with_range;        // retrieved with a date range
  int trailer_label_col;  // where the day trailer's label stands
  const char* trailer_label;
  int detail_cells;   // cells of a detail row
  int header_height;  // band heights in report units
  int detail_height;
  int trailer_height;
};

const report_shape kJournalList{"dw_xjrjzxg", false, 1, "本日合计", 8, 76, 88, 100};
const report_shape kDetailReport{"dw_cnmx", true, 0, "本日合计:", 11, 76, 88, 80};

// A sheet row's height in report units (5.1 to the point in these reports).
double units(int twips) { return twips / 20.0 * 5.1; }

class export_options_test : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(db.open("opt"), "");
    // Days of 2, 2 and 1 cash rows: three day groups.
    const char* rows[][4] = {{"2024-03-01", "期初", "1000.00", "0"},
                             {"2024-03-01", "购办公用品", "0", "125.50"},
                             {"2024-03-02", "收货款", "2350.25", "0"},
                             {"2024-03-02", "差旅费", "0", "800"},
                             {"2024-03-04", "备用金", "0", "12345.67"}};
    for (int i = 0; i < 5; ++i) {
      const int seq = i == 1 || i == 3 ? 2 : 1;
      ASSERT_EQ(db.journal(rows[i][0], seq, rows[i][1], rows[i][2], rows[i][3], "现金"), "");
    }
    ASSERT_EQ(tr.commit(), 0) << tr.SQLErrText;
  }

  // Loads a definition of the test's own, retrieves its five rows and exports it with
  // `parm`; the workbook must export and read back cleanly.
  sheet_dump export_text(const std::string& text, const char* name,
                         const n_dwr_service_parm& options) {
    n_dwr_service_parm parm = options;
    EXPECT_EQ(control.set_definition_text(text, name), 1) << control.last_error();
    control.SetTransObject(tr);
    EXPECT_EQ(control.Retrieve(), 5) << control.last_error();
    reportcontrol_engine report(&control);
    const fs::path file = dir / (std::string(name) + ".xls");
    EXPECT_EQ(uf_save_dw_as_xls_parm(&report, file.string(), &parm), 1);
    sheet_dump sheet = export_test_support::read_sheet(file);
    EXPECT_TRUE(sheet.read_ok) << sheet.reader_errors;
    EXPECT_TRUE(sheet.ssconvert_ok) << sheet.ssconvert_errors;
    return sheet;
  }

  // Retrieves the report and exports it with `parm`; the export's result goes to `result`.
  fs::path export_report(const report_shape& shape, n_dwr_service_parm& parm,
                         std::int16_t& result) {
    EXPECT_EQ(control.set_definition(shape.name), 1) << control.last_error();
    control.SetTransObject(tr);
    std::vector<rt::report_value> args;
    if (shape.with_range) {
      args.push_back(rt::report_value::of_date(
          {std::chrono::year(2024), std::chrono::month(3), std::chrono::day(1)}));
      args.push_back(rt::report_value::of_date(
          {std::chrono::year(2024), std::chrono::month(3), std::chrono::day(31)}));
    }
    EXPECT_EQ(control.Retrieve(args), 5) << control.last_error();
    reportcontrol_engine report(&control);
    const fs::path file = dir / (std::string(shape.name) + ".xls");
    result = uf_save_dw_as_xls_parm(&report, file.string(), &parm);
    return file;
  }

  sheet_dump export_clean(const report_shape& shape, n_dwr_service_parm& parm) {
    std::int16_t result = 0;
    const fs::path file = export_report(shape, parm, result);
    EXPECT_EQ(result, 1);
    for (const auto& message : messages.messages()) {
      ADD_FAILURE() << message.title << ": " << message.text;
    }
    sheet_dump sheet = export_test_support::read_sheet(file);
    EXPECT_TRUE(sheet.read_ok) << sheet.reader_errors;
    EXPECT_TRUE(sheet.ssconvert_ok) << sheet.ssconvert_errors;
    return sheet;
  }

  void expect_amount(const sheet_dump& sheet, int row, int col,
                     const std::optional<rt::decimal>& shown) {
    const auto* cell = sheet.at(row, col);
    ASSERT_TRUE(cell) << row << "," << col;
    ASSERT_TRUE(shown);
    EXPECT_EQ(cell->type, "number") << row << "," << col;
    EXPECT_EQ(std::stod(cell->value), std::stod(shown->to_string())) << row << "," << col;
  }

  test_support::temp_database db;
  const fs::path& dir = db.dir;
  rt::transaction& tr = db.tr;
  rt::report_control control;
  rt::message_recorder messages;
};

// A band's sheet row: its full height when heights are kept, else only the stretch its
// fields cover, which lies 8 or more units inside the band.
void check_height(const sheet_dump& sheet, int row, int band_height,
                  const n_dwr_service_parm& parm) {
  ASSERT_TRUE(sheet.heights.count(row)) << row;
  if (parm.ib_keep_band_height) {
    EXPECT_NEAR(units(sheet.heights.at(row)), band_height, 1.3) << row;
  } else {
    EXPECT_LT(units(sheet.heights.at(row)), band_height - 6) << row;
  }
}

// The rows the options leave, in sheet order: the caption row, and per data row its detail
// row and, after the last row of a day, the day trailer.
void check_rows(const sheet_dump& sheet, const report_shape& shape,
                const n_dwr_service_parm& parm) {
  int row = 0;
  if (parm.ib_header) {
    const auto* caption = sheet.at(row, 0);
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->value, "日期");
    check_height(sheet, row, shape.header_height, parm);
    ++row;
  }
  const char* days[] = {"2024-03-01", "2024-03-01", "2024-03-02", "2024-03-02", "2024-03-04"};
  for (int r = 0; r < 5; ++r) {
    SCOPED_TRACE("data row " + std::to_string(r + 1));
    if (parm.ib_detail) {
      EXPECT_EQ(sheet.row_cells(row), shape.detail_cells) << row;
      const auto* day = sheet.at(row, 0);
      ASSERT_TRUE(day) << row;
      EXPECT_EQ(day->type, "date");
      EXPECT_EQ(day->value, days[r]);
      check_height(sheet, row, shape.detail_height, parm);
      ++row;
    }
    const bool last_of_day = r == 4 || std::string(days[r]) != days[r + 1];
    if (parm.ib_group_trailer && last_of_day) {
      const auto* label = sheet.at(row, shape.trailer_label_col);
      ASSERT_TRUE(label) << row;
      EXPECT_EQ(label->value, shape.trailer_label) << row;
      check_height(sheet, row, shape.trailer_height, parm);
      ++row;
    }
  }
  // Summary and footer have no height in these reports: nothing follows.
  EXPECT_EQ(sheet.last_row(), row - 1);
  EXPECT_EQ(sheet.heights.size(), static_cast<std::size_t>(row));
}

struct option_case {
  const char* name;
  std::function<void(n_dwr_service_parm&)> set;
};

const option_case kOptionCases[] = {
    {"defaults", [](n_dwr_service_parm&) {}},
    {"no header", [](n_dwr_service_parm& p) { p.ib_header = false; }},
    {"no group header", [](n_dwr_service_parm& p) { p.ib_group_header = false; }},
    {"no detail", [](n_dwr_service_parm& p) { p.ib_detail = false; }},
    {"no group trailer", [](n_dwr_service_parm& p) { p.ib_group_trailer = false; }},
    {"no summary", [](n_dwr_service_parm& p) { p.ib_summary = false; }},
    {"no footer", [](n_dwr_service_parm& p) { p.ib_footer = false; }},
    {"no foreground or background",
     [](n_dwr_service_parm& p) {
       p.ib_foreground = false;
       p.ib_background = false;
     }},
    {"no merging", [](n_dwr_service_parm& p) { p.ib_enable_merge_cells = false; }},
    {"band heights kept", [](n_dwr_service_parm& p) { p.ib_keep_band_height = true; }},
    {"grid hidden", [](n_dwr_service_parm& p) { p.ib_hide_grid = true; }},
    {"no progress window", [](n_dwr_service_parm& p) { p.ib_show_progress = false; }},
    {"older version, trailers off, heights kept",
     [](n_dwr_service_parm& p) {
       p.is_version = "5";
       p.ib_group_trailer = false;
       p.ib_keep_band_height = true;
     }},
    {"older version, header off, grid hidden",
     [](n_dwr_service_parm& p) {
       p.is_version = "5";
       p.ib_header = false;
       p.ib_hide_grid = true;
     }},
};

TEST_F(export_options_test, EachOptionGivesItsRowsAndSheetSettings) {
  for (const report_shape* shape : {&kJournalList, &kDetailReport}) {
    for (const auto& option : kOptionCases) {
      SCOPED_TRACE(std::string(shape->name) + ": " + option.name);
      n_dwr_service_parm parm;
      option.set(parm);
      const sheet_dump sheet = export_clean(*shape, parm);
      if (HasFailure()) return;
      EXPECT_EQ(sheet.biff_version, parm.is_version == "97" ? 80 : 50);
      EXPECT_EQ(sheet.sheet_name, "Sheet1");
      check_rows(sheet, *shape, parm);
      // Each field of these reports covers one column and one row: no merged range.
      EXPECT_TRUE(sheet.merges.empty());
      // Hidden grid lines: not printed (GRIDSET says so) and not shown (WINDOW2 bit 1); the
      // one sheet is selected.
      EXPECT_EQ(sheet.print_gridlines, parm.ib_hide_grid ? 0 : 1);
      EXPECT_EQ(sheet.gridset, parm.ib_hide_grid ? 1 : 0);
      EXPECT_EQ(sheet.window2_options, parm.ib_hide_grid ? 0x06B4 : 0x06B6);
    }
  }
}

std::string repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

TEST_F(export_options_test, SheetNamesTheWorkbookAccepts) {
  struct name_case {
    const char* version;
    std::string name;   // UTF-8
    std::string shown;  // as the reader shows it
  };
  const name_case cases[] = {
      {"97", "现金日记账", "现金日记账"},
      {"5", "现金日记账", "现金日记账"},
      {"97", repeat("账", 31), repeat("账", 31)},             // 31 characters
      {"5", repeat("账", 15) + "x", repeat("账", 15) + "x"},  // 31 code-page bytes
      {"97", std::string(31, 'x'), std::string(31, 'x')},
      {"97", "", "Sheet1"},
      {"5", "", "Sheet1"},
      {"97", "   ", "Sheet1"},
      {"5", "   ", "Sheet1"},
      // Second code-page byte 0x5C, which is no '\\'.
      {"97", "誠信", "誠信"},
      {"5", "誠信", "誠信"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " " + c.name);
    messages.clear();
    n_dwr_service_parm parm;
    parm.is_version = c.version;
    parm.is_sheet_name = rt::utf8_to_codepage(c.name, 936);
    const sheet_dump sheet = export_clean(kJournalList, parm);
    EXPECT_EQ(sheet.sheet_name, c.shown);
    check_rows(sheet, kJournalList, parm);
  }
}

TEST_F(export_options_test, RefusedSheetNameFailsAndLeavesNoFile) {
  const std::string refused[] = {"现金:日记", "a?b", "年/月", "a*", "a\\b", std::string(32, 'x')};
  for (const char* version : {"97", "5"}) {
    std::vector<std::string> names(std::begin(refused), std::end(refused));
    // 32 characters; in the older version already 16 characters of two bytes each.
    names.push_back(version == std::string("97") ? repeat("账", 32) : repeat("账", 16));
    for (const auto& name : names) {
      SCOPED_TRACE(std::string(version) + " " + name);
      messages.clear();
      n_dwr_service_parm parm;
      parm.is_version = version;
      parm.is_sheet_name = rt::utf8_to_codepage(name, 936);
      std::int16_t result = 0;
      fs::remove(dir / "dw_cnmx.xls");
      const fs::path file = export_report(kDetailReport, parm, result);
      EXPECT_EQ(result, -1);
      EXPECT_FALSE(fs::exists(file));
      EXPECT_EQ(messages.messages().size(), 1u);  // the writer's message, once
      for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string left = entry.path().filename().string();
        EXPECT_TRUE(left.starts_with("wlbj.db") || left == "odbc.ini") << left << " was left";
      }
    }
  }
}

// The cash rows in date order, with the result columns the definitions below show.
const std::string kCashRows =
    R"def(query(table=收入支出明细表 where="类别 = '现金'" sort="日期 A, 当日序号 A")
result(name=编号 type=decimal(0) key=yes identity=yes)
result(name=日期 type=date)
result(name=当日序号 type=long)
result(name=摘要 type=char(50))
result(name=借方金额 type=decimal(2))
result(name=贷方金额 type=decimal(2))
result(name=结算号 type=char(50))
)def";

// Merging off on a report of the test's own whose title covers four columns and whose total
// covers two: each is one cell at its first column, the others stay empty.
const std::string kMerged = std::string("report(name=dw_opt_merge processing=0 units=0)\n") +
                            kCashRows + R"def(header(height=140)
detail(height=80)
summary(height=90)
footer(height=0)
text(name=title band=header x=9 y=8 width=1600 height=64 text=现金明细 alignment=2)
text(name=h1 band=header x=9 y=76 width=384 height=56 text=日期)
text(name=h2 band=header x=402 y=76 width=600 height=56 text=摘要)
text(name=h3 band=header x=1010 y=76 width=300 height=56 text=借方)
text(name=h4 band=header x=1320 y=76 width=289 height=56 text=贷方)
column(name=日期 band=detail x=9 y=8 width=384 height=64 format=yyyy-mm-dd)
column(name=摘要 band=detail x=402 y=8 width=600 height=64)
column(name=借方金额 band=detail x=1010 y=8 width=300 height=64 format=#,##0.00)
column(name=贷方金额 band=detail x=1320 y=8 width=289 height=64 format=0.00)
compute(name=total band=summary x=1010 y=8 width=599 height=64 expression="sum(借方金额 - 贷方金额 for all)" format=#,##0.00)
)def";

TEST_F(export_options_test, MergingOffWritesOneCellPerObject) {
  for (const bool merge : {true, false}) {
    SCOPED_TRACE(merge ? "merging" : "no merging");
    n_dwr_service_parm parm;
    parm.ib_enable_merge_cells = merge;
    const sheet_dump sheet = export_text(kMerged, "dw_opt_merge", parm);
    if (HasFailure()) return;
    EXPECT_EQ(sheet.at(0, 0)->value, "现金明细");
    EXPECT_EQ(sheet.at(7, 2)->type, "number");
    EXPECT_DOUBLE_EQ(std::stod(sheet.at(7, 2)->value), 1000 - 125.5 + 2350.25 - 800 - 12345.67);
    if (merge) {
      EXPECT_EQ(sheet.merges,
                (std::vector<export_test_support::merged_range>{{0, 0, 0, 3}, {7, 7, 2, 3}}));
      // A merged range is filled with blanks carrying its format.
      EXPECT_EQ(sheet.row_cells(0), 4);
    } else {
      EXPECT_TRUE(sheet.merges.empty());
      EXPECT_EQ(sheet.row_cells(0), 1);
      EXPECT_EQ(sheet.row_cells(7), 1);
    }
    EXPECT_EQ(sheet.row_cells(1), 4);
    EXPECT_EQ(sheet.last_row(), 7);
  }
}

// Every band with a height of its own and one text in its first column, plus one object on
// each layer beside the title.
const std::string kAllBands = std::string("report(name=dw_opt_bands processing=0 units=0)\n") +
                              kCashRows + R"def(header(height=80)
detail(height=80)
summary(height=80)
footer(height=80)
group(level=1 header.height=80 trailer.height=80 by=(日期))
text(name=title band=header x=9 y=8 width=384 height=64 text=标题)
text(name=front band=foreground x=402 y=8 width=600 height=64 text=前景)
text(name=back band=background x=1010 y=8 width=300 height=64 text=背景)
text(name=gh band=header.1 x=9 y=8 width=384 height=64 text=组头)
column(name=摘要 band=detail x=9 y=8 width=384 height=64)
text(name=gt band=trailer.1 x=9 y=8 width=384 height=64 text=组尾)
text(name=sum band=summary x=9 y=8 width=384 height=64 text=合计)
text(name=foot band=footer x=9 y=8 width=384 height=64 text=页脚)
)def";

// The first cell of each sheet row that the options leave of kAllBands. The closing pass
// writes the last trailer, then the footer, then the summary. With a new page at each day the
// footer closes and the header opens every page; the page test looks at the group header
// bands, so without them there is no page.
std::vector<std::string> band_rows(const n_dwr_service_parm& parm, bool paged) {
  std::vector<std::string> expected;
  const auto add = [&expected](bool on, const char* text) {
    if (on) expected.push_back(text);
  };
  const bool pages = paged && parm.ib_group_header;
  add(parm.ib_header, "标题");
  const char* memos[] = {"期初", "购办公用品", "收货款", "差旅费", "备用金"};
  for (int r = 0; r < 5; ++r) {
    const bool change = r == 2 || r == 4;
    add(parm.ib_group_trailer && change, "组尾");
    add(parm.ib_footer && pages && change, "页脚");
    add(parm.ib_header && pages && change, "标题");
    add(parm.ib_group_header && (r == 0 || change), "组头");
    add(parm.ib_detail, memos[r]);
  }
  add(parm.ib_group_trailer, "组尾");
  add(parm.ib_footer, "页脚");
  add(parm.ib_summary, "合计");
  return expected;
}

TEST_F(export_options_test, EachBandSwitchedOffLeavesTheOthersInOrder) {
  std::string paged_definition = kAllBands;
  const std::string by = "by=(日期))";
  paged_definition.replace(paged_definition.find(by), by.size(), "by=(日期) newpage=yes)");
  for (const bool paged : {false, true}) {
    for (const auto& option : kOptionCases) {
      SCOPED_TRACE(std::string(option.name) + (paged ? ", new page each day" : ""));
      n_dwr_service_parm parm;
      option.set(parm);
      const sheet_dump sheet =
          export_text(paged ? paged_definition : kAllBands, "dw_opt_bands", parm);
      if (HasFailure()) return;
      const std::vector<std::string> expected = band_rows(parm, paged);
      ASSERT_EQ(sheet.last_row(), static_cast<int>(expected.size()) - 1);
      for (std::size_t row = 0; row < expected.size(); ++row) {
        const auto* cell = sheet.at(static_cast<int>(row), 0);
        ASSERT_TRUE(cell) << row;
        EXPECT_EQ(cell->value, expected[row]) << row;
        // The title's row also holds the layers' objects, on every page.
        const bool title = expected[row] == "标题";
        EXPECT_EQ(sheet.row_cells(static_cast<int>(row)),
                  title ? 1 + (parm.ib_foreground ? 1 : 0) + (parm.ib_background ? 1 : 0) : 1)
            << row;
        ASSERT_TRUE(sheet.heights.count(static_cast<int>(row))) << row;
        EXPECT_NEAR(units(sheet.heights.at(static_cast<int>(row))),
                    parm.ib_keep_band_height ? 80 : 64, 1.3)
            << row;
      }
      if (parm.ib_header) {
        if (parm.ib_foreground) {
          EXPECT_EQ(sheet.at(0, 1)->value, "前景");
        }
        if (parm.ib_background) {
          EXPECT_EQ(sheet.at(0, 2)->value, "背景");
        }
      }
      EXPECT_EQ(sheet.window2_options, parm.ib_hide_grid ? 0x06B4 : 0x06B6);
    }
  }
}

TEST_F(export_options_test, ForegroundAndBackgroundEachOffAlone) {
  for (const bool front : {true, false}) {
    for (const bool header : {true, false}) {
      SCOPED_TRACE(std::string(front ? "foreground off" : "background off") +
                   (header ? "" : ", header off"));
      n_dwr_service_parm parm;
      (front ? parm.ib_foreground : parm.ib_background) = false;
      parm.ib_header = header;
      const sheet_dump sheet = export_text(kAllBands, "dw_opt_bands", parm);
      if (HasFailure()) return;
      // Without a header band the layers' objects have nowhere to go.
      EXPECT_EQ(sheet.row_cells(0), header ? 2 : 1);
      EXPECT_EQ(sheet.at(0, 0)->value, header ? "标题" : "组头");
      if (header) {
        EXPECT_EQ(sheet.at(0, front ? 2 : 1)->value, front ? "背景" : "前景");
      }
    }
  }
}

TEST_F(export_options_test, NullVersionWritesTheOlderFile) {
  n_dwr_service_parm parm;
  parm.is_version = std::nullopt;
  const sheet_dump sheet = export_clean(kDetailReport, parm);
  EXPECT_EQ(sheet.biff_version, 50);
  check_rows(sheet, kDetailReport, parm);
}

// Fields well inside their bands: a kept band height adds a sheet row above and below them.
const std::string kInset = std::string("report(name=dw_opt_inset processing=0 units=0)\n") +
                           kCashRows + R"def(header(height=100)
detail(height=120)
summary(height=0)
footer(height=0)
text(name=title band=header x=9 y=40 width=384 height=30 text=标题)
column(name=摘要 band=detail x=9 y=50 width=384 height=40)
)def";

TEST_F(export_options_test, KeptBandHeightAddsTheBandsMarginsAsRows) {
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "kept" : "not kept");
    n_dwr_service_parm parm;
    parm.ib_keep_band_height = keep;
    const sheet_dump sheet = export_text(kInset, "dw_opt_inset", parm);
    if (HasFailure()) return;
    // Kept: header rows of 40, 30 and 30 units, detail rows of 50, 40 and 30 per record.
    const std::vector<int> header = keep ? std::vector<int>{40, 30, 30} : std::vector<int>{30};
    const std::vector<int> detail = keep ? std::vector<int>{50, 40, 30} : std::vector<int>{40};
    const int text_row = keep ? 1 : 0;
    std::vector<int> heights = header;
    for (int r = 0; r < 5; ++r) heights.insert(heights.end(), detail.begin(), detail.end());
    ASSERT_EQ(sheet.heights.size(), heights.size());
    for (std::size_t row = 0; row < heights.size(); ++row) {
      EXPECT_NEAR(units(sheet.heights.at(static_cast<int>(row))), heights[row], 1.3) << row;
    }
    EXPECT_EQ(sheet.at(text_row, 0)->value, "标题");
    const char* memos[] = {"期初", "购办公用品", "收货款", "差旅费", "备用金"};
    for (int r = 0; r < 5; ++r) {
      const int row = static_cast<int>(header.size() + r * detail.size()) + text_row;
      ASSERT_TRUE(sheet.at(row, 0)) << row;
      EXPECT_EQ(sheet.at(row, 0)->value, memos[r]) << row;
      EXPECT_EQ(sheet.row_cells(row), 1);
    }
    EXPECT_EQ(sheet.cells.size(), 6u);
  }
}

// A memo two rows high beside two amounts stacked in the detail, and an empty column over
// two columns in the summary.
const std::string kTall = std::string("report(name=dw_opt_tall processing=0 units=0)\n") +
                          kCashRows + R"def(header(height=0)
detail(height=150)
summary(height=80)
footer(height=0)
column(name=摘要 band=detail x=9 y=8 width=384 height=136)
column(name=借方金额 band=detail x=402 y=8 width=300 height=64)
column(name=贷方金额 band=detail x=402 y=80 width=300 height=64)
column(name=结算号 band=summary x=9 y=8 width=693 height=64)
)def";

TEST_F(export_options_test, MergingOffWritesTallAndEmptyObjectsAsOneCell) {
  for (const bool merge : {true, false}) {
    SCOPED_TRACE(merge ? "merging" : "no merging");
    n_dwr_service_parm parm;
    parm.ib_enable_merge_cells = merge;
    const sheet_dump sheet = export_text(kTall, "dw_opt_tall", parm);
    if (HasFailure()) return;
    std::vector<export_test_support::merged_range> merges;
    const char* memos[] = {"期初", "购办公用品", "收货款", "差旅费", "备用金"};
    for (int r = 0; r < 5; ++r) {
      const int row = 2 * r;
      EXPECT_EQ(sheet.at(row, 0)->value, memos[r]) << row;
      expect_amount(sheet, row, 1, control.GetItemDecimal(r + 1, "借方金额"));
      expect_amount(sheet, row + 1, 1, control.GetItemDecimal(r + 1, "贷方金额"));
      // The memo's second row: the merged range's blank, or nothing.
      if (merge) {
        ASSERT_TRUE(sheet.at(row + 1, 0)) << row;
        EXPECT_EQ(sheet.at(row + 1, 0)->type, "blank");
        merges.push_back({row, row + 1, 0, 0});
      } else {
        EXPECT_EQ(sheet.at(row + 1, 0), nullptr) << row;
      }
      // Splits 8, 72 (the lower amount's top 80 falls onto it) and 144.
      EXPECT_NEAR(units(sheet.heights.at(row)), 64, 1.3);
      EXPECT_NEAR(units(sheet.heights.at(row + 1)), 72, 1.3);
    }
    // The empty summary column: a blank range, or one blank cell.
    ASSERT_TRUE(sheet.at(10, 0));
    EXPECT_EQ(sheet.at(10, 0)->type, "blank");
    EXPECT_EQ(sheet.row_cells(10), merge ? 2 : 1);
    if (merge) merges.push_back({10, 10, 0, 1});
    EXPECT_EQ(sheet.merges, merges);
    EXPECT_EQ(sheet.last_row(), 10);
  }
}

}  // namespace

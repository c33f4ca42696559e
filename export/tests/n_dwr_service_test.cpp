// The export driver and its entry points on the fake report: refusals and their order,
// the band set built from the options, the visited rows and the progress they report, the
// progress window on every way out, cancel, failing writes, the sheet's row limit, and
// the writer asked for the whole file, which replaces the target only on success.
#include "export/n_dwr_service.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "export/layout/n_dwr_band.h"
#include "export/n_dwr_service_parm.h"
#include "export/test_support/export_fakes.h"
#include "export/test_support/reportcontrol_fake.h"
#include "export/test_support/text_grid_report.h"
#include "export/uf_save_dw_as_xls.h"
#include "runtime/message/message_sink.h"
#include "test_support/temp_folder.h"
#include "tools/readers/reader_check.h"
#include "xls/biff8/n_xls_workbook_v97.h"

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class n_dwr_service_test : public ::testing::Test {
 protected:
  n_dwr_service_test() {
    target = (folder / "out.xls").string();
    fill_text_grid(report, 5, {{"title", "header", "title"}});
  }

  void rows(std::int32_t count, std::int32_t height = 20) { set_grid_rows(report, count, height); }

  // A text object showing its name, listed after the objects before it.
  void text_object(const std::string& name, const std::string& band, int x, int width, int y,
                   int height) {
    std::optional<std::string>& listed = report.describe["Report.Objects"];
    listed = (listed && !listed->empty() ? *listed + "\t" : std::string()) + name;
    report.describe[name + ".band"] = band;
    report.place(name, "text", x, width, y, height);
    report.describe[name + ".text"] = name;
  }

  std::int16_t export_with(const std::function<void(fake_writer&)>& setup = {}) {
    log = writer_log();
    auto writer = std::make_unique<fake_writer>(log);
    if (setup) setup(*writer);
    return dwr_export::save_with_writer(&report, target, &parm, std::move(writer));
  }

  // A driver that of_create has prepared on the fixture's report, with its writer.
  struct prepared_driver {
    explicit prepared_driver(writer_log& log) : writer(log) {}
    fake_writer writer;
    n_dwr_service driver;
  };
  std::unique_ptr<prepared_driver> prepare() {
    auto prepared = std::make_unique<prepared_driver>(log);
    EXPECT_EQ(prepared->driver.of_create(&report, &prepared->writer, target, &parm), 1);
    return prepared;
  }

  // The files in the folder, by name.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::vector<std::string> texts() const {
    std::vector<std::string> result;
    for (const rt::message& m : messages.messages()) {
      EXPECT_EQ(m.title, "Error");
      EXPECT_EQ(m.kind, rt::icon::stopsign);
      result.push_back(m.text);
    }
    return result;
  }

  test_support::temp_folder tmp{"export_test"};
  fs::path folder = tmp.path();
  std::string target;
  reportcontrol_fake report;
  n_dwr_service_parm parm;
  rt::message_recorder messages;
  writer_log log;
};

TEST_F(n_dwr_service_test, RefusalsInOrderLeaveNothingBehind) {
  struct Case {
    const char* name;
    std::function<void(reportcontrol_fake&)> setup;
    std::string message;
  } cases[] = {
      {"destroyed control", [](reportcontrol_fake& r) { r.valid = false; }, "Report is empty"},
      {"empty syntax", [](reportcontrol_fake& r) { r.describe["Report.Syntax"] = ""; },
       "Report is empty"},
      {"label", [](reportcontrol_fake& r) { r.describe["Report.Processing"] = "2"; },
       "Label presentation style is not supported"},
      {"graph", [](reportcontrol_fake& r) { r.describe["Report.Processing"] = "3"; },
       "Graph presentation style is not supported"},
      {"composite", [](reportcontrol_fake& r) { r.describe["Report.Processing"] = "5"; },
       "Composite presentation style is not supported"},
      {"other style", [](reportcontrol_fake& r) { r.describe["Report.Processing"] = "6"; },
       "This presentation style is not supported"},
      {"no rows", [](reportcontrol_fake& r) { r.row_count = 0; }, "Rows not found"},
      {"empty syntax before no rows",
       [](reportcontrol_fake& r) {
         r.describe["Report.Syntax"] = "";
         r.row_count = 0;
       },
       "Report is empty"},
      {"style before no rows",
       [](reportcontrol_fake& r) {
         r.describe["Report.Processing"] = "3";
         r.row_count = 0;
       },
       "Graph presentation style is not supported"},
  };
  std::ofstream(target) << "before";
  for (const Case& c : cases) {
    reportcontrol_fake saved = report;
    c.setup(report);
    messages.clear();
    EXPECT_EQ(export_with(), -1) << c.name;
    EXPECT_EQ(texts(), std::vector<std::string>{c.message}) << c.name;
    EXPECT_TRUE(log.created.empty()) << c.name;
    EXPECT_EQ(files(), std::vector<std::string>{"out.xls"}) << c.name;
    EXPECT_EQ(read_file(target), "before") << c.name;
    report = saved;
  }
  messages.clear();
  EXPECT_EQ(
      dwr_export::save_with_writer(nullptr, target, &parm, std::make_unique<fake_writer>(log)), -1);
  EXPECT_EQ(texts(), std::vector<std::string>{"Report is empty"});
}

TEST_F(n_dwr_service_test, CrosstabIsSwitchedToStaticModeAndExported) {
  report.describe["Report.Processing"] = "4";
  EXPECT_EQ(export_with(), 1);
  EXPECT_EQ(report.modifications(), std::vector<std::string>{"Report.Crosstab.StaticMode=Yes"});
  EXPECT_TRUE(texts().empty());
  EXPECT_EQ(read_file(target), "workbook");
  EXPECT_EQ(files(), std::vector<std::string>{"out.xls"});
}

// The writer is given the target itself and asked for the whole file or nothing (it writes
// beside the target and puts the workbook in its place at close).
TEST_F(n_dwr_service_test, SuccessReplacesAnExistingTargetThroughTheWholeFileWriter) {
  std::ofstream(target) << "before";
  EXPECT_EQ(export_with(), 1);
  ASSERT_EQ(log.created.size(), 1u);
  EXPECT_EQ(log.created[0], target);
  EXPECT_TRUE(log.whole_file);
  EXPECT_EQ(read_file(target), "workbook");
  EXPECT_EQ(files(), std::vector<std::string>{"out.xls"});
  EXPECT_EQ(log.sheet_names, std::vector<std::string>{"Sheet1"});
}

TEST_F(n_dwr_service_test, FailuresAfterTheFileWasCreatedLeaveNoFileAndKeepTheTarget) {
  struct Case {
    const char* name;
    std::int16_t close_result;
    bool refuse_sheet;
    std::string option;
    std::vector<std::string> messages;
  } cases[] = {
      {"failing write", -1, false, "", {"The file could not be written"}},
      {"refused sheet name", 1, true, "", {}},  // the writer shows its own message
      {"blank object list", 1, false, "no objects", {}},
  };
  for (const Case& c : cases) {
    for (bool target_existed : {false, true}) {
      fs::remove(target);
      if (target_existed) std::ofstream(target) << "before";
      messages.clear();
      const std::string saved_objects = *report.describe["Report.Objects"];
      if (c.option == "no objects") report.describe["Report.Objects"] = "  ";
      EXPECT_EQ(export_with([&c](fake_writer& writer) {
                  writer.close_result = c.close_result;
                  writer.refuse_sheet = c.refuse_sheet;
                }),
                -1)
          << c.name;
      report.describe["Report.Objects"] = saved_objects;
      EXPECT_EQ(texts(), c.messages) << c.name;
      if (target_existed) {
        EXPECT_EQ(files(), std::vector<std::string>{"out.xls"}) << c.name;
        EXPECT_EQ(read_file(target), "before") << c.name;
      } else {
        EXPECT_TRUE(files().empty()) << c.name;
      }
    }
  }
}

TEST_F(n_dwr_service_test, EmptyFileNameGoesToTheWriter) {
  for (const std::optional<std::string>& name :
       {std::optional<std::string>(""), std::optional<std::string>()}) {
    auto writer = std::make_unique<fake_writer>(log);
    writer->create_result = -1;
    log = writer_log();
    EXPECT_EQ(dwr_export::save_with_writer(&report, name, &parm, std::move(writer)), -1);
    EXPECT_EQ(log.created, std::vector<std::string>{name.value_or("<null>")});
    EXPECT_TRUE(files().empty());
  }
}

// The band set, by name, for the options switched off.
TEST_F(n_dwr_service_test, BandSetFollowsTheOptions) {
  report.describe["report.header.1.Height"] = "10";
  report.describe["report.header.2.Height"] = "10";
  report.describe["report.header.3.Height"] = "";
  report.describe["Report.Syntax"] =
      "group(level=1 header.height=10 by=(\"a\") trailer.height=10)\r\n"
      "group(level=2 header.height=10 by=(\"b\") NewPage=Yes trailer.height=10)";
  for (const char* band : {"header.1", "header.2", "trailer.1", "trailer.2"}) {
    report.describe[std::string("report.") + band + ".height"] = "10";
  }
  struct Case {
    const char* name;
    bool n_dwr_service_parm::*option;
    std::string bands;
  } cases[] = {
      {"all", nullptr, "trailer.2 trailer.1 footer header header.1 header.2 detail summary"},
      {"no trailers", &n_dwr_service_parm::ib_group_trailer,
       "footer header header.1 header.2 detail summary"},
      {"no footer", &n_dwr_service_parm::ib_footer,
       "trailer.2 trailer.1 header header.1 header.2 detail summary"},
      {"no header", &n_dwr_service_parm::ib_header,
       "trailer.2 trailer.1 footer header.1 header.2 detail summary"},
      {"no group headers", &n_dwr_service_parm::ib_group_header,
       "trailer.2 trailer.1 footer header detail summary"},
      {"no detail", &n_dwr_service_parm::ib_detail,
       "trailer.2 trailer.1 footer header header.1 header.2 summary"},
      {"no summary", &n_dwr_service_parm::ib_summary,
       "trailer.2 trailer.1 footer header header.1 header.2 detail"},
  };
  for (const Case& c : cases) {
    n_dwr_service_parm options;
    options.ib_show_progress = false;
    if (c.option != nullptr) options.*c.option = false;
    fake_writer writer(log);
    n_dwr_service driver;
    ASSERT_EQ(driver.of_create(&report, &writer, target, &options), 1);
    ASSERT_EQ(driver.of_analyse_dw(0), 1) << c.name;
    std::string bands;
    for (std::int16_t i = 1; i <= driver.band_count(); ++i) {
      bands += (i > 1 ? " " : "") + driver.band(i)->is_band_name;
      const bool level2 = driver.band(i)->ii_group_level == 2;
      EXPECT_EQ(driver.band(i)->ib_newpage, level2) << driver.band(i)->is_band_name;
    }
    EXPECT_EQ(bands, c.bands) << c.name;
    EXPECT_EQ(driver.group_newpage(), (std::vector<bool>{false, true}));
  }
}

TEST_F(n_dwr_service_test, GroupNewPageNeedsTheWholeGroupDefinition) {
  report.describe["report.header.1.Height"] = "10";
  struct Case {
    std::string syntax;
    bool newpage;
  } cases[] = {
      {"group(level=1 by=(\"a\") newpage=y)", true},
      {"group(level=1 newpage=yes)", false},           // no "by=("
      {"group(level=1 by=(\"a\" newpage=yes", false},  // fewer than two ")"
      {"group(level=1 by=(\"a\") x=1) newpage=yes", false},
  };
  for (const Case& c : cases) {
    report.describe["Report.Syntax"] = c.syntax;
    parm.ib_show_progress = false;
    const auto prepared = prepare();
    n_dwr_service& driver = prepared->driver;
    EXPECT_EQ(driver.of_groupcount(), 1);
    EXPECT_EQ(driver.group_newpage(), std::vector<bool>{c.newpage}) << c.syntax;
  }
}

TEST_F(n_dwr_service_test, RowsPerDetailReadsAsAWholeNumberOfAtLeastOne) {
  struct Case {
    std::optional<std::string> answer;
    std::int16_t rows;
  } cases[] = {{"3", 3}, {"0", 1}, {"", 1}, {"abc", 1}, {std::nullopt, 1}};
  parm.ib_show_progress = false;
  for (const Case& c : cases) {
    report.describe["Report.rows_per_detail"] = c.answer;
    const auto prepared = prepare();
    n_dwr_service& driver = prepared->driver;
    EXPECT_EQ(driver.of_analyse_dw(0), 1);
    EXPECT_EQ(driver.rows_per_detail(), c.rows) << c.answer.value_or("null");
  }
}

// What the progress bar is told during the row loop: one report per visited row while
// rows are few, then the final 100. The visited rows show in the values: with n data
// rows and the analysis weighing 10 rows, row v of n + 1 visits reports
// share + round(v / (n + 1) * (100 - share)).
TEST_F(n_dwr_service_test, RowLoopVisitsAndProgressReports) {
  struct Case {
    const char* name;
    std::int32_t rows;
    std::string rows_per_detail;
    std::vector<std::int32_t> reports;  // after the analysis' own
  } cases[] = {
      {"5 rows: visits 1-6", 5, "1", {69, 75, 82, 88, 94, 100, 100}},
      {"1 row: visits 1-2", 1, "1", {92, 100, 100}},
      {"7 rows, 3 per detail: visits 1, 4, 7, 8", 7, "3", {62, 78, 95, 100, 100}},
      {"6 rows, 3 per detail: visits 1, 4, 7", 6, "3", {65, 82, 100, 100}},
      {"1 row, 2 per detail: visits 1, 2", 1, "2", {92, 100, 100}},
  };
  for (const Case& c : cases) {
    scoped_recording_faces faces;
    rows(c.rows);
    report.describe["Report.rows_per_detail"] = c.rows_per_detail;
    EXPECT_EQ(export_with(), 1) << c.name;
    const face_record& window = faces.last();
    // The analysis: 0, then the one accepted object, then its share.
    const std::int32_t share = window.bar.positions.at(2);
    EXPECT_EQ(window.bar.positions.at(0), 0) << c.name;
    const std::vector<std::int32_t> loop(window.bar.positions.begin() + 3,
                                         window.bar.positions.end());
    EXPECT_EQ(loop, c.reports) << c.name << " (analysis share " << share << ")";
    EXPECT_EQ(window.title, "数据正在导出中...");
    EXPECT_EQ(window.bar.ranges.back(), (std::pair<std::uint16_t, std::uint16_t>{1, 100}));
    EXPECT_TRUE(window.closed_by_close) << c.name;
  }
}

TEST_F(n_dwr_service_test, WithoutTheWindowNothingIsReportedOrYielded) {
  scoped_recording_faces faces;
  parm.ib_show_progress = false;
  EXPECT_EQ(export_with(), 1);
  EXPECT_TRUE(faces.records.empty());
}

// Cancel pressed during the n-th yield: the band stops after its current cell, the export
// returns -1 with no message, the grid-line option still holds and no file is left.
TEST_F(n_dwr_service_test, CancelAtTheNthYield) {
  text_object("a", "detail", 0, 100, 0, 20);
  text_object("b", "detail", 100, 100, 0, 20);
  parm.ib_hide_grid = true;
  for (bool target_existed : {false, true}) {
    fs::remove(target);
    if (target_existed) std::ofstream(target) << "before";
    scoped_recording_faces faces(4);  // title (1), a and b of row 1 (2, 3), a of row 2 (4)
    EXPECT_EQ(export_with(), -1);
    EXPECT_TRUE(texts().empty());
    const face_record& window = faces.last();
    EXPECT_EQ(window.yields, 4);  // nothing yields after the cancel
    EXPECT_TRUE(window.closed_by_close);
    if (target_existed) {
      EXPECT_EQ(files(), std::vector<std::string>{"out.xls"});
      EXPECT_EQ(read_file(target), "before");
    } else {
      EXPECT_TRUE(files().empty());
    }
  }
}

TEST_F(n_dwr_service_test, CancelStopsAfterTheCurrentCellAndKeepsTheGridOption) {
  text_object("a", "detail", 0, 100, 0, 20);
  text_object("b", "detail", 100, 100, 0, 20);
  parm.ib_hide_grid = true;
  scoped_recording_faces faces(4);
  const auto prepared = prepare();
  n_dwr_service& driver = prepared->driver;
  EXPECT_EQ(driver.of_process(), -1);
  EXPECT_TRUE(driver.cancelled());
  EXPECT_EQ(log.cells, 4);  // the cell written before the yield stays the last
  EXPECT_EQ(log.gridlines, 3);
  // No progress after the cancel: the last report is the one before it.
  EXPECT_NE(faces.last().bar.positions.back(), 100);
  for (std::int16_t i = 1; i <= driver.band_count(); ++i) {
    EXPECT_TRUE(driver.band(i)->ib_cancel);
    EXPECT_FALSE(driver.band(i)->ib_yield_enable);
  }
}

TEST_F(n_dwr_service_test, WindowClosesOnEveryWayOut) {
  struct Case {
    const char* name;
    std::string objects;
    std::optional<export_progress::face::size> screen;
    std::int16_t result;
  } cases[] = {
      {"success", "title", export_progress::face::size{10000, 6000}, 1},
      {"analysis finds nothing", " ", export_progress::face::size{10000, 6000}, -1},
      {"screen size not read", "title", std::nullopt, 1},
  };
  for (const Case& c : cases) {
    scoped_recording_faces faces(0, c.screen);
    report.describe["Report.Objects"] = c.objects;
    EXPECT_EQ(export_with(), c.result) << c.name;
    EXPECT_EQ(faces.records.size(), 1u);
    EXPECT_TRUE(faces.last().closed_by_close) << c.name;
  }
}

TEST_F(n_dwr_service_test, ColumnWidthsComeFromTheSharedGridBeforeAnyCell) {
  text_object("a", "detail", 0, 64, 0, 20);
  text_object("b", "detail", 64, 96, 0, 20);
  parm.ib_show_progress = false;
  const auto prepared = prepare();
  n_dwr_service& driver = prepared->driver;
  ASSERT_EQ(driver.of_process(), 1);
  // Splits 0, 64, 100 (title), 160; pixels per character: the unit service's x coefficient.
  ASSERT_EQ(log.widths.size(), 3u);
  EXPECT_EQ(log.widths[0].first, 0);
  EXPECT_EQ(log.widths[2].first, 2);
  EXPECT_FALSE(log.gridlines.has_value());
}

TEST_F(n_dwr_service_test, TooManyRowsForTheSheetIsRefused) {
  struct Case {
    std::string version;
    std::int32_t rows;
    std::vector<std::string> messages;
  } cases[] = {
      {"5", 8192, {"Too many rows: a sheet holds at most 16384 rows"}},
      {"5", 8191, {}},  // 16383 rows: the header's and two per data row
      {"97", 32768, {"Too many rows: a sheet holds at most 65536 rows"}},
  };
  // Two sheet rows per data row; the header takes one more.
  text_object("a", "detail", 0, 100, 0, 20);
  text_object("b", "detail", 0, 100, 20, 20);
  parm.ib_show_progress = false;
  for (const Case& c : cases) {
    rows(c.rows, 40);
    parm.is_version = c.version;
    messages.clear();
    fs::remove(target);
    EXPECT_EQ(export_with(), c.messages.empty() ? 1 : -1) << c.version << " " << c.rows;
    EXPECT_EQ(texts(), c.messages);
    EXPECT_EQ(files().size(), c.messages.empty() ? 1u : 0u);
  }
}

// The rows a sheet holds in each file version.
struct sheet_size {
  std::string version;
  std::int32_t sheet_rows;
};
const sheet_size kSheetSizes[] = {{"97", 65536}, {"5", 16384}};

// A sheet holds rows 0 to 65,535 (BIFF8) or 0 to 16,383 (BIFF5): a report that fills it
// exactly is written to its last row, one row more is refused before any cell. One sheet
// row per data row and the header's: rows - 1 data rows fill the sheet.
TEST_F(n_dwr_service_test, ASheetFilledExactlyIsWrittenAndOneRowMoreIsRefused) {
  text_object("a", "detail", 0, 100, 0, 20);
  parm.ib_show_progress = false;
  for (const sheet_size& v : kSheetSizes) {
    for (const std::int32_t more : {-1, 0, 1}) {
      SCOPED_TRACE(v.version + ": sheet rows " + std::to_string(v.sheet_rows + more));
      rows(v.sheet_rows - 1 + more);
      parm.is_version = v.version;
      messages.clear();
      fs::remove(target);
      const bool fits = more <= 0;
      EXPECT_EQ(export_with(), fits ? 1 : -1);
      if (fits) {
        EXPECT_TRUE(texts().empty());
        EXPECT_EQ(log.last_row, v.sheet_rows - 1 + more) << "the last data row's sheet row";
        EXPECT_EQ(log.cells, v.sheet_rows + more);
      } else {
        EXPECT_EQ(texts(), std::vector<std::string>{"Too many rows: a sheet holds at most " +
                                                    std::to_string(v.sheet_rows) + " rows"});
        EXPECT_EQ(log.cells, 0);
      }
      EXPECT_EQ(files().size(), fits ? 1u : 0u);
    }
  }
}

TEST_F(n_dwr_service_test, AnOverLongReportIsRefusedBeforeAnyCell) {
  // 16383 rows of header and details fit a BIFF5 sheet; the summary's two rows are one too
  // many, and only the closing pass reaches them.
  struct Case {
    bool summary;
    std::int16_t result;
  } cases[] = {{false, 1}, {true, -1}};
  parm.ib_show_progress = false;
  parm.is_version = "5";
  text_object("a", "detail", 0, 100, 0, 20);
  text_object("b", "detail", 0, 100, 20, 20);
  rows(8191, 40);
  for (const Case& c : cases) {
    if (c.summary) {
      text_object("s1", "summary", 0, 100, 0, 10);
      text_object("s2", "summary", 0, 100, 10, 10);
    }
    messages.clear();
    log = writer_log();
    const auto prepared = prepare();
    EXPECT_EQ(prepared->driver.of_process(), c.result) << c.summary;
    EXPECT_EQ(log.cells > 0, c.result == 1) << c.summary;
    EXPECT_EQ(texts().size(), c.result == 1 ? 0u : 1u) << c.summary;
  }
}

}  // namespace

namespace {

// Through the BIFF8 writer: its refusals reach the caller, and a written workbook reads
// back cleanly.
TEST_F(n_dwr_service_test, WriterRefusalsOfTheFileName) {
  struct Case {
    std::optional<std::string> name;
    std::string message;
  } cases[] = {
      {std::string(), "File name must be specified"},
      {std::nullopt, "File name must be specified"},
      {(folder / "missing" / "out.xls").string(),
       "File sharing violation\r\nCannot open the file\r\n" +
           (folder / "missing" / "out.xls").string() + ": No such file or directory"},
  };
  for (const Case& c : cases) {
    messages.clear();
    EXPECT_EQ(uf_save_dw_as_xls(&report, c.name), -1);
    EXPECT_EQ(texts(), std::vector<std::string>{c.message});
    EXPECT_TRUE(files().empty());
  }
}

TEST_F(n_dwr_service_test, Biff8WorkbookReadsBack) {
  text_object("a", "detail", 0, 100, 0, 20);
  EXPECT_EQ(uf_save_dw_as_xls(&report, target), 1);
  EXPECT_TRUE(texts().empty());
  EXPECT_EQ(files(), std::vector<std::string>{"out.xls"});
  const reader_check::result read = reader_check::xls_read(target);
  ASSERT_TRUE(read.ok()) << read.errors;
  // The header's text once, then the detail's text for each of the 5 rows.
  std::size_t count = 0;
  for (std::size_t at = read.output.find("\"a\""); at != std::string::npos;
       at = read.output.find("\"a\"", at + 1)) {
    ++count;
  }
  EXPECT_EQ(count, 5u) << read.output;
  EXPECT_NE(read.output.find("\"title\""), std::string::npos);
}

// Through the writers: a sheet filled to its last row reads back with every row.
TEST_F(n_dwr_service_test, ASheetFilledExactlyReadsBackToItsLastRow) {
  text_object("a", "detail", 0, 100, 0, 20);
  parm.ib_show_progress = false;
  for (const sheet_size& v : kSheetSizes) {
    SCOPED_TRACE(v.version);
    rows(v.sheet_rows - 1);
    parm.is_version = v.version;
    fs::remove(target);
    ASSERT_EQ(uf_save_dw_as_xls_parm(&report, target, &parm), 1);
    EXPECT_TRUE(texts().empty());
    const reader_check::result read = reader_check::xls_read_lines(target);
    ASSERT_TRUE(read.ok()) << read.errors;
    std::int32_t cells = 0;
    std::int32_t last = -1;
    for (const std::string& line : reader_check::lines_of(read.output)) {
      if (line.find("\"kind\": \"cell\"") == std::string::npos) continue;
      const std::size_t at = line.find("\"row\": ");
      ASSERT_NE(at, std::string::npos) << line;
      ++cells;
      last = std::max(last, std::stoi(line.substr(at + 7)));
    }
    EXPECT_EQ(cells, v.sheet_rows);
    EXPECT_EQ(last, v.sheet_rows - 1);
  }
}

TEST_F(n_dwr_service_test, NullOptionsMeanTheDefaults) {
  EXPECT_EQ(uf_save_dw_as_xls_parm(&report, target, nullptr), 1);
  EXPECT_TRUE(reader_check::xls_read(target).ok());
}

}  // namespace

namespace {

// 89 data rows give the analysis a share of 10. Of four listed objects three are accepted,
// each moving the bar (3 / 10 rounds to 0 objects per report) by its place in the whole
// list: 1/4, 2/4 and 4/4 of 10 give 3, 5 and 10; then the closing 10.
TEST_F(n_dwr_service_test, AnalysisMovesTheBarUpToItsShare) {
  rows(89);
  text_object("t2", "header", 100, 100, 0, 20);
  text_object("skipped", "nowhere", 0, 100, 0, 20);
  text_object("t3", "foreground", 200, 100, 0, 20);
  scoped_recording_faces faces;
  EXPECT_EQ(export_with(), 1);
  const std::vector<std::int32_t>& bar = faces.last().bar.positions;
  ASSERT_GE(bar.size(), 5u);
  EXPECT_EQ(std::vector<std::int32_t>(bar.begin(), bar.begin() + 5),
            (std::vector<std::int32_t>{0, 3, 5, 10, 10}));
}

TEST_F(n_dwr_service_test, ForegroundAndBackgroundObjectsGoToTheHeaderBand) {
  text_object("front", "foreground", 100, 100, 0, 20);
  text_object("back", "background", 200, 100, 0, 20);
  struct Case {
    bool header, foreground, background;
    std::int16_t header_fields;  // title, front, back
  } cases[] = {{true, true, true, 3},
               {true, false, true, 2},
               {true, true, false, 2},
               {false, true, true, 0}};
  parm.ib_show_progress = false;
  for (const Case& c : cases) {
    parm.ib_header = c.header;
    parm.ib_foreground = c.foreground;
    parm.ib_background = c.background;
    const auto prepared = prepare();
    n_dwr_service& driver = prepared->driver;
    ASSERT_EQ(driver.of_analyse_dw(0), 1);
    n_dwr_band* header = nullptr;
    const std::int16_t found = driver.of_getband("header", header);
    EXPECT_EQ(found == 1 ? header->ii_fields_count : 0, c.header_fields);
  }
}

TEST_F(n_dwr_service_test, NewPageAtAGroupChangeAfterTheFirstRow) {
  report.describe["report.header.1.Height"] = "10";
  report.describe["report.header.1.height"] = "10";
  report.describe["Report.Syntax"] = "group(level=1 by=(\"a\") newpage=yes)";
  parm.ib_show_progress = false;
  const auto prepared = prepare();
  n_dwr_service& driver = prepared->driver;
  ASSERT_EQ(driver.of_analyse_dw(0), 1);
  n_dwr_band* group_header = nullptr;
  ASSERT_EQ(driver.of_getband("header.1", group_header), 1);
  EXPECT_FALSE(driver.of_is_newpage(1));  // never at the first row
  group_header->il_groupchangerow = 4;
  EXPECT_TRUE(driver.of_is_newpage(4));
  EXPECT_FALSE(driver.of_is_newpage(3));
  group_header->ib_newpage = false;
  EXPECT_FALSE(driver.of_is_newpage(4));
}

}  // namespace

namespace {

TEST_F(n_dwr_service_test, ACancelBeforeTheAnalysisEndsItAfterTheFirstAcceptedObject) {
  text_object("skipped", "nowhere", 0, 100, 0, 20);
  text_object("second", "header", 100, 100, 0, 20);
  parm.ib_show_progress = false;
  const auto prepared = prepare();
  n_dwr_service& driver = prepared->driver;
  driver.of_cancel();
  EXPECT_EQ(driver.of_analyse_dw(0), -1);
  n_dwr_band* header = nullptr;
  ASSERT_EQ(driver.of_getband("header", header), 1);
  EXPECT_EQ(header->ii_fields_count, 1);  // "title" only
}

TEST(new_writer, OnlyVersion97IsBiff8) {
  for (const std::optional<std::string>& version :
       {std::optional<std::string>("97"), std::optional<std::string>(""),
        std::optional<std::string>("5"), std::optional<std::string>("95"),
        std::optional<std::string>("97a"), std::optional<std::string>()}) {
    const auto writer = dwr_export::new_writer(version);
    EXPECT_EQ(dynamic_cast<n_xls_workbook_v97*>(writer.get()) != nullptr, version == "97")
        << version.value_or("null");
  }
}

TEST_F(n_dwr_service_test, ColumnsBeyondTheSheetGetNoWidth) {
  for (int i = 0; i < 300; ++i) {
    text_object("c" + std::to_string(i), "detail", 100 * i, 100, 0, 20);
  }
  parm.ib_show_progress = false;
  const auto prepared = prepare();
  n_dwr_service& driver = prepared->driver;
  ASSERT_EQ(driver.of_process(), 1);
  ASSERT_EQ(log.widths.size(), 256u);
  EXPECT_EQ(log.widths.back().first, 255);
}

}  // namespace

namespace {

// Many rows: about one report per percent point, then the final 100.
TEST_F(n_dwr_service_test, LargeReportsReportAboutOncePerPercent) {
  struct Case {
    std::int32_t rows;
    std::int32_t share;         // of the analysis
    std::size_t loop_reports;   // row loop reports before the final 100
    std::int32_t first_report;  // the first of them
  } cases[] = {{999, 1, 100, 2}, {10000, 0, 100, 1}};
  for (const Case& c : cases) {
    scoped_recording_faces faces;
    rows(c.rows);
    EXPECT_EQ(export_with(), 1);
    const std::vector<std::int32_t>& bar = faces.last().bar.positions;
    ASSERT_EQ(bar.size(), 3 + c.loop_reports + 1) << c.rows;
    EXPECT_EQ(bar[2], c.share);
    EXPECT_EQ(bar[3], c.first_report);
    EXPECT_EQ(bar[bar.size() - 2], 100);  // the loop's last report
    EXPECT_EQ(bar.back(), 100);
  }
}

}  // namespace

namespace {

// A target that exists but cannot be opened for writing is the writer's refusal, in its
// place after the report's checks, and nothing at the target or beside it changes.
TEST_F(n_dwr_service_test, ATargetThatCannotBeOpenedIsRefusedByTheWriter) {
  const std::string sharing = "File sharing violation\r\nCannot open the file\r\n" + target;
  {
    fs::create_directory(target);  // a folder of the target's name
    messages.clear();
    EXPECT_EQ(uf_save_dw_as_xls(&report, target), -1);
    EXPECT_EQ(texts(), std::vector<std::string>{sharing + ": Is a directory"});
    EXPECT_EQ(files(), std::vector<std::string>{"out.xls"});
    EXPECT_TRUE(fs::is_empty(target));
    fs::remove(target);
  }
  {
    std::ofstream(target) << "before";
    const int holder = open(target.c_str(), O_RDWR);  // another writer holds the file
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    messages.clear();
    EXPECT_EQ(uf_save_dw_as_xls(&report, target), -1);
    EXPECT_EQ(texts(), std::vector<std::string>{sharing + ": in use by another program"});
    EXPECT_EQ(files(), std::vector<std::string>{"out.xls"});
    EXPECT_EQ(read_file(target), "before");
    close(holder);
  }
  // The report's own refusal still comes first.
  report.row_count = 0;
  messages.clear();
  fs::create_directory(folder / "folder.xls");
  EXPECT_EQ(uf_save_dw_as_xls(&report, (folder / "folder.xls").string()), -1);
  EXPECT_EQ(texts(), std::vector<std::string>{"Rows not found"});
}

}  // namespace

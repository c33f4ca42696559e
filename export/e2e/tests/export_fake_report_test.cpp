// The export of a table-driven report through the real BIFF8 writer, read back with xlrd
// and ssconvert: the layout of a journal list (column edges, header texts, typed cells,
// number formats, fonts, merged header, row heights, coloured trailer text).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "export/n_dwr_service_parm.h"
#include "export/test_support/reportcontrol_fake.h"
#include "export/test_support/sheet_dump.h"
#include "export/uf_save_dw_as_xls.h"
#include "runtime/message/message_sink.h"
#include "test_support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

const std::string kSong = "\xCB\xCE\xCC\xE5";  // 宋体 in code page 936

// Column edges of the journal list and the widths in characters they give.
const int kEdges[] = {9, 393, 1339, 1724, 2062, 2441, 2605, 2885, 3145};
const double kWidths[] = {12, 29.5625, 12.03125, 10.5625, 11.84375, 5.125, 8.75, 8.125};

class export_fake_report_test : public ::testing::Test {
 protected:
  export_fake_report_test() { build_report(); }

  void object(const std::string& name, const std::string& band, const std::string& type,
              int col_from, int col_to, int y, int height) {
    auto& d = report.describe;
    d[name + ".band"] = band;
    report.place(name, type, kEdges[col_from], kEdges[col_to] - kEdges[col_from], y, height);
    d[name + ".Font.Face"] = kSong;
    d[name + ".Font.Height"] = "-10";
    d[name + ".font.weight"] = "400";
    objects += (objects.empty() ? "" : "\t") + name;
  }

  void build_report() {
    auto& d = report.describe;
    report.row_count = 3;
    d["Report.Processing"] = "0";
    d["Report.Units"] = "0";
    d["report.bands"] = "header\tdetail\tsummary\tfooter";
    d["Report.rows_per_detail"] = "1";
    d["report.header.height"] = "140";
    d["report.summary.height"] = "0";
    d["report.footer.height"] = "0";
    d["report.detail.height"] = "64";
    // Header: a title over all columns, then one caption per column.
    object("title", "header", "text", 0, 8, 4, 60);
    d["title.text"] = "\xCF\xD6\xBD\xF0\xC8\xD5\xBC\xC7\xD5\xCB";  // 现金日记账
    d["title.font.weight"] = "700";
    d["title.alignment"] = "2";
    for (int c = 0; c < 8; ++c) {
      const std::string name = "h" + std::to_string(c);
      object(name, "header", "text", c, c + 1, 76, 60);
      d[name + ".text"] = "H" + std::to_string(c);
    }
    // Detail: a date, a text, two amounts, a running balance and a blue computed text.
    object("riqi", "detail", "column", 0, 1, 4, 56);
    d["riqi.coltype"] = "date";
    d["riqi.Format"] = "yyyy-mm-dd";
    object("zhaiyao", "detail", "column", 1, 2, 4, 56);
    d["zhaiyao.coltype"] = "char(60)";
    d["zhaiyao.id"] = "2";
    object("jie", "detail", "column", 2, 3, 4, 56);
    d["jie.coltype"] = "decimal(2)";
    d["jie.Format"] = "0.00";
    object("dai", "detail", "column", 3, 4, 4, 56);
    d["dai.coltype"] = "decimal(2)";
    d["dai.Format"] = "#,##0.00";
    object("yue", "detail", "compute", 4, 5, 4, 56);
    d["yue.coltype"] = "decimal(2)";
    d["yue.Format"] = "#,##0.00";
    d["yue.Font.Face"] = "Arial";
    object("note", "detail", "compute", 5, 8, 4, 56);
    d["note.coltype"] = "char(20)";
    d["note.Color"] = "16711680";  // blue
    d["Report.Objects"] = objects;
    for (int r = 1; r <= 3; ++r) {
      report.items[{r, "riqi"}] = rc_date{year(2024), month(1), day(r)};
      report.data[{r, 2}] = "row " + std::to_string(r);
      report.items[{r, "jie"}] = rc_decimal{r * 10050, 2};
      report.items[{r, "dai"}] = rc_decimal{-r * 123456, 2};
      report.items[{r, "yue"}] = rc_decimal{r * 100000 - 1, 2};
      d["evaluate(\"note\", " + std::to_string(r) + ")"] = "\xB1\xBE\xC8\xD5";  // 本日
      d["evaluate(\"rowheight()\", " + std::to_string(r) + ")"] = "64";
    }
  }

  export_test_support::sheet_dump run_export(n_dwr_service_parm& parm) {
    parm.ib_show_progress = false;
    const fs::path file = dir / "out.xls";
    EXPECT_EQ(uf_save_dw_as_xls_parm(&report, file.string(), &parm), 1);
    return export_test_support::read_sheet(file);
  }

  test_support::temp_folder tmp{"layout_e2e"};
  fs::path dir = tmp.path();
  reportcontrol_fake report;
  std::string objects;
  rt::message_recorder messages;
};

TEST_F(export_fake_report_test, JournalLayoutReadsBackCellForCell) {
  n_dwr_service_parm parm;
  const auto sheet = run_export(parm);
  ASSERT_TRUE(sheet.read_ok) << sheet.reader_errors;
  ASSERT_TRUE(sheet.ssconvert_ok) << sheet.ssconvert_errors;
  EXPECT_TRUE(messages.messages().empty());

  // Column widths from the shared column grid: interval / 32 characters.
  for (int c = 0; c < 8; ++c) {
    ASSERT_TRUE(sheet.widths.count(c)) << c;
    EXPECT_NEAR(sheet.widths.at(c) / 256.0 - 0.72, kWidths[c], 1.0 / 256) << c;
  }

  // Header: the title merged over all eight columns, then the captions.
  const auto* title = sheet.at(0, 0);
  ASSERT_TRUE(title);
  EXPECT_EQ(title->type, "text");
  EXPECT_EQ(title->value, "现金日记账");
  EXPECT_EQ(title->font, "宋体");
  EXPECT_EQ(title->font_points, 10);
  EXPECT_EQ(title->weight, 700);
  EXPECT_EQ(title->h_align, 2);
  EXPECT_EQ(title->v_align, 0);
  EXPECT_TRUE(title->wrap);
  EXPECT_NE(std::find(sheet.merges.begin(), sheet.merges.end(),
                      export_test_support::merged_range{0, 0, 0, 7}),
            sheet.merges.end());
  for (int c = 0; c < 8; ++c) {
    const auto* caption = sheet.at(1, c);
    ASSERT_TRUE(caption) << c;
    EXPECT_EQ(caption->value, "H" + std::to_string(c));
  }

  // Detail rows 2 to 4: one cell per shown field, typed.
  for (int r = 1; r <= 3; ++r) {
    const int row = r + 1;
    EXPECT_EQ(sheet.at(row, 0)->type, "date");
    EXPECT_EQ(sheet.at(row, 0)->value, "2024-01-0" + std::to_string(r));
    EXPECT_EQ(sheet.at(row, 0)->num_format, "yyyy-mm-dd");
    EXPECT_EQ(sheet.at(row, 1)->type, "text");
    EXPECT_EQ(sheet.at(row, 1)->value, "row " + std::to_string(r));
    EXPECT_EQ(sheet.at(row, 2)->type, "number");
    EXPECT_DOUBLE_EQ(std::stod(sheet.at(row, 2)->value), r * 100.5);
    EXPECT_EQ(sheet.at(row, 2)->num_format, "0.00");
    EXPECT_EQ(sheet.at(row, 2)->h_align, 3);
    EXPECT_DOUBLE_EQ(std::stod(sheet.at(row, 3)->value), -r * 1234.56);
    EXPECT_EQ(sheet.at(row, 3)->num_format, "#,##0.00");
    EXPECT_EQ(sheet.at(row, 4)->type, "number");
    EXPECT_DOUBLE_EQ(std::stod(sheet.at(row, 4)->value), (r * 100000 - 1) / 100.0);
    EXPECT_EQ(sheet.at(row, 4)->font, "Arial");
    EXPECT_EQ(sheet.at(row, 5)->value, "本日");
    EXPECT_EQ(sheet.at(row, 5)->font_colour, 63);
    EXPECT_EQ(sheet.row_cells(row), 8);  // the merged note covers columns 5 to 7
  }
  EXPECT_EQ(sheet.palette.at(63), "0,0,255");
  EXPECT_EQ(sheet.last_row(), 4);

  // Row heights from the band heights (report units / 5.1 points): 56 -> 10.98 points.
  ASSERT_TRUE(sheet.heights.count(2));
  EXPECT_NEAR(sheet.heights.at(2) / 20.0, 56 / 5.1, 0.25);
}

TEST_F(export_fake_report_test, WithoutMergingTheValueTakesItsFirstCell) {
  n_dwr_service_parm parm;
  parm.ib_enable_merge_cells = false;
  const auto sheet = run_export(parm);
  ASSERT_TRUE(sheet.read_ok) << sheet.reader_errors;
  EXPECT_TRUE(sheet.merges.empty());
  EXPECT_EQ(sheet.at(0, 0)->value, "现金日记账");
  EXPECT_EQ(sheet.at(0, 1), nullptr);
  EXPECT_EQ(sheet.row_cells(2), 6);
}

}  // namespace

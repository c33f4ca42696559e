// Describe, Modify and Evaluate replies as the export and the windows read them, from the
// journal list and the detail report.
#include <gtest/gtest.h>

#include "runtime/report/report_control.h"
#include "runtime/report/tests/report_test_database.h"

namespace {

// Pins the exact reply texts of a report control by sending request strings and comparing what
// comes back. The fixture stores two journal rows and retrieves them into one control, while a
// second control gets a definition and no data, so its checks rest on the definition alone. Most
// tests are tables of request and reply run through one helper; others change a property first and
// then read it back by several routes. Two replies matter throughout: "!" for something unknown or
// not computable, and "?" for a known property without a value. The closing sweep loads a list of
// definitions and accepts "?" but not "!".
struct Case {
  const char* request;
  const char* reply;
};

// Each test gets fresh controls, so a property changed by Modify in one test does not reach the
// next.
class report_control_describe_test : public report_test::database {
 protected:
  // The base class has to set up first, since the inserts and the commit go through its tr_. The
  // two amounts are chosen for the running balance: 100.00 after row 1, then 100.00 - 30.50 =
  // 69.50 after row 2.
  void SetUp() override {
    database::SetUp();
    journal("2011-04-01", "100.00", "0", "现金", 1, "甲");
    journal("2011-04-01", "0", "30.50", "现金", 2, "乙");
    ASSERT_EQ(tr_.commit(), 0);
    ASSERT_EQ(list_.set_definition("dw_xjrjzxg"), 1) << list_.last_error();
    list_.SetTransObject(tr_);
    ASSERT_EQ(list_.Retrieve(), 2);
    // No transaction and no Retrieve here: this control is asked about its definition, never about
    // row values.
    ASSERT_EQ(detail_.set_definition("dw_cnmx"), 1) << detail_.last_error();
  }
  // Uses EXPECT, so one wrong reply does not hide those after it; the request is printed because
  // the failing line is the same for the whole table.
  void check(rt::report_control& c, const std::vector<Case>& cases) {
    for (const auto& k : cases) EXPECT_EQ(c.Describe(k.request), k.reply) << k.request;
  }
  // Holds the two retrieved rows, so expressions can be evaluated on rows 1 and 2.
  rt::report_control list_;
  rt::report_control detail_;
};

// Paths are accepted with or without the "Object." prefix and in mixed letter case. There is one
// group level, so header.1 answers and header.2 gives "!". Report.Objects lists 19 objects in a
// fixed, tab-separated order, while the column count of 18 is that of the result columns,
// including 编号, which no object shows.
TEST_F(report_control_describe_test, ReportPathsOfTheJournalList) {
  check(list_, {
                   {"Report.Processing", "1"},
                   {"Object.Report.Processing", "1"},
                   {"Report.Units", "0"},
                   {"Report.rows_per_detail", "1"},
                   {"Report.Objects",
                    "日期_t\t摘要_t\t借方金额_t\t贷方金额_t\tt_2\t方向_t\t余额_t\t日期\t摘要\t"
                    "借方金额\t贷方金额\tcompute_1\t方向\t余额\tcompute_2\tt_1\tcompute_3\t"
                    "compute_4\tcompute_5"},
                   {"report.bands", "header\theader.1\tdetail\ttrailer.1\tsummary\tfooter"},
                   {"report.header.1.Height", "0"},
                   {"report.header.2.Height", "!"},
                   {"report.header.height", "76"},
                   {"report.detail.height", "88"},
                   {"report.trailer.1.height", "100"},
                   {"report.summary.height", "0"},
                   {"report.footer.height", "0"},
                   {"Object.Report.Column.Count", "18"},
                   {"report.nothing", "!"},
                   {"report.table.updatetable", "收入支出明细表"},
               });
}

// The replies separate three situations. A value that is set comes back as text, a known but unset
// one as "?" (compute_3.format), and a property the object does not have as "!" (日期_t.format,
// since a text has no format). Column numbers start at 1 and belong to result columns, so
// compute_1.id is "!", and #19 lies one past the last of the 18 columns.
TEST_F(report_control_describe_test, ObjectPropertiesOfTheJournalList) {
  check(list_, {
                   {"compute_1.band", "detail"},
                   {"t_1.band", "trailer.1"},
                   {"日期_t.band", "header"},
                   {"compute_1.type", "compute"},
                   {"日期.type", "column"},
                   {"日期_t.type", "text"},
                   {"compute_1.visible", "1"},
                   {"日期.x", "9"},
                   {"日期.width", "384"},
                   {"compute_1.y", "4"},
                   {"compute_1.height", "76"},
                   {"日期_t.text", "日期"},
                   {"t_1.text", "本日合计"},
                   {"日期.coltype", "date"},
                   {"借方金额.coltype", "decimal(2)"},
                   {"方向.coltype", "char(2)"},
                   {"compute_1.coltype", "decimal(2)"},
                   {"compute_2.coltype", "long"},
                   {"日期.id", "2"},
                   {"compute_1.id", "!"},
                   {"日期.CheckBox.On", "?"},
                   {"日期.DDDW.Name", "?"},
                   {"日期.DDLB.Required", "?"},
                   {"日期.RadioButtons.Columns", "0"},
                   {"日期.Edit.CodeTable", "no"},
                   {"日期.Format", "[general]"},
                   {"compute_1.Format", "0.00"},
                   {"compute_2.format", "[GENERAL]"},
                   {"compute_3.format", "?"},
                   {"日期_t.format", "!"},
                   {"compute_1.Font.Face", "宋体"},
                   {"compute_1.Font.Height", "-10"},
                   {"compute_1.Font.Italic", "0"},
                   {"compute_1.font.underline", "0"},
                   {"compute_1.font.weight", "400"},
                   {"compute_1.alignment", "1"},
                   {"compute_1.Background.Mode", "2"},
                   {"compute_1.Background.Color", "1073741824"},
                   {"借方金额.Background.Mode", "1"},
                   {"compute_1.Color", "33554432"},
                   {"t_1.Color", "16711680"},
                   {"日期_t.Border", "6"},
                   {"方向_t.Border", "0"},
                   {"compute_1.Border", "0"},
                   {"日期.Tag", "?"},
                   {"日期.nothing", "!"},
                   {"nothing.x", "!"},
                   // Columns that no object shows still answer their column properties.
                   {"编号.coltype", "decimal(0)"},
                   {"编号.x", "!"},
                   {"#1.Name", "编号"},
                   {"#2.Name", "日期"},
                   {"#18.Name", "勾对"},
                   {"#19.Name", "!"},
               });
}

// The second argument is the row the expression sees. Row 1 has a debit of 100.00, which is above
// 50 and gives 255; row 2 has 0 and gives 0. rowheight() is 88 on both rows, equal to the detail
// band's height. The ~' pairs are quotes nested inside the quoted expression. An unknown name and
// a row past the second both reply "!".
TEST_F(report_control_describe_test, EvaluationRequests) {
  check(list_, {
                   {"evaluate('rowheight()',1)", "88"},
                   {"evaluate('rowheight()', 2)", "88"},
                   {"Evaluate('compute_1', 2)", "69.50"},
                   {"Evaluate('摘要', 1)", "甲"},
                   {"Evaluate('LookUpDisplay(方向)', 1)", "借"},
                   {"evaluate(\"string(日期,~'yyyy年mm月dd日~')\", 1)", "2011年04月01日"},
                   {"evaluate(\"if(借方金额 > 50, 255, 0)\", 1)", "255"},
                   {"evaluate(\"if(借方金额 > 50, 255, 0)\", 2)", "0"},
                   {"evaluate('nothing + 1', 1)", "!"},
                   {"evaluate('compute_1', 3)", "!"},
               });
  // Called directly, Evaluate takes the bare expression and the row. The sum is 100.00 + 0 and
  // keeps the column's two decimals.
  EXPECT_EQ(list_.Evaluate("sum(借方金额 for all)", 1), "100.00");
  // A failure is an empty optional here, where the same failure through Describe is the text "!".
  EXPECT_EQ(list_.Evaluate("nothing", 1), std::nullopt);
}

TEST_F(report_control_describe_test, ExpressionPropertiesComeBackQuoted) {
  // The value is a default, a tab written as ~t, and an expression. An empty reply from Modify
  // means the change was accepted.
  EXPECT_EQ(list_.Modify("compute_1.color='0~tif(compute_1 < 100, 255, 0)'"), "");
  // The reply is wrapped in double quotes and holds a real tab in place of ~t, so a reader can
  // tell an expression from a plain value and split it at the tab.
  EXPECT_EQ(list_.Describe("compute_1.Color"), "\"0\tif(compute_1 < 100, 255, 0)\"");
  // property() works the expression out for one row. Row 1's balance is 100.00, not below 100, so
  // it gives 0; row 2's is 69.50 and gives 255.
  EXPECT_EQ(list_.property("compute_1", "color", 1), "0");
  EXPECT_EQ(list_.property("compute_1", "color", 2), "255");
  // Evaluating the part after the tab by hand must agree with property() for the same row.
  EXPECT_EQ(list_.Describe("evaluate(\"if(compute_1 < 100, 255, 0)\", 2)"), "255");
}

TEST_F(report_control_describe_test, ModifyChangesWhatDescribeAndTheSyntaxShow) {
  EXPECT_EQ(list_.Modify("日期.protect=1"), "");
  EXPECT_EQ(list_.Describe("日期.protect"), "1");
  // Protecting the column must also change what editable() answers, not just the stored property.
  EXPECT_FALSE(list_.editable("日期"));
  // One Modify string can carry several settings separated by a blank.
  EXPECT_EQ(list_.Modify("日期.protect=0 摘要.protect=0"), "");
  EXPECT_TRUE(list_.editable("日期"));
  EXPECT_EQ(list_.Modify("report.detail.height=100"), "");
  EXPECT_EQ(list_.Describe("report.detail.height"), "100");
  // The syntax text must show the changed height, so a definition exported after a Modify carries
  // the change.
  EXPECT_NE(list_.Describe("Report.Syntax").find("detail(height=100)"), std::string::npos);
  // A non-empty reply means refusal: here an unknown object, then an unknown property, then an
  // expression naming something that does not exist.
  EXPECT_NE(list_.Modify("nothing.x=1"), "");
  EXPECT_NE(list_.Modify("日期.nothing=1"), "");
  EXPECT_NE(list_.Modify("compute_1.expression='nothing + 1'"), "");
  // The refused expression must leave the earlier one in place. The comparison is exact, down to
  // the doubled blanks inside it.
  EXPECT_EQ(list_.Describe("compute_1.expression"),
            "cumulativeSum( ( 借方金额  -   贷方金额) for all )");
  // Columns no object shows still take a protect setting.
  EXPECT_EQ(list_.Modify("编号.protect=1"), "");
  // 编号 has no object, which is why its x is "!" elsewhere, yet its protect setting is stored and
  // read back.
  EXPECT_EQ(list_.Describe("编号.protect"), "1");
}

// Runs without rows, so the table holds just properties that the definition can answer. The column
// count is asked without the "Object." prefix here and must still be known.
TEST_F(report_control_describe_test, DetailReportProperties) {
  check(detail_,
        {
            {"Report.Objects",
             "日期_t\t凭证字号_t\t当日序号_t\t账户_t\t摘要_t\t借方金额_t\t贷方金额_t\tt_1\t"
             "经手人_t\t方向_t\t编号_t\t日期\t凭证字号\t当日序号\t账户\t摘要\t借方金额\t"
             "贷方金额\tcompute_1\t经手人\t方向\t编号\tcompute_5\tcompute_6\tt_2\t"
             "compute_2\tcompute_3\tcompute_4"},
            {"report.trailer.1.height", "80"},
            {"compute_5.band", "summary"},
            {"compute_5.font.face", "Arial"},
            {"compute_5.color", "255"},
            {"compute_5.y", "20"},
            {"compute_5.height", "76"},
            {"借方金额.format", "#,##0.00"},
            {"compute_1.format", "#,##0.00"},
            {"t_2.background.color", "553648127"},
            {"t_2.background.mode", "1"},
            {"t_2.text", "本日合计:"},
            {"当日序号.coltype", "long"},
            {"编号.id", "1"},
            {"编号.coltype", "decimal(0)"},
            {"Report.Column.Count", "10"},
        });
}

TEST_F(report_control_describe_test, SyntaxHasTheGroupLineAndColumnLines) {
  std::string s = detail_.Describe("Report.Syntax");
  EXPECT_EQ(s, detail_.definition().syntax());
  // The line breaks on both sides show that the group stands on a line of its own, not inside a
  // longer one.
  EXPECT_NE(s.find("\r\ngroup(level=1 header.height=0 trailer.height=80 by=(日期) newpage=no)\r\n"),
            std::string::npos);
  // Column objects are "column(" lines beginning with "name=" and a blank after it.
  EXPECT_NE(s.find("\r\ncolumn(name=日期 band=detail "), std::string::npos);
  // The first line feed must directly follow a carriage return. Text without line breaks fails
  // too, because npos + 1 wraps to 0 and differs from npos.
  EXPECT_EQ(s.find('\n'), s.find("\r\n") + 1);
}

// Without a definition the syntax is an empty text and not "!", while other report properties do
// reply "!".
TEST(report_control_without_definition, SyntaxIsEmpty) {
  rt::report_control c;
  EXPECT_FALSE(c.valid());
  EXPECT_EQ(c.Describe("Report.Syntax"), "");
  EXPECT_EQ(c.Describe("Report.Processing"), "!");
}

}  // namespace

namespace {

// Every object of every definition answers every property the export reads.
TEST(report_control_describe, ExportPropertiesAreKnown) {
  // Asked of texts, columns and computed fields alike; graphs are skipped below.
  const char* common[] = {
      "x",         "y",           "width",       "height",           "visible",
      "band",      "type",        "color",       "Background.Color", "Background.Mode",
      "Font.Face", "Font.Height", "Font.Italic", "font.underline",   "font.weight",
      "alignment", "Border"};
  // Asked in full of columns; computed fields are asked for coltype and Format alone.
  const char* data[] = {"coltype",        "Format",
                        "CheckBox.On",    "DDDW.Name",
                        "DDLB.Required",  "RadioButtons.Columns",
                        "Edit.CodeTable", "id"};
  const char* names[] = {"dw_xjrjzxg", "dw_yhckrjzxg", "dw_xjrjztj", "dw_yhckrjztj", "dw_cnmx",
                         "dw_yhrjz",   "dw_yhdzdgd",   "dw_yezst",   "dw_yhckrjz",   "dw_xjrjz",
                         "dw_login",   "dw_yhwh",      "dw_yyzl",    "dw_wldw",      "dw_jsfs",
                         "dw_yhzl",    "d_user",       "d_zdr",      "d_jsfs",       "d_wldw"};
  for (const char* n : names) {
    rt::report_control c;
    // ASSERT ends the whole test, so one definition that does not load leaves those after it in
    // the list unchecked.
    ASSERT_EQ(c.set_definition(n), 1) << c.last_error();
    for (const auto& o : c.definition().objects()) {
      if (o.kind() == "graph") continue;
      // Only "!" fails here; "?" passes, because an unset property is still a known one.
      for (const char* p : common)
        EXPECT_NE(c.Describe(o.name + "." + p), "!") << n << " " << o.name << "." << p;
      if (o.kind() == "text") {
        EXPECT_NE(c.Describe(o.name + ".text"), "!") << n << " " << o.name;
      }
      if (o.kind() != "column" && o.kind() != "compute") continue;
      for (const char* p : data) {
        if (o.kind() == "compute" && std::string(p) == "id") continue;
        // p is wrapped in std::string because comparing two char pointers would compare addresses,
        // not text.
        if (o.kind() == "compute" && std::string(p) != "coltype" && std::string(p) != "Format")
          continue;
        EXPECT_NE(c.Describe(o.name + "." + p), "!") << n << " " << o.name << "." << p;
      }
    }
    // Column numbers run 1..count and name the result columns.
    int count = std::atoi(c.Describe("Object.Report.Column.Count").c_str());
    // atoi turns a "!" reply into 0, so an unanswered count shows up here as a mismatch for a
    // definition that has columns.
    EXPECT_EQ(count, static_cast<int>(c.definition().columns().size())) << n;
    // Column numbers start at 1 and the vector at 0, so #1 is compared with columns()[0].
    for (int i = 1; i <= count; ++i)
      EXPECT_EQ(c.Describe("#" + std::to_string(i) + ".Name"),
                c.definition().columns()[static_cast<std::size_t>(i - 1)].name);
  }
}

}  // namespace

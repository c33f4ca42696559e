// The adapter answers in code page 936 what the engine holds in UTF-8, and reads typed
// values of columns and computed fields one to one.
#include "export/engine/reportcontrol_engine.h"

#include <gtest/gtest.h>

#include "runtime/report/report_control.h"
#include "runtime/text/codepage.h"

namespace {

std::string cp(const char* utf8) { return rt::utf8_to_codepage(utf8, 936); }

class reportcontrol_engine_test : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(ctl_.set_definition("dw_xjrjzxg"), 1) << ctl_.last_error();
    for (const char* d : {"2011-04-01", "2011-04-01", "2011-04-02"}) {
      int r = ctl_.InsertRow(0);
      ctl_.SetItemText(r, "日期", d);
      ctl_.SetItemText(r, "摘要", "现金收入");
      ctl_.SetItemText(r, "借方金额", "10.25");
      ctl_.SetItemText(r, "贷方金额", "0");
    }
  }
  rt::report_control ctl_;
  reportcontrol_engine rc_{&ctl_};
};

TEST_F(reportcontrol_engine_test, RepliesInCodePageText) {
  EXPECT_TRUE(rc_.IsValid());
  EXPECT_EQ(rc_.Describe(cp("日期_t.text")), cp("日期"));
  EXPECT_EQ(rc_.Describe(cp("t_1.band")), "trailer.1");
  EXPECT_EQ(rc_.Describe("Report.Processing"), "1");
  EXPECT_EQ(rc_.Describe(cp("日期.nothing")), "!");
  EXPECT_EQ(rc_.Syntax(), cp(ctl_.definition().syntax().c_str()));
  EXPECT_EQ(rc_.GetItemString(1, cp("摘要")), cp("现金收入"));
  EXPECT_EQ(rc_.GetObjectData(1, 6), cp("现金收入"));
  EXPECT_EQ(rc_.GetObjectData(4, 6), std::nullopt);
  EXPECT_EQ(rc_.Evaluate(cp("string(日期, 'yyyy年')"), 1), cp("2011年"));
  EXPECT_EQ(rc_.Modify(cp("日期.protect=1")), "");
}

TEST_F(reportcontrol_engine_test, TypedReadsAndGroups) {
  EXPECT_EQ(rc_.RowCount(), 3);
  EXPECT_EQ(rc_.GetItemDecimal(2, "compute_1"), (rc_decimal{2050, 2}));
  EXPECT_EQ(rc_.GetItemDecimal(1, cp("借方金额")), (rc_decimal{1025, 2}));
  EXPECT_EQ(rc_.GetItemNumber(1, cp("借方金额")), 10.25);
  EXPECT_EQ(rc_.GetItemDate(3, cp("日期")),
            (rc_date{std::chrono::year(2011), std::chrono::month(4), std::chrono::day(2)}));
  EXPECT_EQ(rc_.GetItemDate(1, cp("摘要")), std::nullopt);
  EXPECT_EQ(rc_.GetItemTime(1, cp("日期")), std::nullopt);
  EXPECT_EQ(rc_.FindGroupChange(1, 1), 1);
  EXPECT_EQ(rc_.FindGroupChange(2, 1), 3);
  EXPECT_EQ(rc_.FindGroupChange(4, 1), 0);
}

// Column names are converted once and kept; the kept names follow the code page.
TEST_F(reportcontrol_engine_test, AKeptNameAnswersEveryRow) {
  rt::scoped_ansi_codepage gbk(936);
  for (int pass = 0; pass < 2; ++pass) {
    for (std::int32_t row = 1; row <= 3; ++row) {
      EXPECT_EQ(rc_.GetItemString(row, cp("摘要")), cp("现金收入")) << row;
      EXPECT_EQ(rc_.GetItemDecimal(row, cp("借方金额")), (rc_decimal{1025, 2})) << row;
    }
  }
}

TEST_F(reportcontrol_engine_test, AnotherCodePageReadsTheNameAfresh) {
  const std::string name = cp("摘要");
  {
    rt::scoped_ansi_codepage gbk(936);
    EXPECT_EQ(rc_.GetItemString(1, name), cp("现金收入"));
  }
  // The same bytes in code page 1252 are other characters: no such column.
  rt::scoped_ansi_codepage latin(1252);
  EXPECT_EQ(rc_.GetItemString(1, name), std::nullopt);
  EXPECT_EQ(rc_.Describe("Report.Processing"), "1");  // ASCII passes unchanged
}

TEST(reportcontrol_engine, IsInvalid) {
  reportcontrol_engine rc(nullptr);
  EXPECT_FALSE(rc.IsValid());
  EXPECT_EQ(rc.Describe("Report.Syntax"), std::nullopt);
  EXPECT_EQ(rc.Syntax(), "");
  rt::report_control empty;
  reportcontrol_engine rc2(&empty);
  EXPECT_EQ(rc2.Describe("Report.Syntax"), "");
}

}  // namespace

// Data text for a UTF-16 workbook: straight from UTF-8 it is what the code-page text converts
// to; text whose trip through the code page could differ (CR, private use) keeps the code-page
// text.
TEST_F(reportcontrol_engine_test, UnicodeDataEqualsTheCodePageRoute) {
  enum class route { direct, code_page, either };
  struct text_case {
    const char* utf8;
    route expected;
  };
  const text_case cases[] = {
      {"现金收入", route::direct},
      {"plain ascii", route::direct},
      {"€ 12,50 \xF0\x9F\x98\x80", route::direct},
      {"bad \xFF utf-8", route::direct},
      {"a\r\nb", route::code_page},
      {"\xEE\x80\x80 private", route::code_page},
      {"\xED\xA0\x80 surrogate", route::either},
  };
  for (const auto& c : cases) {
    ctl_.SetItemText(1, "摘要", c.utf8);
    const std::string code_page = rc_.GetObjectData(1, 6).value();
    const rc_value value = rc_.object_data_unicode(1, 6);
    if (const auto* text = std::get_if<rt::utf16le>(&value)) {
      EXPECT_NE(c.expected, route::code_page) << c.utf8;
      EXPECT_EQ(*text, rt::to_utf16le(code_page)) << c.utf8;
    } else {
      EXPECT_NE(c.expected, route::direct) << c.utf8;
      EXPECT_EQ(value, rc_value(code_page)) << c.utf8;
    }
  }
  EXPECT_EQ(rc_.object_data_unicode(4, 6), rc_value());
  // Another code page keeps the code-page route.
  rt::scoped_ansi_codepage gbk(936);
  ctl_.SetItemText(1, "摘要", "现金收入");
  EXPECT_EQ(rc_.object_data_unicode(1, 6), rc_value(cp("现金收入")));
}

// Paths and evaluation requests convert through a kept store; more distinct ones than it
// keeps, and requests that differ only in their row, still answer right.
TEST_F(reportcontrol_engine_test, ManyDistinctPathsAnswerRight) {
  for (int i = 0; i < 2500; ++i) {
    EXPECT_EQ(rc_.Describe(cp("日期") + std::to_string(i) + ".text"), "!") << i;
    if (i % 500 == 0) {
      EXPECT_EQ(rc_.Describe(cp("日期_t.text")), cp("日期")) << i;
      EXPECT_EQ(rc_.GetItemString(1, cp("摘要")), cp("现金收入")) << i;
    }
  }
  for (int row = 1; row <= 3; ++row) {
    EXPECT_EQ(rc_.Describe(cp("evaluate('string(日期, \"yyyy年\")', ") + std::to_string(row) + ")"),
              cp("2011年"))
        << row;
    EXPECT_EQ(rc_.Describe(cp("evaluate('摘要 + \"，\"', ") + std::to_string(row) + ")"),
              cp("现金收入，"))
        << row;
  }
}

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

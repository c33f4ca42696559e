// Column names are converted once and kept: the kept names follow the code page, and
// ASCII text passes both ways unchanged.
#include <gtest/gtest.h>

#include "export/engine/reportcontrol_engine.h"
#include "runtime/report/report_control.h"
#include "runtime/text/codepage.h"

namespace {

std::string cp936(const char* utf8) { return rt::utf8_to_codepage(utf8, 936); }

class AdapterNames : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(ctl_.set_definition("dw_xjrjzxg"), 1) << ctl_.last_error();
    for (const char* memo : {"现金收入", "银行存款"}) {
      const int r = ctl_.InsertRow(0);
      ctl_.SetItemText(r, "日期", "2011-04-01");
      ctl_.SetItemText(r, "摘要", memo);
      ctl_.SetItemText(r, "借方金额", "10.25");
      ctl_.SetItemText(r, "贷方金额", "0");
    }
  }
  rt::report_control ctl_;
  reportcontrol_engine rc_{&ctl_};
};

TEST_F(AdapterNames, AKeptNameAnswersEveryRow) {
  rt::scoped_ansi_codepage gbk(936);
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(rc_.GetItemString(1, cp936("摘要")), cp936("现金收入"));
    EXPECT_EQ(rc_.GetItemString(2, cp936("摘要")), cp936("银行存款"));
    EXPECT_EQ(rc_.GetItemDecimal(2, cp936("借方金额")), (rc_decimal{1025, 2}));
    EXPECT_EQ(rc_.GetItemString(1, "compute_1"), "10.25");
  }
}

TEST_F(AdapterNames, AnotherCodePageReadsTheBytesAfresh) {
  const std::string name = cp936("摘要");
  {
    rt::scoped_ansi_codepage gbk(936);
    EXPECT_EQ(rc_.GetItemString(1, name), cp936("现金收入"));
  }
  // The same bytes in code page 1252 are other characters: no such column.
  rt::scoped_ansi_codepage latin(1252);
  EXPECT_EQ(rc_.GetItemString(1, name), std::nullopt);
  EXPECT_EQ(rc_.Describe("Report.Processing"), "1");
}

}  // namespace

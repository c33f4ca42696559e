// Number text in the report engine under a locale that writes numbers with a comma: values
// print with a point and expressions read "1.5" as one and a half.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "runtime/report/report_control.h"
#include "runtime/report/report_value.h"

namespace {

class report_control_locale_test : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale";
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(report_control_locale_test, ValuesAndExpressionsKeepThePoint) {
  EXPECT_EQ(rt::report_value::of_double(1.5).to_text(), "1.5");
  EXPECT_EQ(rt::report_value::of_double(-2744.125).to_text(), "-2744.125");
  EXPECT_EQ(rt::report_value::of_double(1e-20).to_text(), "1e-20");
  rt::report_control form;
  ASSERT_EQ(form.set_definition("dw_yhckrjz"), 1) << form.last_error();
  form.InsertRow(0);
  struct Case {
    const char* expression;
    const char* value;
  } cases[] = {
      {"1.5 * 2", "3.0"},
      // beyond 18 digits: read as a double
      {"1234567890123456789.5e-10 * 1", "123456789.012346"},
      {"2.5e0 + 0.25", "2.75"},
  };
  for (const auto& k : cases)
    EXPECT_EQ(form.Describe(std::string("evaluate('") + k.expression + "', 1)"), k.value)
        << k.expression;
  EXPECT_EQ(form.SetItemText(1, "借方金额", "12.75"), 1);
  EXPECT_EQ(form.GetItemDecimal(1, "借方金额")->to_string(), "12.75");
}

}  // namespace

// Inputs at the edges: numbers with exponents next to the range limits, typed and in
// expressions, and Modify with property names the definition text cannot hold.
#include <gtest/gtest.h>

#include <string>

#include "runtime/report/decimal.h"
#include "runtime/report/report_control.h"
#include "runtime/report/report_definition.h"

namespace {

TEST(decimal, ExponentsNextToTheRange) {
  struct Case {
    const char* text;
    const char* value;  // null: refused
  } cases[] = {
      {"0e18", "0"},
      {"0e19", "0"},
      {"0e38", "0"},
      {"0e39", "0"},
      {"0e40", "0"},
      {"-0e39", "0"},
      {"0.0e40", "0"},
      {"000e39", "0"},
      {"0e41", nullptr},
      {"0e-39", "0.000000000000000000"},
      {"0e-40", "0.000000000000000000"},
      {"1e18", "1000000000000000000"},
      {"9e18", "9000000000000000000"},
      {"1e19", nullptr},
      {"10e18", nullptr},
      {"0.1e19", "1000000000000000000"},
      {"1e39", nullptr},
      {"1e40", nullptr},
      {"-1e39", nullptr},
      {"1e-18", "0.000000000000000001"},
      {"1e-19", "0.000000000000000000"},
      {"9223372036854775807", "9223372036854775807"},
      {"9223372036854775808", nullptr},
      {"92233720368547758.07e1", "922337203685477580.7"},
      {"92233720368547758.08e2", nullptr},
  };
  for (const auto& k : cases) {
    auto d = rt::decimal::parse(k.text);
    if (!k.value) {
      EXPECT_FALSE(d) << k.text;
    } else {
      ASSERT_TRUE(d) << k.text;
      EXPECT_EQ(d->to_string(), k.value) << k.text;
    }
  }
}

TEST(decimal, TypedAmountAndExpressionWithAZeroMantissa) {
  rt::report_control form;
  ASSERT_EQ(form.set_definition("dw_yhckrjz"), 1) << form.last_error();
  int r = form.InsertRow(0);
  for (const char* text : {"0e39", "0e40", "-0e39"}) {
    ASSERT_EQ(form.SetItemText(r, "借方金额", "12.5"), 1);
    EXPECT_EQ(form.SetItemText(r, "借方金额", text), 1) << text;
    EXPECT_EQ(form.GetItemDecimal(r, "借方金额")->to_string(), "0.00") << text;
  }
  EXPECT_EQ(form.SetItemText(r, "借方金额", "1e39"), -1);
  EXPECT_EQ(form.Describe("evaluate('0e39 + 2', 1)"), "2");
  EXPECT_EQ(form.Describe("evaluate('0e40 * 3', 1)"), "0");
}

// Every name refused leaves the printed definition as it was, and that text parses back.
TEST(report_control_modify, NamesTheDefinitionCannotHoldAreRefused) {
  rt::report_control form;
  ASSERT_EQ(form.set_definition("dw_yhckrjz"), 1) << form.last_error();
  const std::string before = form.Describe("Report.Syntax");
  const char* refused[] = {
      "report.x y=1",
      "report.=1",
      "object.report.a)b=1",
      "report.detail.x y=1",
      "report.a\tb=1",
      "借方金额.edit.x y=1",
      "借方金额.edit.x)=1",
      "借方金额.ddlb.x y=1",
      "借方金额.dddw.a b=1",
      "借方金额.checkbox.a b=1",
      "方向.radiobuttons.a b=1",
      "借方金额.edit.a\nb=1",
      // an empty name, or an empty part of one, on every path (found by fuzzing)
      "report.header.=1",
      "report.detail..height=1",
      "report..x=1",
      "report.x.=1",
      "object.report.header.=1",
      "借方金额.=1",
      "借方金额.edit.=1",
      "借方金额..x=1",
      // the first change is good, the second is not: neither is made
      "借方金额.protect=1 借方金额.edit.a b=1",
  };
  for (const char* m : refused) {
    std::string reply = form.Modify(m);
    EXPECT_NE(reply.find("Property name cannot be written"), std::string::npos)
        << m << ": " << reply;
    EXPECT_TRUE(form.Describe("Report.Syntax") == before) << m;
  }
  // Values the definition could not load again are refused the same way (found by fuzzing).
  EXPECT_EQ(form.Modify("rEport.detail.height=100\xFF"),
            "Height of detail must be a whole number: 100\xFF");
  EXPECT_EQ(form.Modify("report.detail.height=1e3"),
            "Height of detail must be a whole number: 1e3");
  EXPECT_EQ(form.Modify("编号_t.band=nowhere"), "Unknown band: nowhere");
  EXPECT_TRUE(form.Describe("Report.Syntax") == before);
  EXPECT_EQ(form.Modify("编号_t.band=Header report.detail.height=-5"), "");
  EXPECT_EQ(form.Describe("编号_t.band"), "Header");
  // Names that print as they are still go in, and the text parses back with them.
  EXPECT_EQ(form.Modify("report.x_y=1 借方金额.edit.limit=5 借方金额.ddlb.x(y=2"), "");
  std::string after = form.Describe("Report.Syntax");
  EXPECT_NE(after.find("x_y=1"), std::string::npos);
  std::string err;
  EXPECT_TRUE(rt::report_definition::parse(after, "modified", err)) << err;
  rt::report_control again;
  EXPECT_EQ(again.set_definition_text(after, "modified"), 1) << again.last_error();
  EXPECT_EQ(again.Describe("借方金额.edit.limit"), "5");
}

}  // namespace

namespace {

// Sums skip what is no number (a computed text), and whole numbers past the 64-bit range
// add as decimals that clamp instead of wrapping.
TEST(report_expression_sum, TextsAddNothingAndLargeWholeNumbersClamp) {
  rt::report_control report;
  ASSERT_EQ(report.set_definition("dw_cnmx"), 1) << report.last_error();
  for (int i = 0; i < 2; ++i) report.InsertRow(0);
  EXPECT_EQ(report.Describe("evaluate('sum(9223372036854775807 for all)', 1)"),
            "9223372036854775807");
  EXPECT_EQ(report.Describe("evaluate('sum(-9223372036854775807 - 1 for all)', 1)"),
            "-9223372036854775808");
  ASSERT_EQ(report.Modify("compute_1.expression='if(1 = 1, ~'big~', ~'small~')'"), "");
  EXPECT_EQ(report.Describe("evaluate('compute_1', 1)"), "big");
  EXPECT_EQ(report.Describe("evaluate('compute_6', 1)"), "0");
}

}  // namespace

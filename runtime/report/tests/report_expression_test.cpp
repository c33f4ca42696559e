// The expression language, display formats and exact decimals as tables of cases, on a
// control holding rows in memory (no database).
#include "runtime/report/report_expression.h"

#include <gtest/gtest.h>

#include "runtime/report/decimal.h"
#include "runtime/report/display_format.h"
#include "runtime/report/report_control.h"

namespace {

using rt::report_value;

// Month and day are unsigned because the std::chrono types take unsigned counts. The parts go
// straight into the value, and nothing here checks that the date exists.
rt::date_value ymd(int y, unsigned m, unsigned d) {
  return rt::date_value{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
}

// The raw string leaves each ~t as two characters for the definition's reader. The order of the
// results matters: 金额 stands second, so the case "#2 + 1" reads it and gives 11.50 on row 1. The
// height 88 is what rowheight() answers.
const char* definition = R"(report(name=t)
result(name=日期 type=date)
result(name=金额 type=decimal(2))
result(name=数量 type=long)
result(name=名称 type=char(20))
result(name=方向 type=char(2) values="借~t借/贷~t贷/")
detail(height=88)
group(level=1 by=(日期))
column(name=方向 edit.style=ddlb)
compute(name=净额 expression="金额 * 2")
)";

// Rows 1 and 2 share a date and row 3 has its own, so group level 1 splits them into {1, 2} and
// {3}. Row 2 has no amount or quantity, which makes it the row for null handling. Changing a row
// changes the sums expected in several tables.
class report_expression_test : public ::testing::Test {
 protected:
  // The rows are added in date order because the group and running-sum cases count on equal dates
  // being neighbours. ASSERT stops here on a bad definition, before the rows are added.
  void SetUp() override {
    ASSERT_EQ(c_.set_definition_text(definition, "t.rpt"), 1) << c_.last_error();
    add("2011-04-01", "10.50", "3", "现金收入", "借");
    add("2011-04-01", "", "", "", "贷");
    add("2011-04-15", "-2.25", "7", "abc", "借");
  }
  // An empty amount or quantity is stored as null, not 0: isnull(金额) holds on row 2 and count(金额
  // for all) is 2. An empty name is not set at all, so the column stays as InsertRow left it.
  void add(const char* d, const char* amount, const char* n, const char* name, const char* dir) {
    int r = c_.InsertRow(0);
    c_.SetItemText(r, "日期", d);
    c_.SetItemText(r, "金额", amount);
    c_.SetItemText(r, "数量", n);
    if (*name) c_.SetItemText(r, "名称", name);
    c_.SetItemText(r, "方向", dir);
  }
  rt::report_control c_;
};

TEST_F(report_expression_test, ValuesForRows) {
  struct Case {
    const char* expr;
    int row;
    // An empty optional stands for a null result. Evaluate also answers that for an expression it
    // refuses, so such a case alone does not tell the two apart.
    std::optional<std::string> value;
  } cases[] = {
      {"1 + 2 * 3", 1, "7"},
      {"(1 + 2) * 3", 1, "9"},
      {"7 / 2", 1, "3.500000"},
      {"金额 + 0.005", 1, "10.505"},
      {"金额 - 金额", 1, "0.00"},
      {"金额 * 数量", 1, "31.50"},
      {"净额", 1, "21.00"},
      {"-金额", 3, "2.25"},
      {"金额 + 1", 2, std::nullopt},  // null propagates
      {"金额 > 10 and 数量 = 3", 1, "1"},
      {"金额 > 10 or 金额 > 100", 2, std::nullopt},
      {"1 > 2 and 金额 > 1", 2, "0"},  // false and null is false
      {"not 金额 > 100", 1, "1"},
      {"名称 = '现金收入'", 1, "1"},
      {"名称 <> \"abc\"", 3, "0"},
      {"数量 != 3", 1, "0"},
      {"1 < 2 and 2 > 1 and 2 <= 2 and 2 >= 3", 1, "0"},
      {"1<2", 1, "1"},
      {"'it~'s'", 1, "it's"},
      {"'a' + 名称", 3, "aabc"},
      {"if(金额 > 0, '收', '支')", 3, "支"},
      {"if(isnull(金额), 0, 1)", 2, "0"},
      {"string(日期, 'yyyy-mm-dd')", 1, "2011-04-01"},
      {"string(日期,'yyyy-mm-dd') >='2011-04-01' and string(日期,'yyyy-mm-dd') <='2011-04-30'", 3,
       "1"},
      {"string(日期, 'yyyy年mm月dd日')", 3, "2011年04月15日"},
      {"string(金额, '#,##0.00')", 1, "10.50"},
      {"string(金额)", 1, "10.5"},
      {"日期 >= '2011-04-10'", 3, "1"},
      {"year(日期) * 100 + month(日期)", 1, "201104"},
      {"day(日期)", 3, "15"},
      {"date('2011-02-03')", 1, "2011-02-03"},
      {"len(名称)", 1, "4"},
      {"mid(名称, 3)", 1, "收入"},
      {"mid(名称, 2, 1)", 1, "金"},
      {"trim('  x ')", 1, "x"},
      {"trim('   ') + '.'", 1, "."},
      {"upper(名称)", 3, "ABC"},
      {"lower('AbZ 现金') + upper('aZz')", 1, "abz 现金AZZ"},
      {"long('12')", 1, "12"},
      {"abs(金额)", 3, "2.25"},
      {"round(金额, 1)", 1, "10.5"},
      {"sum(金额 for all)", 1, "8.25"},
      {"count(金额 for all)", 2, "2"},
      {"sum(金额 for group 1)", 2, "10.50"},
      {"sum(金额 for group 1)", 3, "-2.25"},
      {"cumulativeSum(金额 for all)", 3, "8.25"},
      {"cumulativeSum(数量 for group 1)", 2, "3"},
      {"max(数量 for all)", 1, "7"},
      {"min(金额 for all)", 1, "-2.25"},
      {"sum(净额 for all)", 1, "16.50"},
      {"LookUpDisplay(方向)", 2, "贷"},
      {"rowheight()", 1, "88"},
      {"getrow()", 2, "2"},
      {"#2 + 1", 1, "11.50"},
  };
  // Aggregates skip nulls: sum(金额 for all) is 10.50 - 2.25 = 8.25, and group 1 seen from row 2
  // gives 10.50. A comparison binds tighter than "not", so "not 金额 > 100" negates 10.50 > 100 and
  // gives 1.
  for (const auto& k : cases) EXPECT_EQ(c_.Evaluate(k.expr, k.row), k.value) << k.expr;
}

// A running sum keeps each row's kind and value whether every sum is a decimal (kept compact)
// or some are not (a double, a long, a null row).
TEST_F(report_expression_test, CumulativeSumsKeepEveryRowsKind) {
  struct Case {
    const char* expr;
    // The expected texts for rows 1 to 3, held at index row - 1.
    std::optional<std::string> rows[3];
  } cases[] = {
      {"cumulativeSum(金额 for all)", {"10.50", "10.50", "8.25"}},
      {"cumulativeSum(数量 for all)", {"3", "3", "10"}},
      {"cumulativeSum(if(getrow() = 3, 7 / 2, 金额) for all)", {"10.50", "10.50", "14.000000"}},
      {"cumulativeSum(if(getrow() = 1, 7 / 2, 金额) for all)",
       {"3.500000", "3.500000", "1.250000"}},
      {"cumulativeSum(金额 for group 1)", {"10.50", "10.50", "-2.25"}},
  };
  // With 7 / 2 on row 3 the sums run 10.50, 10.50 (null adds nothing), then 10.50 + 3.500000 =
  // 14.000000. With it on row 1, the six decimals carry on to the last row: 3.500000 - 2.25 =
  // 1.250000. The group case starts afresh on row 3 with -2.25.
  for (const auto& k : cases) {
    for (int row = 1; row <= 3; ++row) {
      EXPECT_EQ(c_.Evaluate(k.expr, row), k.rows[row - 1]) << k.expr << " row " << row;
    }
  }
}

// The smallest long is reached as -9223372036854775807 - 1. It has no positive counterpart in 64
// bits, so both abs and negation give 9223372036854775807. The product case is 2^32 * 2^32 = 2^64,
// also past the range.
TEST_F(report_expression_test, LongsAndTextPiecesAtTheLimits) {
  // A long result past 64 bits clamps, as exact decimals do; counts of characters far
  // out of range take what there is.
  const std::pair<const char*, const char*> cases[] = {
      {"long('9223372036854775807') + 1", "9223372036854775807"},
      {"long('-9223372036854775807') - 2", "-9223372036854775808"},
      {"long('4294967296') * long('4294967296')", "9223372036854775807"},
      {"abs(long('-9223372036854775807') - 1)", "9223372036854775807"},
      {"-(long('-9223372036854775807') - 1)", "9223372036854775807"},
      {"long('9223372036854775807') - 1", "9223372036854775806"},
      {"mid('abcd', 2, long('9223372036854775807'))", "bcd"},
      {"right('abcd', long('-9223372036854775807') - 1)", ""},
      {"right('abcd', long('9223372036854775807'))", "abcd"},
      {"right('abcd', 2)", "cd"},
      {"left('abcd', long('9223372036854775807'))", "abcd"},
  };
  for (const auto& [expr, value] : cases) EXPECT_EQ(c_.Evaluate(expr, 1), value) << expr;
}

TEST_F(report_expression_test, DeepNestingIsRefusedNotOverflowingTheStack) {
  // Parentheses, minus and "not" can each nest without end, so the depth limit has to hold for all
  // three.
  for (const std::string& open : {std::string("("), std::string("-"), std::string("not ")}) {
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += open;
    deep += "1";
    // Closing the parentheses keeps the text well formed, so the empty result comes from its depth
    // and not from a missing ')'.
    if (open == "(") deep += std::string(100000, ')');
    EXPECT_EQ(c_.Evaluate(deep, 1), std::nullopt) << open;
  }
  // Fifty levels must still evaluate, so a lower limit on depth would fail here.
  EXPECT_EQ(c_.Evaluate(std::string(50, '(') + "1" + std::string(50, ')'), 1), "1");
}

TEST_F(report_expression_test, BadExpressionsDoNotCompile) {
  struct Case {
    const char* expr;
    const char* error;
  } cases[] = {
      {"没有这列 + 1", "unknown name 没有这列"},
      {"nofunc(1)", "unknown function nofunc"},
      {"(1 + 2", "missing ')'"},
      {"1 +", "unexpected end of expression"},
      {"'open", "unterminated text"},
      {"sum(金额 for group)", "expected a group level after 'for group'"},
      {"mid('a')", "wrong number of arguments to mid"},
      {"1 2", "unexpected '2'"},
      {"金额 $ 2", "unexpected character '$'"},
      {"金额 ! 2", "unexpected character '!'"},
  };
  for (const auto& k : cases) {
    // A fresh string for each case, so a message from the case before cannot satisfy the
    // comparison.
    std::string err;
    // Compiling directly gives access to the message, which the value from Evaluate does not
    // carry.
    EXPECT_FALSE(rt::report_expression::compile(
        k.expr,
        [](std::string_view n) -> std::optional<std::pair<bool, int>> {
          // 金额 is the one name that resolves, so 没有这列 is reported as unknown while the other cases
          // get past their names to the error they are about.
          if (n == "金额") return std::pair{false, 0};
          return std::nullopt;
        },
        err))
        << k.expr;
    EXPECT_EQ(err, k.error) << k.expr;
  }
}

TEST(display_format, Table) {
  // Parsing from text keeps the written decimals, so 1234.5 and 1234.50 are different inputs to
  // [general]. The text must be a valid number, since the result is dereferenced unchecked.
  auto d = [](const char* s) { return report_value::of_decimal(*rt::decimal::parse(s)); };
  struct Case {
    report_value value;
    const char* format;
    const char* text;
  } cases[] = {
      {d("1234.5"), "[general]", "1234.5"},
      {d("1234.50"), "[GENERAL]", "1234.5"},
      {d("1234.5"), "0.00", "1234.50"},
      {d("1234.005"), "0.00", "1234.01"},  // half away from zero, exactly
      {d("-1234.005"), "0.00", "-1234.01"},
      {d("1234567.891"), "#,##0.00", "1,234,567.89"},
      {d("-1234567.891"), "#,##0.00", "-1,234,567.89"},
      {d("0.5"), "#,##0.00", "0.50"},
      {d("0"), "0.00;(0.00);'零'", "零"},
      {d("-3"), "0.00;(0.00)", "(3.00)"},
      {report_value::of_long(42), "0", "42"},
      {report_value::of_long(42), "", "42"},
      {report_value::of_date(ymd(2011, 4, 1)), "yyyy-mm-dd", "2011-04-01"},
      {report_value::of_date(ymd(2011, 4, 1)), "yyyy年mm月dd日", "2011年04月01日"},
      {report_value::of_date(ymd(2011, 4, 1)), "[general]", "2011-04-01"},
      {report_value::of_date(ymd(2011, 4, 1)), "yy/m/d", "11/4/1"},
      {report_value::of_date(ymd(2011, 4, 1)), "YYYY-Mm-dD", "2011-04-01"},
      {report_value::of_datetime({ymd(2011, 4, 1), rt::time_value::of(9, 5, 7)}),
       "yyyy-mm-dd hh:mm:ss", "2011-04-01 09:05:07"},
      {report_value::of_time(rt::time_value::of(13, 4, 0)), "hh:mm", "13:04"},
      {report_value::text("secret"), "*********", "******"},
      {report_value::text("口令"), "***", "**"},
      {report_value::text("文字"), "[general]", "文字"},
      {report_value(), "0.00", ""},
  };
  // Sections go by sign: -3 takes the second one, whose parentheses replace the minus, and 0 takes
  // the third. "mm" is the month after a year but minutes after "hh", giving 04 and 05 in one
  // format. A mask of stars gives one star per character, not per byte: 口令 becomes two.
  for (const auto& k : cases) EXPECT_EQ(rt::format_value(k.value, k.format), k.text) << k.format;
}

TEST(decimal, ExactArithmeticAndParsing) {
  auto p = [](const char* s) { return *rt::decimal::parse(s); };
  EXPECT_EQ((p("0.1") + p("0.2")).to_string(), "0.3");
  // Equality goes by value and ignores trailing zeros: 0.3 equals 0.30.
  EXPECT_EQ(p("0.1") + p("0.2"), p("0.30"));
  EXPECT_EQ((p("100.00") - p("30.50")).to_string(), "69.50");
  // Multiplying adds the decimals of both sides, 1 + 2 = 3, and does not round.
  EXPECT_EQ((p("1.5") * p("2.25")).to_string(), "3.375");
  EXPECT_EQ(rt::decimal::divide(p("1"), p("3"))->to_string(), "0.333333");
  // Division by zero gives an empty optional, so callers must test the result before dereferencing
  // it.
  EXPECT_FALSE(rt::decimal::divide(p("1"), p("0")));
  // A half rounds away from zero on both sides: 12.345 to 12.35 and -12.345 to -12.35.
  EXPECT_EQ(p("12.345").rescaled(2).to_string(), "12.35");
  EXPECT_EQ(p("-12.345").rescaled(2).to_string(), "-12.35");
  EXPECT_EQ(p("1e3").to_string(), "1000");
  EXPECT_EQ(p("1.5E-2").to_string(), "0.015");
  EXPECT_EQ(p(" -.5 ").to_string(), "-0.5");
  EXPECT_EQ(p("12.50").normalized().to_string(), "12.5");
  EXPECT_LT(p("-0.01"), p("0"));
  EXPECT_EQ(p("0e5").to_string(), "0");
  EXPECT_EQ(p("5.").to_string(), "5");
  // A sign, a point or an exponent without digits is no number (typed "-" is not 0).
  for (const char* bad : {"", "abc", "1.2.3", "1e", "12x", "99999999999999999999", "-", "+", ".",
                          "-.", " . ", "e5", "-e2", "1e40", "1e19", "123456789e30"})
    EXPECT_FALSE(rt::decimal::parse(bad)) << bad;
}

TEST(decimal, DoublesBeyondTheRangeClampToTheLargestUnits) {
  // The clamped value gives up the six decimals asked for: all 64 bits go to the whole number.
  EXPECT_EQ(rt::decimal::of_double(1e300, 6).to_string(), "9223372036854775807");
  // Both inputs lie below the range, so they clamp to the same value although they differ.
  EXPECT_EQ(rt::decimal::of_double(-1e300, 2), rt::decimal::of_double(-1e30, 2));
  EXPECT_EQ(rt::format_value(report_value::of_double(1e300), "0"), "9223372036854775807");
}

TEST(decimal, DivisionByManyDecimalsAndNegationAtTheLimits) {
  auto p = [](const char* s) { return *rt::decimal::parse(s); };
  struct Case {
    const char* a;
    const char* b;
    const char* quotient;
  } cases[] = {
      {"1000", "0.037037037037037037", "27000.00000000000003"},
      {"7", "0.000000000000000003", "2333333333333333333"},
      {"-7", "0.000000000000000003", "-2333333333333333333"},
      {"1000", "0.000000000000000003", "9223372036854775807"},  // beyond the range: clamped
      {"2", "-3", "-0.666667"},
  };
  // The first quotient is 27000.000000000000027 before rounding. Fourteen decimals make the units
  // 2700000000000000003, which fit in 64 bits; a fifteenth would need twenty digits.
  for (const auto& k : cases)
    EXPECT_EQ(rt::decimal::divide(p(k.a), p(k.b))->to_string(), k.quotient) << k.a << "/" << k.b;
  // The units -9223372036854775808 have no positive counterpart, so the result stops at the
  // largest, one hundredth short: .07 instead of .08.
  EXPECT_EQ((-rt::decimal(INT64_MIN, 2)).to_string(), "92233720368547758.07");
}

TEST(report_value, DateTexts) {
  EXPECT_EQ(rt::parse_date("2011-04-01"), ymd(2011, 4, 1));
  // A time after the date is accepted and dropped.
  EXPECT_EQ(rt::parse_date("2011-04-01 00:00:00"), ymd(2011, 4, 1));
  EXPECT_EQ(rt::parse_date("2011/4/1"), ymd(2011, 4, 1));
  // The day is checked against the calendar month, not just against 31.
  EXPECT_FALSE(rt::parse_date("2011-02-30"));
  // A missing day is refused, not taken as the first.
  EXPECT_FALSE(rt::parse_date("2011-04"));
  EXPECT_FALSE(rt::parse_date("x"));
  // Seconds may be left out and count as 0.
  EXPECT_EQ(rt::parse_time("09:05")->micros, rt::time_value::of(9, 5, 0).micros);
  EXPECT_FALSE(rt::parse_time("25:00"));
}

}  // namespace

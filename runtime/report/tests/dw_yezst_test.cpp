// The balance chart's query: its points (one a day of the range that has rows, the balance
// of every row up to the end of that day, empty amounts as 0) are those of the definition it
// replaced, which summed every earlier row once per day, on a small journal with several
// rows a day, empty amounts and dates, fractions that binary floating point does not hold,
// and rows of both kinds before, inside and after the ranges.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/report/report_control.h"
#include "runtime/report/report_value.h"
#include "runtime/report/tests/report_test_database.h"

namespace {

using rt::report_value;

// The query the definition had before: a correlated sum over every row up to each day.
constexpr const char* kSummingQuery =
    "query(sql=\"select a.日期, (select sum(coalesce(借方金额, 0) - coalesce(贷方金额, 0)) from "
    "收入支出明细表 where 日期 <= a.日期) as 余额 from 收入支出明细表 a where a.日期 >= :ks and "
    "a.日期 <= :js group by a.日期 order by a.日期\")";

std::string definition_text() {
  std::ifstream in(rt::report_directory() + "/dw_yezst.rpt");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The definition with its query line replaced by kSummingQuery.
std::string with_summing_query(const std::string& text) {
  const std::size_t start = text.find("\nquery(");
  const std::size_t end = text.find('\n', start + 1);
  if (start == std::string::npos || end == std::string::npos) return {};
  return text.substr(0, start + 1) + kSummingQuery + text.substr(end);
}

// The points of a retrieve as "date balance" lines; "failed" when it failed.
std::string points(rt::report_control& chart, const char* from, const char* to) {
  const auto first = rt::parse_date(from);
  const auto last = rt::parse_date(to);
  if (!first || !last) {
    ADD_FAILURE() << "not dates: " << from << " " << to;
    return "not dates";
  }
  const std::int32_t n =
      chart.Retrieve({report_value::of_date(*first), report_value::of_date(*last)});
  if (n < 0) return "failed: " + chart.last_error();
  std::string out;
  for (std::int32_t r = 1; r <= n; ++r) {
    out += chart.GetItemString(r, "日期").value_or("null") + " " +
           chart.GetItemString(r, "余额").value_or("null") + "\n";
  }
  return out;
}

class dw_yezst_test : public report_test::database {
 protected:
  void SetUp() override {
    database::SetUp();
    struct row {
      const char* date;   // nullptr: no date
      const char* debit;  // nullptr: empty
      const char* credit;
      const char* kind;
    };
    const row rows[] = {
        {"2011-03-30", "1000", "0", "现金"},  // before every range
        {"2011-03-31", "0.1", nullptr, "银行"},
        {"2011-03-31", "0.2", "0", "现金"},
        {"2011-04-01", "0", "0.3", "现金"},
        {"2011-04-01", nullptr, nullptr, "现金"},  // both empty: counts 0
        {"2011-04-01", "12345678.91", "0.01", "银行"},
        {"2011-04-03", nullptr, "250.75", "其它"},
        {"2011-04-03", "-40", "0", "现金"},
        {"2011-04-03", "0.07", "0", "银行"},
        {nullptr, "5000", "0", "现金"},  // no date: in no balance and no point
        {"2011-04-05", "0", "12345678.87", "现金"},
        {"2011-04-30", "3.33", "1.11", "银行"},
        {"2011-05-02", "7", "0", "现金"},  // after the ranges
    };
    for (const row& r : rows) {
      const auto value = [](const char* v) {
        return v ? rt::sql_text(v) : rt::sql_value{rt::sql_null{}};
      };
      ASSERT_EQ(tr_.execute("insert into 收入支出明细表 (日期, 借方金额, 贷方金额, 类别, 勾对) "
                            "values (?, ?, ?, ?, '0')",
                            {value(r.date), value(r.debit), value(r.credit), rt::sql_text(r.kind)}),
                0)
          << tr_.SQLErrText;
    }
    ASSERT_EQ(tr_.commit(), 0);
  }
};

TEST_F(dw_yezst_test, PointsAreThoseOfTheSummingQuery) {
  const std::string text = definition_text();
  ASSERT_EQ(text.find("select a.日期, (select sum"), std::string::npos)
      << "the definition still sums per day";
  const std::string summing = with_summing_query(text);
  ASSERT_NE(summing.find(kSummingQuery), std::string::npos);
  rt::report_control chart;
  rt::report_control before;
  ASSERT_EQ(chart.set_definition("dw_yezst"), 1) << chart.last_error();
  ASSERT_EQ(before.set_definition_text(summing, "dw_yezst before"), 1) << before.last_error();
  chart.SetTransObject(tr_);
  before.SetTransObject(tr_);

  struct range_case {
    const char* from;
    const char* to;
    int points;  // a check that the comparison is not between two empty charts
  };
  const range_case ranges[] = {
      {"2000-01-01", "2026-12-31", 7},  // every day with a date
      {"2011-04-01", "2011-04-30", 4},  // rows before the range count in every balance
      {"2011-04-03", "2011-04-03", 1},  // one day: its balance after all its rows
      {"2011-04-02", "2011-04-02", 0},  // a day without rows
      {"2011-04-06", "2011-04-29", 0},  // a range without rows between days with rows
      {"2011-04-30", "2011-04-01", 0},  // start after end
      {"2011-03-31", "2011-04-01", 2},  // the large amount and the fractions on one day
      {"2011-05-01", "2099-12-31", 1},  // after every other row
  };
  for (const range_case& r : ranges) {
    const std::string got = points(chart, r.from, r.to);
    EXPECT_EQ(got, points(before, r.from, r.to)) << r.from << " to " << r.to;
    EXPECT_EQ(std::count(got.begin(), got.end(), '\n'), r.points) << r.from << " to " << r.to;
  }
  // One balance in full: 1000 + 0.1 + 0.2 - 0.3 + 12345678.91 - 0.01 on 2011-04-01.
  EXPECT_EQ(points(chart, "2011-04-01", "2011-04-01"), "2011-04-01 12346678.90\n");
}

}  // namespace

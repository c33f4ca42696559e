// Retrieval through a transaction: the journal list's running balance, day totals and day
// trailers, filters, the detail report's sort and groups, and the chart's points.
#include <gtest/gtest.h>

#include "runtime/report/report_control.h"
#include "runtime/report/tests/report_test_database.h"

namespace {

using rt::report_value;

rt::date_value ymd(int y, unsigned m, unsigned d) {
  return rt::date_value{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
}

std::string dec(const rt::report_control& c, int row, const char* name) {
  auto v = c.GetItemDecimal(row, name);
  return v ? v->to_string() : "null";
}

class report_control_journal_list_test : public report_test::database {
 protected:
  void SetUp() override {
    database::SetUp();
    journal("2011-04-01", "100.00", "0", "现金");
    journal("2011-04-01", "0", "30.50", "现金");
    journal("2011-04-02", "200", "0", "现金");
    journal("2011-04-01", "10.1", "0", "现金");  // same date, apart: a trailer of its own
    journal("2011-04-01", "999", "0", "银行");   // a bank row: not in the cash list
    ASSERT_EQ(tr_.commit(), 0);
    ASSERT_EQ(list_.set_definition("dw_xjrjzxg"), 1) << list_.last_error();
    list_.SetTransObject(tr_);
  }
  rt::report_control list_;
};

TEST_F(report_control_journal_list_test, RunningBalanceDayTotalsAndTrailers) {
  ASSERT_EQ(list_.Retrieve(), 4) << list_.last_error();
  const char* balance[] = {"100.00", "69.50", "269.50", "279.60"};
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(dec(list_, r, "compute_1"), balance[r - 1]) << r;
  // Groups start at rows 1, 3 and 4: the two 2011-04-01 runs are separate groups.
  EXPECT_EQ(list_.FindGroupChange(1, 1), 1);
  EXPECT_EQ(list_.FindGroupChange(2, 1), 3);
  EXPECT_EQ(list_.FindGroupChange(4, 1), 4);
  EXPECT_EQ(list_.FindGroupChange(5, 1), 0);
  // Trailer values read at the group's last row.
  EXPECT_EQ(dec(list_, 2, "compute_3"), "100.00");
  EXPECT_EQ(dec(list_, 2, "compute_4"), "30.50");
  EXPECT_EQ(dec(list_, 2, "compute_5"), "69.50");
  EXPECT_EQ(dec(list_, 4, "compute_3"), "10.10");
  EXPECT_EQ(dec(list_, 4, "compute_5"), "10.10");
  EXPECT_EQ(list_.GetItemNumber(1, "compute_2"), 4.0);
  EXPECT_EQ(list_.display_text(2, "compute_1"), "69.50");
  EXPECT_EQ(list_.GetItemDate(1, "日期"), ymd(2011, 4, 1));
  EXPECT_EQ(list_.GetItemString(1, "类别"), "现金");
}

TEST_F(report_control_journal_list_test, FilterToLaterRangeRestartsBalance) {
  ASSERT_EQ(list_.Retrieve(), 4);
  ASSERT_EQ(list_.SetFilter("string(日期,'yyyy-mm-dd') >='2011-04-02' and "
                            "string(日期,'yyyy-mm-dd') <='2011-04-30'"),
            1);
  ASSERT_EQ(list_.Filter(), 1);
  ASSERT_EQ(list_.RowCount(), 1);
  EXPECT_EQ(list_.FilteredCount(), 3);
  EXPECT_EQ(dec(list_, 1, "compute_1"), "200.00");
  // The filter is kept for later retrievals.
  EXPECT_EQ(list_.Retrieve(), 1);
  EXPECT_EQ(dec(list_, 1, "compute_1"), "200.00");
  // Clearing it brings the rows back in their order.
  list_.SetFilter("");
  list_.Filter();
  ASSERT_EQ(list_.RowCount(), 4);
  EXPECT_EQ(dec(list_, 4, "compute_1"), "279.60");
}

TEST_F(report_control_journal_list_test, EmptyResultHasNoRowsAndNoGroups) {
  list_.SetFilter("string(日期,'yyyy-mm-dd') >='2012-01-01'");
  EXPECT_EQ(list_.Retrieve(), 0);
  EXPECT_EQ(list_.RowCount(), 0);
  EXPECT_EQ(list_.FindGroupChange(1, 1), 0);
  EXPECT_FALSE(list_.GetItemDecimal(1, "compute_1"));
  EXPECT_EQ(list_.Describe("evaluate('rowheight()', 0)"), "88");
}

TEST_F(report_control_journal_list_test, RetrieveDropsPendingChangesAndSetItemDoesNotRefilter) {
  ASSERT_EQ(list_.Retrieve(), 4);
  list_.SetFilter("借方金额 > 50");
  list_.Filter();
  ASSERT_EQ(list_.RowCount(), 2);
  ASSERT_EQ(list_.SetItem(1, "借方金额", report_value::of_decimal(rt::decimal(1, 0))), 1);
  EXPECT_EQ(list_.RowCount(), 2);  // no new filtering
  EXPECT_EQ(list_.ModifiedCount(), 1);
  EXPECT_EQ(list_.Retrieve(), 2);
  EXPECT_EQ(list_.ModifiedCount(), 0);
  EXPECT_EQ(dec(list_, 1, "借方金额"), "100.00");
}

TEST_F(report_control_journal_list_test, NullFilterResultHidesRow) {
  ASSERT_EQ(tr_.execute("update 收入支出明细表 set 借方金额 = null where 贷方金额 = 30.5", {}), 0);
  ASSERT_EQ(list_.Retrieve(), 4);
  list_.SetFilter("借方金额 >= 0");
  list_.Filter();
  EXPECT_EQ(list_.RowCount(), 3);
}

TEST_F(report_control_journal_list_test, ReconciliationFilterForms) {
  ASSERT_EQ(tr_.execute("update 收入支出明细表 set 勾对 = '1' where 贷方金额 = 30.5", {}), 0);
  ASSERT_EQ(list_.Retrieve(), 4);
  struct Case {
    const char* filter;
    int rows;
  } cases[] = {
      {"string(日期,'yyyy-mm-dd')>='2011-04-01' and 勾对 ='0'", 3},
      {"string(日期,'yyyy-mm-dd')>='2011-04-01' ", 4},
      {"string(日期,'yyyy-mm-dd')>='2011-04-02' and 勾对 ='0'", 1},
      {"string(日期,'yyyy-mm-dd') >='2011-04-01' and string(日期,'yyyy-mm-dd') <='2011-04-01'", 3},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(list_.SetFilter(c.filter), 1) << c.filter;
    list_.Filter();
    EXPECT_EQ(list_.RowCount(), c.rows) << c.filter;
    EXPECT_EQ(list_.RowCount() + list_.FilteredCount(), 4);
  }
}

TEST_F(report_control_journal_list_test, SortRecomputesBalanceAndGroups) {
  ASSERT_EQ(list_.Retrieve(), 4);
  ASSERT_EQ(list_.SetSort("日期 A, 借方金额 D"), 1);
  ASSERT_EQ(list_.Sort(), 1);
  const char* debit[] = {"100.00", "10.10", "0.00", "200.00"};
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(dec(list_, r, "借方金额"), debit[r - 1]) << r;
  EXPECT_EQ(dec(list_, 3, "compute_1"), "79.60");
  // One date now forms one group.
  EXPECT_EQ(list_.FindGroupChange(2, 1), 4);
  EXPECT_EQ(dec(list_, 1, "compute_3"), "110.10");
  EXPECT_EQ(list_.Describe("report.table.sort"), "日期 A, 借方金额 D");
  EXPECT_EQ(list_.SetSort("没有 A"), -1);
}

TEST_F(report_control_journal_list_test, UnknownNameInFilterIsRefused) {
  EXPECT_EQ(list_.SetFilter("没有 > 1"), -1);
  EXPECT_EQ(list_.last_error(), "unknown name 没有");
}

class report_control_detail_report_test : public report_test::database {
 protected:
  void SetUp() override {
    database::SetUp();
    journal("2011-04-02", "5", "0", "现金", 2);
    journal("2011-04-01", "100", "0", "银行", 2);
    journal("2011-04-02", "0", "1", "银行", 1);
    journal("2011-04-01", "0", "40", "现金", 1);
    journal("2011-05-01", "7", "0", "现金", 1);  // after the range
    journal("2011-04-03", "1", "0", "其它", 1);  // neither category: still in the report
    ASSERT_EQ(tr_.commit(), 0);
    ASSERT_EQ(rpt_.set_definition("dw_cnmx"), 1) << rpt_.last_error();
    rpt_.SetTransObject(tr_);
  }
  rt::report_control rpt_;
};

TEST_F(report_control_detail_report_test, SortedWithOneGroupPerDate) {
  ASSERT_EQ(rpt_.Retrieve(
                {report_value::of_date(ymd(2011, 4, 1)), report_value::of_date(ymd(2011, 4, 30))}),
            5);
  const char* seq[] = {"1", "2", "1", "2", "1"};
  const char* balance[] = {"-40.00", "60.00", "59.00", "64.00", "65.00"};
  for (int r = 1; r <= 5; ++r) {
    EXPECT_EQ(rpt_.GetItemString(r, "当日序号"), seq[r - 1]) << r;
    EXPECT_EQ(dec(rpt_, r, "compute_1"), balance[r - 1]) << r;
  }
  EXPECT_EQ(rpt_.FindGroupChange(1, 1), 1);
  EXPECT_EQ(rpt_.FindGroupChange(2, 1), 3);
  EXPECT_EQ(rpt_.FindGroupChange(4, 1), 5);
  EXPECT_EQ(dec(rpt_, 2, "compute_2"), "100.00");
  EXPECT_EQ(dec(rpt_, 2, "compute_3"), "40.00");
  EXPECT_EQ(dec(rpt_, 2, "compute_4"), "60.00");
  EXPECT_EQ(dec(rpt_, 4, "compute_4"), "4.00");
  EXPECT_EQ(dec(rpt_, 1, "compute_5"), "65.00");
  // The sum of the running balances (a computed field over another).
  EXPECT_EQ(dec(rpt_, 1, "compute_6"), "208.00");
  EXPECT_EQ(rpt_.display_text(2, "借方金额"), "100.00");
  EXPECT_EQ(rpt_.display_text(2, "compute_1"), "60.00");
}

TEST_F(report_control_detail_report_test, StartAfterEndRetrievesNothing) {
  EXPECT_EQ(rpt_.Retrieve(
                {report_value::of_date(ymd(2011, 4, 30)), report_value::of_date(ymd(2011, 4, 1))}),
            0);
}

// Date arguments given as a date and time (midnight) or as text bind as dates: the first
// and last day of the range stay in.
TEST_F(report_control_detail_report_test, DateArgumentsBindAsDatesWhateverTheirKind) {
  EXPECT_EQ(rpt_.Retrieve({report_value::of_datetime({ymd(2011, 4, 1), {}}),
                           report_value::of_datetime({ymd(2011, 4, 2), {}})}),
            4);
  EXPECT_EQ(rpt_.Retrieve({report_value::text("2011-04-01"), report_value::text("2011-04-01")}), 2);
  EXPECT_EQ(rpt_.GetItemDate(1, "日期"), ymd(2011, 4, 1));
}

TEST_F(report_control_detail_report_test, SurplusArgumentsAreIgnored) {
  EXPECT_EQ(rpt_.Retrieve({report_value::of_date(ymd(2011, 4, 1)),
                           report_value::of_date(ymd(2011, 4, 1)), report_value::of_long(7)}),
            2);
}

}  // namespace

namespace {

class report_control_chart_test : public report_test::database {
 protected:
  void SetUp() override {
    database::SetUp();
    journal("2011-03-31", "1000", "0", "现金");  // before the range: counts in the balance
    journal("2011-04-02", "10", "0", "银行");
    journal("2011-04-01", "0", "100", "现金");
    journal("2011-04-02", "0", "5", "现金");
    journal("2011-04-02", "1", "0", "其它");
    journal("2011-05-01", "3", "0", "现金");  // after the range
    ASSERT_EQ(tr_.commit(), 0);
    ASSERT_EQ(chart_.set_definition("dw_yezst"), 1) << chart_.last_error();
    chart_.SetTransObject(tr_);
  }
  rt::report_control chart_;
};

TEST_F(report_control_chart_test, OnePointPerDayWithinTheRangeValuedAtTheBalanceUpToItsEnd) {
  ASSERT_EQ(chart_.Retrieve(
                {report_value::of_date(ymd(2011, 4, 1)), report_value::of_date(ymd(2011, 4, 30))}),
            2)
      << chart_.last_error();
  EXPECT_EQ(chart_.GetItemDate(1, "日期"), ymd(2011, 4, 1));
  EXPECT_EQ(dec(chart_, 1, "余额"), "900.00");
  // Three rows of one date: one point at the balance after all three.
  EXPECT_EQ(chart_.GetItemDate(2, "日期"), ymd(2011, 4, 2));
  EXPECT_EQ(dec(chart_, 2, "余额"), "906.00");
  EXPECT_EQ(chart_.Describe("Report.Processing"), "3");
  EXPECT_EQ(chart_.Describe("gr_1.type"), "graph");
  EXPECT_EQ(chart_.Describe("gr_1.title"), "每日余额走势图");
  EXPECT_EQ(chart_.Modify("gr_1.title='2011年04月01日至2011年04月30日 当日合计余额'"), "");
  EXPECT_EQ(chart_.Describe("gr_1.title"), "2011年04月01日至2011年04月30日 当日合计余额");
}

TEST_F(report_control_chart_test, EmptyRangeHasNoPoints) {
  EXPECT_EQ(chart_.Retrieve(
                {report_value::of_date(ymd(2012, 1, 1)), report_value::of_date(ymd(2012, 1, 31))}),
            0);
}

}  // namespace

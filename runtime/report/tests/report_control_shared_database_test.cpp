// Report controls saving into a database that other programs use: a database held by another
// program refuses the save within the wait's bound with its reason, writes nothing and keeps
// every pending row, and the save after the holder let go writes each row once; two copies
// of the program (two controls on two connections) see each other's commits and never wait
// on an old state of the database.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <string>

#include "runtime/report/report_control.h"
#include "runtime/sql/transaction.h"
#include "test_support/sqlite_connection.h"
#include "test_support/temp_database.h"

namespace {

using test_support::clock_type;
using test_support::seconds_since;
constexpr double kBound = test_support::kBusyWaitSeconds;

// The journal as another program reads it: "编号:摘要:借方金额;" in key order.
std::string journal_rows(test_support::sqlite_connection& db) {
  return db.rows("select 编号, 摘要, 借方金额 from 收入支出明细表 order by 编号");
}

class report_control_shared_database_test : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(db_.open("wlbj_shared_rc"), "");
    ASSERT_EQ(db_.journal("2026-11-02", 1, "一", "100", "0", "银行"), "");
    ASSERT_EQ(db_.journal("2026-11-03", 2, "二", "20", "0", "银行"), "");
    ASSERT_EQ(db_.tr.commit(), 0);
    ASSERT_TRUE(other_.open(db_.file()));
  }

  int other_exec(const char* sql) { return other_.exec(sql); }

  test_support::temp_database db_;
  test_support::sqlite_connection other_;  // another program's connection
};

TEST_F(report_control_shared_database_test, AHeldDatabaseRefusesTheSaveAndKeepsEveryPendingRow) {
  rt::report_control form;
  ASSERT_EQ(form.set_definition("dw_yhckrjz"), 1) << form.last_error();
  form.SetTransObject(db_.tr);
  ASSERT_EQ(form.Retrieve(), 2);
  ASSERT_EQ(form.DeleteRow(2), 1);
  ASSERT_EQ(form.SetItemText(1, "摘要", "改一"), 1);
  const int fresh = form.InsertRow(0);
  ASSERT_EQ(fresh, 2);
  ASSERT_EQ(form.SetItemText(fresh, "摘要", "新行"), 1);
  ASSERT_EQ(form.SetItemText(fresh, "借方金额", "7.5"), 1);
  const std::string before = journal_rows(other_);
  ASSERT_EQ(before, "1:一:100;2:二:20;");

  ASSERT_EQ(other_exec("begin exclusive"), SQLITE_OK);
  const auto start = clock_type::now();
  EXPECT_EQ(form.Update(true, false), -1);
  const double waited = seconds_since(start);
  EXPECT_EQ(rt::failure_reason(db_.tr), rt::kDatabaseBusyText) << db_.tr.SQLErrText;
  EXPECT_GE(waited, kBound / 2) << "the database is waited for";
  EXPECT_LE(waited, kBound + 0.5) << "within the bound";
  ASSERT_EQ(db_.tr.rollback(), 0);
  EXPECT_EQ(journal_rows(other_), before) << "nothing is written";
  // Every pending row, value and state is kept.
  ASSERT_EQ(form.RowCount(), 2);
  EXPECT_EQ(form.DeletedCount(), 1);
  EXPECT_EQ(form.ModifiedCount(), 3);  // the deletion, the change and the new row
  EXPECT_EQ(form.GetItemStatus(fresh, 0, rt::report_buffer::primary), rt::row_status::new_modified);
  EXPECT_EQ(form.GetItemString(fresh, "摘要"), "新行");
  EXPECT_FALSE(form.GetItemString(fresh, "编号")) << "no generated key is written in";
  EXPECT_EQ(form.GetItemString(1, "摘要"), "改一");

  // The holder lets go: the next save writes each row once.
  ASSERT_EQ(other_exec("commit"), SQLITE_OK);
  ASSERT_EQ(form.Update(true, false), 1) << form.last_error();
  ASSERT_EQ(db_.tr.commit(), 0);
  form.ResetUpdate();
  EXPECT_EQ(journal_rows(other_), "1:改一:100;3:新行:7.5;");
  EXPECT_EQ(form.GetItemNumber(fresh, "编号"), 3.0);
  EXPECT_EQ(form.Update(true, false), 1);
  ASSERT_EQ(db_.tr.commit(), 0);
  EXPECT_EQ(journal_rows(other_), "1:改一:100;3:新行:7.5;");
}

TEST_F(report_control_shared_database_test, TwoCopiesSeeEachOthersCommitsAndNeverWait) {
  rt::transaction second;  // the second copy's sqlca
  second.DBMS = "ODBC";
  second.DBParm = db_.tr.DBParm;
  ASSERT_EQ(second.connect(), 0) << second.SQLErrText;
  rt::report_control a;
  rt::report_control b;
  for (rt::report_control* form : {&a, &b}) {
    ASSERT_EQ(form->set_definition("dw_jsfs"), 1) << form->last_error();
  }
  a.SetTransObject(db_.tr);
  b.SetTransObject(second);
  ASSERT_EQ(a.Retrieve(), 0);
  ASSERT_EQ(b.Retrieve(), 0);

  ASSERT_EQ(b.SetItemText(b.InsertRow(0), "结算方式", "支票"), 1);
  ASSERT_EQ(b.Update(), 1) << b.last_error();
  ASSERT_EQ(second.commit(), 0);

  ASSERT_EQ(a.SetItemText(a.InsertRow(0), "结算方式", "汇票"), 1);
  const auto start = clock_type::now();
  EXPECT_EQ(a.Update(), 1) << a.last_error();
  EXPECT_EQ(db_.tr.commit(), 0) << db_.tr.SQLErrText;
  EXPECT_LT(seconds_since(start), kBound / 2) << "A saves at once";
  ASSERT_EQ(a.Retrieve(), 2);
  ASSERT_EQ(b.Retrieve(), 2);
  EXPECT_EQ(
      a.GetItemString(1, "结算方式").value_or("") + a.GetItemString(2, "结算方式").value_or(""),
      "支票汇票");
  second.disconnect();
}

}  // namespace

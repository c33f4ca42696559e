// Report controls saving into a database that other programs use: a database held by another
// program refuses the save within the wait's bound with its reason, writes nothing and keeps
// every pending row, and the save after the holder let go writes each row once; two copies
// of the program (two controls on two connections) see each other's commits and never wait
// on an old state of the database.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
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

  // Two copies of the program showing `definition`: `a` on this copy's sqlca, `b` on the
  // second copy's own connection.
  void open_two_copies(const char* definition) {
    second_.DBMS = "ODBC";
    second_.DBParm = db_.tr.DBParm;
    ASSERT_EQ(second_.connect(), 0) << second_.SQLErrText;
    for (rt::report_control* form : {&a_, &b_}) {
      ASSERT_EQ(form->set_definition(definition), 1) << form->last_error();
    }
    a_.SetTransObject(db_.tr);
    b_.SetTransObject(second_);
  }

  test_support::temp_database db_;
  test_support::sqlite_connection other_;  // another program's connection
  rt::transaction second_;                 // the second copy's sqlca
  rt::report_control a_;
  rt::report_control b_;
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
  ASSERT_NO_FATAL_FAILURE(open_two_copies("dw_jsfs"));
  rt::report_control& a = a_;
  rt::report_control& b = b_;
  ASSERT_EQ(a.Retrieve(), 0);
  ASSERT_EQ(b.Retrieve(), 0);

  ASSERT_EQ(b.SetItemText(b.InsertRow(0), "结算方式", "支票"), 1);
  ASSERT_EQ(b.Update(), 1) << b.last_error();
  ASSERT_EQ(second_.commit(), 0);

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
  second_.disconnect();
}

// Two copies show the same rows. A save that writes a column another copy changed since this
// one read it writes nothing and names the row, with every pending change kept; changes to
// other columns of the row merge; a deletion of a row the other copy changed is refused too.
TEST_F(report_control_shared_database_test, TheLaterSaveOfAColumnTheOtherCopyChangedIsRefused) {
  ASSERT_EQ(other_exec("insert into 人员资料 (编号, 姓名, 办公电话, 住址) values "
                       "('R001', '甲', '1111', '东'), ('R002', '乙', null, '南'), "
                       "('R003', '丙', '3333', '西')"),
            SQLITE_OK);
  ASSERT_NO_FATAL_FAILURE(open_two_copies("dw_yyzl"));
  rt::report_control& a = a_;
  rt::report_control& b = b_;
  ASSERT_EQ(a.Retrieve(), 3);
  ASSERT_EQ(b.Retrieve(), 3);
  const auto staff = [this] {
    return other_.rows("select 编号, 姓名, 办公电话, 住址 from 人员资料 order by 编号");
  };

  // A changes R001's phone and R002's phone (null as read) and R003's address, and saves.
  ASSERT_EQ(a.SetItemText(1, "办公电话", "6001"), 1);
  ASSERT_EQ(a.SetItemText(2, "办公电话", "6002"), 1);
  ASSERT_EQ(a.SetItemText(3, "住址", "北"), 1);
  ASSERT_EQ(a.Update(), 1) << a.last_error();
  ASSERT_EQ(db_.tr.commit(), 0);
  const std::string after_a = "R001:甲:6001:东;R002:乙:6002:南;R003:丙:3333:北;";
  ASSERT_EQ(staff(), after_a);

  struct Case {
    const char* why;
    std::function<void()> change;  // B's change, on rows as B read them
    const char* refusal;           // nullptr: written
    const char* stored;
  };
  const Case cases[] = {
      {"the same column", [&] { ASSERT_EQ(b.SetItemText(1, "办公电话", "7001"), 1); },
       "编号 “R001” 已被其他程序修改，请重新查询", nullptr},
      {"the same column, read as null", [&] { ASSERT_EQ(b.SetItemText(2, "办公电话", "7002"), 1); },
       "编号 “R002” 已被其他程序修改，请重新查询", nullptr},
      {"a deletion of a changed row", [&] { ASSERT_EQ(b.DeleteRow(3), 1); },
       "编号 “R003” 已被其他程序修改，请重新查询", nullptr},
      {"other columns of the changed rows",
       [&] {
         ASSERT_EQ(b.SetItemText(1, "住址", "东二"), 1);
         ASSERT_EQ(b.SetItemText(3, "办公电话", "7003"), 1);
       },
       nullptr, "R001:甲:6001:东二;R002:乙:6002:南;R003:丙:7003:北;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ASSERT_EQ(b.Retrieve(), 3);  // B's rows as B read them before A's save
    ASSERT_EQ(other_exec("update 人员资料 set 办公电话 = '1111', 住址 = '东' where 编号 = 'R001';"
                         "update 人员资料 set 办公电话 = null where 编号 = 'R002';"
                         "update 人员资料 set 办公电话 = '3333', 住址 = '西' where 编号 = 'R003'"),
              SQLITE_OK);
    ASSERT_EQ(b.Retrieve(), 3);
    ASSERT_EQ(other_exec("update 人员资料 set 办公电话 = '6001' where 编号 = 'R001';"
                         "update 人员资料 set 办公电话 = '6002' where 编号 = 'R002';"
                         "update 人员资料 set 住址 = '北' where 编号 = 'R003'"),
              SQLITE_OK);
    ASSERT_EQ(staff(), after_a);
    c.change();
    const std::int32_t pending = b.ModifiedCount() + b.DeletedCount();
    if (c.refusal) {
      EXPECT_EQ(b.Update(), -1);
      EXPECT_EQ(b.last_error(), c.refusal);
      ASSERT_EQ(second_.rollback(), 0);
      EXPECT_EQ(staff(), after_a) << "nothing is written";
      EXPECT_EQ(b.ModifiedCount() + b.DeletedCount(), pending) << "every change is kept";
    } else {
      EXPECT_EQ(b.Update(), 1) << b.last_error();
      ASSERT_EQ(second_.commit(), 0);
      EXPECT_EQ(staff(), c.stored);
    }
  }
  second_.disconnect();
}

// A decimal another program stored with more places than the column shows reads rounded: a
// save of it compares the stored value the way it was read, so it is not taken for a change
// by another program; a value changed since is.
TEST_F(report_control_shared_database_test, AStoredValueIsComparedTheWayItWasRead) {
  ASSERT_EQ(other_exec("update 收入支出明细表 set 借方金额 = 1.005, 日期 = '2026-11-02' "
                       "where 编号 = 1"),
            SQLITE_OK);
  rt::report_control form;
  ASSERT_EQ(form.set_definition("dw_yhckrjz"), 1) << form.last_error();
  form.SetTransObject(db_.tr);
  ASSERT_EQ(form.Retrieve(), 2);
  const std::string read = form.GetItemString(1, "借方金额").value_or("");
  ASSERT_EQ(form.SetItemText(1, "借方金额", "8.25"), 1);
  ASSERT_EQ(form.SetItemText(1, "日期", "2026-11-05"), 1);
  ASSERT_EQ(form.Update(), 1) << read << ": " << form.last_error();
  ASSERT_EQ(db_.tr.commit(), 0);
  form.ResetUpdate();
  EXPECT_EQ(other_.rows("select 借方金额, 日期 from 收入支出明细表 where 编号 = 1"),
            "8.25:2026-11-05;");

  ASSERT_EQ(other_exec("update 收入支出明细表 set 借方金额 = 8.26 where 编号 = 1"), SQLITE_OK);
  ASSERT_EQ(form.SetItemText(1, "借方金额", "9"), 1);
  EXPECT_EQ(form.Update(), -1);
  EXPECT_EQ(form.last_error(), "编号 “1” 已被其他程序修改，请重新查询");
  ASSERT_EQ(db_.tr.rollback(), 0);
  EXPECT_EQ(other_.rows("select 借方金额 from 收入支出明细表 where 编号 = 1"), "8.26;");
}

}  // namespace

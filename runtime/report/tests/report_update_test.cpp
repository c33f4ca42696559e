// Writing pending changes back: inserts with identity keys, changes, deletions, hidden
// rows, failures that leave every state as it was, and two controls saved in one
// transaction.
#include <gtest/gtest.h>

#include "runtime/report/report_control.h"
#include "runtime/report/tests/report_test_database.h"

namespace {

using rt::report_value;

// The three seeded rows get the keys 1, 2 and 3, and the form retrieves the two whose 类别 is 银行.
// The 现金 row stays out of its buffers but still counts in the table totals the tests check.
class report_control_update_test : public report_test::database {
 protected:
  void SetUp() override {
    database::SetUp();
    journal("2011-04-01", "100", "0", "银行", 1, "一");
    journal("2011-04-02", "0", "20", "银行", 2, "二");
    journal("2011-04-03", "5", "0", "现金", 1, "现金行");
    // Committed here because some tests roll back, which would otherwise take the seeded rows away
    // too.
    ASSERT_EQ(tr_.commit(), 0);
    ASSERT_EQ(form_.set_definition("dw_yhckrjz"), 1) << form_.last_error();
    form_.SetTransObject(tr_);
    ASSERT_EQ(form_.Retrieve(), 2);
  }
  // Gives "null" both for a missing row and for a null 摘要, so that result alone does not tell
  // which it was.
  std::string memo(long id) {
    std::optional<std::string> m;
    tr_.select_into("select 摘要 from 收入支出明细表 where 编号 = ?", {rt::sql_int(id)}, {&m});
    return m.value_or("null");
  }
  rt::report_control form_;
};

TEST_F(report_control_update_test, InsertTakesInitialValuesAndGetsItsKey) {
  // Today is read on both sides of the insert, so that a run across midnight still passes.
  const rt::date_value day_before = rt::today_date();
  // Row 0 means append: the new row lands after the two retrieved ones and gets number 3.
  int r = form_.InsertRow(0);
  const rt::date_value day_after = rt::today_date();
  auto is_today = [&](const std::optional<rt::date_value>& d) {
    return d == day_before || d == day_after;
  };
  ASSERT_EQ(r, 3);
  // Initial values do not count as edits, so the row is new_row and not new_modified; Update
  // inserts it all the same.
  EXPECT_EQ(form_.GetItemStatus(r, 0, rt::report_buffer::primary), rt::row_status::new_row);
  EXPECT_EQ(form_.GetItemString(r, "类别"), "银行");
  EXPECT_EQ(form_.GetItemString(r, "方向"), "借");
  EXPECT_EQ(form_.GetItemString(r, "勾对"), "0");
  EXPECT_EQ(form_.GetItemDecimal(r, "借方金额")->to_string(), "0.00");
  EXPECT_TRUE(is_today(form_.GetItemDate(r, "日期")));
  EXPECT_TRUE(is_today(form_.GetItemDate(r, "结算日期")));
  EXPECT_FALSE(form_.GetItemString(r, "编号"));
  ASSERT_EQ(form_.Update(), 1) << form_.last_error();
  ASSERT_EQ(tr_.commit(), 0);
  auto key = form_.GetItemNumber(r, "编号");
  ASSERT_TRUE(key);
  // Key 4 follows the three seeded rows, the 现金 one included, and Update has written it back into
  // the form's row.
  EXPECT_EQ(*key, 4.0);
  EXPECT_EQ(form_.ModifiedCount(), 0);
  EXPECT_EQ(count("select count(*) from 收入支出明细表 where 编号 = 4 and 类别 = '银行' and "
                  "借方金额 = 0 and 方向 = '借' and 勾对 = '0'"),
            1);
}

TEST_F(report_control_update_test, ChangeWritesOnlyChangedColumnsByKey) {
  ASSERT_EQ(form_.SetItemText(2, "摘要", "改过"), 1);
  EXPECT_EQ(form_.GetItemStatus(2, 0, rt::report_buffer::primary), rt::row_status::data_modified);
  ASSERT_EQ(form_.Update(), 1) << form_.last_error();
  EXPECT_EQ(memo(2), "改过");
  EXPECT_EQ(memo(1), "一");
  EXPECT_EQ(form_.GetItemStatus(2, 0, rt::report_buffer::primary), rt::row_status::not_modified);
}

TEST_F(report_control_update_test, DeleteRemovesTheRow) {
  ASSERT_EQ(form_.DeleteRow(1), 1);
  EXPECT_EQ(form_.RowCount(), 1);
  EXPECT_EQ(form_.DeletedCount(), 1);
  ASSERT_EQ(form_.Update(), 1);
  // Three seeded rows less one leaves two, the 现金 row that the form did not retrieve among them.
  EXPECT_EQ(count("select count(*) from 收入支出明细表"), 2);
  EXPECT_EQ(form_.DeletedCount(), 0);
}

TEST_F(report_control_update_test, HiddenRowsAreWrittenToo) {
  form_.SetFilter("当日序号 = 1");
  form_.Filter();
  ASSERT_EQ(form_.RowCount(), 1);
  // Change a row, then hide it: its change is still written.
  ASSERT_EQ(form_.SetItemText(1, "摘要", "隐藏"), 1);
  // The edited row has 当日序号 1, so this filter moves it out of the primary buffer with its change
  // still pending; Update has to go through the filtered rows as well.
  form_.SetFilter("当日序号 = 2");
  form_.Filter();
  ASSERT_EQ(form_.FilteredCount(), 1);
  ASSERT_EQ(form_.Update(), 1);
  EXPECT_EQ(memo(1), "隐藏");
}

TEST_F(report_control_update_test, FailingStatementLeavesEveryStateAsBefore) {
  ASSERT_EQ(form_.SetItemText(1, "摘要", "新"), 1);
  ASSERT_EQ(form_.DeleteRow(2), 1);
  int r = form_.InsertRow(0);
  // The row to update vanished from the database: its UPDATE matches no row.
  ASSERT_EQ(tr_.execute("delete from 收入支出明细表 where 编号 = 1", {}), 0);
  EXPECT_EQ(form_.Update(), -1);
  // The test's own delete was not committed, so this rollback brings row 1 back as well as undoing
  // whatever Update wrote. That is why the retry below succeeds without inserting the row by hand.
  tr_.rollback();
  EXPECT_EQ(form_.RowCount(), 2);
  EXPECT_EQ(form_.DeletedCount(), 1);
  EXPECT_EQ(form_.GetItemString(1, "摘要"), "新");
  // Column 6 is 摘要, and true asks for the value as retrieved: "一" is still held beside the edited
  // "新". Losing it would mean the edit had been taken as saved.
  EXPECT_EQ(form_.GetItem(rt::report_buffer::primary, 1, 6, true).to_text(), "一");
  EXPECT_EQ(form_.GetItemStatus(1, 0, rt::report_buffer::primary), rt::row_status::data_modified);
  EXPECT_EQ(form_.GetItemStatus(r, 0, rt::report_buffer::primary), rt::row_status::new_row);
  EXPECT_FALSE(form_.GetItemString(r, "编号"));
  // Once the cause is gone, the same pending changes are written.
  EXPECT_EQ(count("select count(*) from 收入支出明细表 where 编号 = 1"), 1);
  ASSERT_EQ(form_.Update(), 1) << form_.last_error();
  EXPECT_EQ(memo(1), "新");
  EXPECT_EQ(count("select count(*) from 收入支出明细表 where 编号 = 2"), 0);
}

TEST_F(report_control_update_test, DeleteOfMissingRowFails) {
  ASSERT_EQ(form_.DeleteRow(2), 1);
  ASSERT_EQ(tr_.execute("delete from 收入支出明细表 where 编号 = 2", {}), 0);
  // A DELETE that matches no row is not an SQL error, so the failure has to come from the number
  // of rows affected. The row stays in the delete buffer, still pending.
  EXPECT_EQ(form_.Update(), -1);
  EXPECT_EQ(form_.DeletedCount(), 1);
}

TEST_F(report_control_update_test, TextLongerThanTheColumnIsRefused) {
  // 摘要 is char(50): 25 Chinese characters are 50 bytes of code page 936, 26 are 52.
  std::string fits;
  for (int i = 0; i < 25; ++i) fits += "账";
  EXPECT_EQ(form_.SetItemText(1, "摘要", fits), 1);
  // In UTF-8 the 25 characters would already take 75 bytes, so the limit cannot be counted that
  // way. A refused text leaves the earlier value in place.
  EXPECT_EQ(form_.SetItemText(1, "摘要", fits + "账"), -1);
  EXPECT_EQ(form_.GetItemString(1, "摘要"), fits);
  EXPECT_EQ(form_.SetItemText(1, "借方金额", "abc"), -1);
  EXPECT_EQ(form_.SetItemText(1, "日期", "2011-13-01"), -1);
  EXPECT_EQ(form_.SetItemText(1, "nothing", "1"), -1);
}

TEST_F(report_control_update_test, TwoControlsInOneTransactionSurviveARollback) {
  rt::report_control journal_side, statement_side;
  ASSERT_EQ(journal_side.set_definition("dw_yhrjz"), 1) << journal_side.last_error();
  ASSERT_EQ(statement_side.set_definition("dw_yhdzdgd"), 1) << statement_side.last_error();
  ASSERT_EQ(tr_.execute("insert into 银行对账单 (日期, 勾对, 银行借方, 银行贷方) values "
                        "('2011-04-01', '0', 0, 100)",
                        {}),
            0);
  ASSERT_EQ(tr_.commit(), 0);
  journal_side.SetTransObject(tr_);
  statement_side.SetTransObject(tr_);
  ASSERT_EQ(journal_side.Retrieve(), 2);
  ASSERT_EQ(statement_side.Retrieve(), 1);
  journal_side.SetItemText(1, "勾对", "1");
  journal_side.SetItemText(1, "勾对日期", "2011-05-01");
  statement_side.SetItemText(1, "勾对", "1");
  // The second update fails (its row is gone): the first was written, then rolled back.
  ASSERT_EQ(tr_.execute("delete from 银行对账单", {}), 0);
  // The false keeps the pending states after a successful write. With two controls in one
  // transaction, neither may be marked as saved before the commit, or a rollback would leave
  // changes that are neither in the database nor pending.
  EXPECT_EQ(journal_side.Update(true, false), 1);
  EXPECT_EQ(statement_side.Update(true, false), -1);
  tr_.rollback();
  EXPECT_EQ(count("select count(*) from 收入支出明细表 where 勾对 = '1'"), 0);
  // Nothing was cleared: the next save writes the ticks again.
  EXPECT_EQ(journal_side.ModifiedCount(), 1);
  // The counts are of rows: the journal row had two columns set and still counts once.
  EXPECT_EQ(statement_side.ModifiedCount(), 1);
  // The rollback also undid the test's delete, so the statement row exists again for this second
  // try.
  EXPECT_EQ(journal_side.Update(true, false), 1);
  EXPECT_EQ(statement_side.Update(true, false), 1);
  ASSERT_EQ(tr_.commit(), 0);
  // The pending states are cleared by hand, and after the commit, since Update was told to keep
  // them.
  journal_side.ResetUpdate();
  statement_side.ResetUpdate();
  EXPECT_EQ(
      count("select count(*) from 收入支出明细表 where 勾对 = '1' and 勾对日期 = '2011-05-01'"), 1);
  EXPECT_EQ(count("select count(*) from 银行对账单 where 勾对 = '1'"), 1);
  EXPECT_EQ(journal_side.ModifiedCount(), 0);
}

TEST_F(report_control_update_test, OnlyUpdatableColumnsAreWritten) {
  rt::report_control journal_side;
  ASSERT_EQ(journal_side.set_definition("dw_yhrjz"), 1);
  journal_side.SetTransObject(tr_);
  ASSERT_EQ(journal_side.Retrieve(), 2);
  // The row holds both changes, but dw_yhrjz writes back 勾对 and not 摘要; Update leaves the other
  // change out and still returns 1.
  journal_side.SetItemText(1, "摘要", "不写");
  journal_side.SetItemText(1, "勾对", "1");
  ASSERT_EQ(journal_side.Update(), 1) << journal_side.last_error();
  EXPECT_EQ(memo(1), "一");
  EXPECT_EQ(count("select count(*) from 收入支出明细表 where 编号 = 1 and 勾对 = '1'"), 1);
}

TEST_F(report_control_update_test, NoTransactionOrNoUpdateTableFails) {
  rt::report_control login;
  ASSERT_EQ(login.set_definition("dw_login"), 1) << login.last_error();
  login.InsertRow(0);
  // No transaction has been set yet. Once one is, Retrieve still fails because dw_login has no
  // query. The unbound control below is the reverse case: its definition can be retrieved, as the
  // fixture shows, but it has no transaction.
  EXPECT_EQ(login.Update(), -1);
  login.SetTransObject(tr_);
  EXPECT_EQ(login.Retrieve(), -1);
  EXPECT_EQ(login.last_error(), "the report has no query");
  rt::report_control unbound;
  ASSERT_EQ(unbound.set_definition("dw_yhckrjz"), 1);
  EXPECT_EQ(unbound.Retrieve(), -1);
}

class report_control_users_test : public report_test::database {
 protected:
  void SetUp() override {
    database::SetUp();
    ASSERT_EQ(
        tr_.execute("insert into 用户 values ('01', '张三', 'HASH1'), ('02', '李四', 'HASH2')", {}),
        0);
    ASSERT_EQ(tr_.commit(), 0);
  }
};

TEST_F(report_control_users_test, SignInListFillsOnSetTransObject) {
  rt::report_control login;
  ASSERT_EQ(login.set_definition("dw_login"), 1) << login.last_error();
  // Setting the transaction on the parent also fills the child list; the test calls Retrieve on
  // neither.
  login.SetTransObject(tr_);
  rt::report_control* users = login.child_report("name");
  ASSERT_NE(users, nullptr);
  EXPECT_EQ(users->RowCount(), 2);
  int r = login.InsertRow(0);
  // Picking a user stores the number and shows the name.
  ASSERT_EQ(login.SetItemText(r, "name", "02"), 1);
  EXPECT_EQ(login.GetItemString(r, "name"), "02");
  EXPECT_EQ(login.display_text(r, "name"), "李四");
  EXPECT_EQ(login.Describe("Evaluate('LookUpDisplay(name)', 1)"), "李四");
  EXPECT_EQ(login.Describe("name.DDDW.Name"), "d_user");
  login.SetItemText(r, "pwd", "secret");
  EXPECT_EQ(login.display_text(r, "pwd"), "******");
}

TEST_F(report_control_users_test, StoredHashIsNeverLoadedAndWrittenOnlyWhenTyped) {
  rt::report_control grid;
  ASSERT_EQ(grid.set_definition("dw_yhwh"), 1) << grid.last_error();
  grid.SetTransObject(tr_);
  ASSERT_EQ(grid.Retrieve(), 2);
  EXPECT_FALSE(grid.GetItemString(1, "密码"));
  grid.SetItemText(1, "姓名", "张三丰");
  // Just 姓名 has changed, so 密码 stays out of the UPDATE. Writing the whole row would put the null
  // held in the grid over HASH1.
  ASSERT_EQ(grid.Update(), 1) << grid.last_error();
  EXPECT_EQ(count("select count(*) from 用户 where 编号 = '01' and 密码 = 'HASH1' and "
                  "姓名 = '张三丰'"),
            1);
  grid.SetItemText(2, "密码", "NEWHASH");
  ASSERT_EQ(grid.Update(), 1);
  EXPECT_EQ(count("select count(*) from 用户 where 编号 = '02' and 密码 = 'NEWHASH'"), 1);
  EXPECT_EQ(grid.Describe("密码.Edit.Style"), "password");
  EXPECT_EQ(grid.Describe("编号.Tag"), "y");
  EXPECT_EQ(grid.Describe("密码.Tag"), "?");
}

TEST_F(report_control_users_test, DuplicateKeyInsertFailsAndKeepsTheRow) {
  rt::report_control grid;
  ASSERT_EQ(grid.set_definition("dw_yhwh"), 1);
  grid.SetTransObject(tr_);
  ASSERT_EQ(grid.Retrieve(), 2);
  int r = grid.InsertRow(0);
  grid.SetItemText(r, "编号", "01");
  EXPECT_EQ(grid.Update(), -1);
  tr_.rollback();
  // The row is new_modified because its key was typed in. The failed insert leaves it pending, so
  // correcting the key to 03 is enough, with no second InsertRow, and the table ends with 2 + 1 =
  // 3 rows.
  EXPECT_EQ(grid.GetItemStatus(r, 0, rt::report_buffer::primary), rt::row_status::new_modified);
  grid.SetItemText(r, "编号", "03");
  EXPECT_EQ(grid.Update(), 1);
  EXPECT_EQ(count("select count(*) from 用户"), 3);
}

}  // namespace

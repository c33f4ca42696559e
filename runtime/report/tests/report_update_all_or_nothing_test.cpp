// Update is all or nothing also when earlier statements succeed before a later one fails:
// the rolled-back database is as before, and every row keeps its values, its key (no
// generated key written in) and its pending state, so the same Update can be made again.
#include <gtest/gtest.h>

#include "runtime/report/report_control.h"
#include "runtime/report/tests/report_test_database.h"

namespace {

class report_control_update_all_or_nothing_test : public report_test::database {
 protected:
  void SetUp() override {
    database::SetUp();
    journal("2011-04-01", "100", "0", "银行", 1, "一");
    journal("2011-04-02", "0", "20", "银行", 2, "二");
    ASSERT_EQ(tr_.commit(), 0);
    ASSERT_EQ(form_.set_definition("dw_yhckrjz"), 1) << form_.last_error();
    form_.SetTransObject(tr_);
    ASSERT_EQ(form_.Retrieve(), 2);
  }
  // Every row of the table as text, in key order.
  std::string table() {
    std::string all;
    for (long id = 1; id <= 5; ++id) {
      std::optional<std::string> memo;
      std::optional<std::string> debit;
      tr_.select_into("select 摘要, 借方金额 from 收入支出明细表 where 编号 = ?", {rt::sql_int(id)},
                      {&memo, &debit});
      if (memo) all += std::to_string(id) + ":" + *memo + ":" + debit.value_or("null") + ";";
    }
    return all;
  }
  rt::report_control form_;
};

TEST_F(report_control_update_all_or_nothing_test, ALaterFailureUndoesTheStatementsBeforeIt) {
  const std::string before = table();
  ASSERT_EQ(before, "1:一:100;2:二:0;");
  // First a new row, then a good change, then a change to a row that has vanished.
  const int fresh = form_.InsertRow(1);
  ASSERT_EQ(fresh, 1);
  ASSERT_EQ(form_.SetItemText(fresh, "摘要", "新行"), 1);
  ASSERT_EQ(form_.SetItemText(fresh, "借方金额", "7.5"), 1);
  ASSERT_EQ(form_.SetItemText(2, "摘要", "改一"), 1);
  ASSERT_EQ(form_.SetItemText(3, "摘要", "改二"), 1);
  ASSERT_EQ(tr_.execute("delete from 收入支出明细表 where 编号 = 2", {}), 0);
  ASSERT_EQ(tr_.commit(), 0);

  EXPECT_EQ(form_.Update(), -1);
  // The row that matched none is named by its key, in words for the operator.
  EXPECT_EQ(form_.last_error(), "编号 “2” 在数据库中已不存在");
  tr_.rollback();
  EXPECT_EQ(table(), "1:一:100;");

  // The rows are as they were before the Update.
  ASSERT_EQ(form_.RowCount(), 3);
  EXPECT_EQ(form_.GetItemStatus(fresh, 0, rt::report_buffer::primary),
            rt::row_status::new_modified);
  EXPECT_FALSE(form_.GetItemString(fresh, "编号")) << "no generated key is written in";
  EXPECT_EQ(form_.GetItemString(fresh, "摘要"), "新行");
  EXPECT_EQ(form_.GetItemDecimal(fresh, "借方金额")->to_string(), "7.50");
  for (int row : {2, 3}) {
    EXPECT_EQ(form_.GetItemStatus(row, 0, rt::report_buffer::primary),
              rt::row_status::data_modified)
        << row;
    EXPECT_EQ(form_.GetItemStatus(row, 6, rt::report_buffer::primary),
              rt::row_status::data_modified)
        << row;
  }
  EXPECT_EQ(form_.GetItemString(2, "摘要"), "改一");
  EXPECT_EQ(form_.GetItemNumber(2, "编号"), 1.0);
  EXPECT_EQ(form_.GetItemNumber(3, "编号"), 2.0);
  EXPECT_EQ(form_.GetItem(rt::report_buffer::primary, 2, 6, true).to_text(), "一");
  EXPECT_EQ(form_.GetItem(rt::report_buffer::primary, 3, 6, true).to_text(), "二");
  EXPECT_EQ(form_.ModifiedCount(), 3);

  // Once the vanished row is back, the same pending changes are written, each once.
  ASSERT_EQ(
      tr_.execute("insert into 收入支出明细表 (编号, 日期, 当日序号, 摘要, 借方金额, 贷方金额, "
                  "方向, 类别, 勾对) values (2, '2011-04-02', 2, '二', 0, 20, '借', '银行', '0')",
                  {}),
      0)
      << tr_.SQLErrText;
  ASSERT_EQ(form_.Update(), 1) << form_.last_error();
  ASSERT_EQ(tr_.commit(), 0);
  EXPECT_EQ(table(), "1:改一:100;2:改二:0;3:新行:7.5;");
  EXPECT_EQ(form_.GetItemNumber(fresh, "编号"), 3.0);
  EXPECT_EQ(form_.ModifiedCount(), 0);
  EXPECT_EQ(form_.GetItemStatus(fresh, 0, rt::report_buffer::primary),
            rt::row_status::not_modified);
}

}  // namespace

// The bank reconciliation on a fixture database, driven by clicks and keys: the first
// filter, the box, 自动对账 one to one, 全部勾对 on shown rows only, rows already ticked
// keeping their dates, 刷新/全部取消, No to the question, and the all-or-nothing save under
// a database that refuses the statement side's write, and the wait sign over the ticking.
#include "reconcile/w_yhckdz.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "reconcile/tests/reconcile_fixture.h"
#include "runtime/message/tests/recorded_sign.h"
#include "runtime/text/rt_functions.h"

namespace {

using reconcile::w_yhckdz;
using rt_test::type_date;

class w_yhckdz_test : public reconcile_test::reconcile_fixture {
 protected:
  void SetUp() override {
    reconcile_fixture::SetUp();
    // Journal, 编号 1..6.
    journal("2011-03-20", 1, "100.00", "0", "银行");                    // before the start
    journal("2011-04-02", 1, "100.00", "0", "银行");                    // receipt
    journal("2011-04-03", 1, "0", "50.00", "银行");                     // payment
    journal("2011-04-05", 1, "30.00", "0", "银行", "1", "2011-03-31");  // ticked earlier
    journal("2011-04-06", 1, "100.00", "0", "银行");                    // second receipt of 100
    journal("2011-04-02", 2, "100.00", "0", "现金");                    // cash: never shown
    // Statement, 编号 1..5.
    statement("2011-03-20", "0", "100.00");                    // before the start
    statement("2011-04-02", "0", "100.00");                    // credit
    statement("2011-04-03", "50.00", "0");                     // debit
    statement("2011-04-05", "0", "30.00", "1", "2011-03-31");  // ticked earlier
    statement("2011-04-07", "0", "77.00");                     // no partner
    commit();
    journal_before_ = journal_ticks();
    statement_before_ = statement_ticks();
  }

  static std::vector<std::string> journal_ticks() {
    return rows("select 编号, 勾对, 勾对日期 from 收入支出明细表 order by 编号");
  }
  static std::vector<std::string> statement_ticks() {
    return rows("select 编号, 勾对, 勾对日期 from 银行对账单 order by 编号");
  }
  static void press(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
  // The shown row of `dw` whose 编号 is `id`, 0 when not shown.
  static std::int32_t row_of(rt::report_control& dw, long id) {
    const auto ids = shown(dw);
    const auto at = std::find(ids.begin(), ids.end(), id);
    return at == ids.end() ? 0 : static_cast<std::int32_t>(at - ids.begin() + 1);
  }
  // Clicks the check box of 勾对 in a shown row of `dw`.
  static void click_tick(rt::report_view* dw, std::int32_t row) {
    ASSERT_GT(row, 0);
    QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, dw->cell_rect(row, "勾对").center());
  }
  // Answers the question with Yes (1) or No (2), presses 确定 and returns the messages.
  std::vector<std::string> save(w_yhckdz* w, int answer) {
    dialogs.boxes.clear();
    dialogs.box_answers.push_back(answer);
    press(w->cb_1);
    return dialogs.texts();
  }

  std::vector<std::string> journal_before_;
  std::vector<std::string> statement_before_;
};

const std::vector<std::string> kSaved = {"您确定要保存勾对信息吗?", "保存成功"};
// A failed save: the question, the reason the refusing side gives, the sheet's own text.
std::vector<std::string> failed(const std::string& reason) {
  return {"您确定要保存勾对信息吗?", reason, "保存失败"};
}

TEST_F(w_yhckdz_test, FirstFilterShowsOpenRowsFromTheStartDateAndTheBoxAddsTickedRows) {
  w_yhckdz* w = open_reconciliation();
  EXPECT_EQ(w->windowTitle().toStdString(), "银行存款对账");
  EXPECT_EQ(shown(*w->dw_1), (std::vector<long>{2, 3, 5}));
  EXPECT_EQ(shown(*w->dw_2), (std::vector<long>{2, 3, 5}));
  press(w->cbx_1);
  ASSERT_TRUE(w->cbx_1->isChecked());
  EXPECT_EQ(shown(*w->dw_1), (std::vector<long>{2, 3, 4, 5}));
  EXPECT_EQ(shown(*w->dw_2), (std::vector<long>{2, 3, 4, 5}));
  // An earlier start date typed into the entry shows the earlier rows once the entry is left.
  type_date(w->em_2, "2011-03-01");
  ASSERT_EQ(w->em_2->text().toStdString(), "2011-03-01");
  EXPECT_EQ(shown(*w->dw_1), (std::vector<long>{1, 2, 3, 4, 5}));
  EXPECT_EQ(shown(*w->dw_2), (std::vector<long>{1, 2, 3, 4, 5}));
  press(w->cbx_1);
  EXPECT_EQ(shown(*w->dw_1), (std::vector<long>{1, 2, 3, 5}));
  EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(w_yhckdz_test, AutoMatchPairsOneToOneAndSaveWritesBothSides) {
  w_yhckdz* w = open_reconciliation();
  press(w->cbx_1);  // the ticked rows take part in the view but not in the matching
  press(w->cb_6);
  EXPECT_TRUE(dialogs.boxes.empty());
  EXPECT_EQ(save(w, 1), kSaved);
  // Receipt 2 with credit 2, debit 3 with payment 3; the second receipt of 100.00 (5) and
  // the credit of 77.00 (5) stay open; the rows ticked earlier keep their date.
  EXPECT_EQ(journal_ticks(), (std::vector<std::string>{"1|0|", "2|1|2011-04-30", "3|1|2011-04-30",
                                                       "4|1|2011-03-31", "5|0|", "6|0|"}));
  EXPECT_EQ(statement_ticks(), (std::vector<std::string>{"1|0|", "2|1|2011-04-30", "3|1|2011-04-30",
                                                         "4|1|2011-03-31", "5|0|"}));
  EXPECT_EQ(w->dw_1->ModifiedCount(), 0);
  EXPECT_EQ(w->dw_2->ModifiedCount(), 0);
}

// The start date is the first day shown, in both forms of the filter; the day before is not.
TEST_F(w_yhckdz_test, RowsDatedOnTheStartDayAreShown) {
  journal("2011-04-01", 1, "11.00", "0", "银行");                     // 7: on the start day
  journal("2011-03-31", 1, "12.00", "0", "银行");                     // 8: the day before
  journal("2011-04-01", 2, "13.00", "0", "银行", "1", "2011-03-31");  // 9: ticked, on it
  statement("2011-04-01", "0", "11.00");                              // 6: on the start day
  statement("2011-03-31", "0", "12.00");                              // 7: the day before
  statement("2011-04-01", "0", "13.00", "1", "2011-03-31");           // 8: ticked, on it
  commit();
  w_yhckdz* w = open_reconciliation();
  ASSERT_EQ(w->em_2->text().toStdString(), "2011-04-01");
  EXPECT_EQ(shown(*w->dw_1), (std::vector<long>{2, 3, 5, 7}));
  EXPECT_EQ(shown(*w->dw_2), (std::vector<long>{2, 3, 5, 6}));
  press(w->cbx_1);
  EXPECT_EQ(shown(*w->dw_1), (std::vector<long>{2, 3, 4, 5, 7, 9}));
  EXPECT_EQ(shown(*w->dw_2), (std::vector<long>{2, 3, 4, 5, 6, 8}));
  // A start date typed onto another row's day shows that row too.
  type_date(w->em_2, "2011-04-06");
  EXPECT_EQ(shown(*w->dw_1), (std::vector<long>{5}));
  type_date(w->em_2, "2011-03-31");
  EXPECT_EQ(shown(*w->dw_1), (std::vector<long>{2, 3, 4, 5, 7, 8, 9}));
  EXPECT_EQ(shown(*w->dw_2), (std::vector<long>{2, 3, 4, 5, 6, 7, 8}));
}

// With ticked rows shown, a ticked row stands beside an open one of the same amount on the
// other side: only the open ones pair, in both passes, and a ticked row on the outer side
// takes no open partner. Every ticked row keeps its date.
TEST_F(w_yhckdz_test, WithTickedRowsShownOnlyOpenRowsPair) {
  journal("2011-04-10", 1, "60.00", "0", "银行");                     // 7: open receipt
  journal("2011-04-08", 1, "0", "70.00", "银行", "1", "2011-03-31");  // 8: ticked payment
  journal("2011-04-09", 1, "0", "70.00", "银行");                     // 9: open payment
  journal("2011-04-11", 1, "80.00", "0", "银行", "1", "2011-03-31");  // 10: ticked receipt
  journal("2011-04-12", 1, "0", "90.00", "银行");                     // 11: open payment
  statement("2011-04-08", "0", "60.00", "1", "2011-03-31");           // 6: ticked credit
  statement("2011-04-09", "0", "60.00");                              // 7: open credit
  statement("2011-04-10", "70.00", "0");                              // 8: open debit
  statement("2011-04-11", "0", "80.00");                              // 9: open credit
  statement("2011-04-12", "90.00", "0", "1", "2011-03-31");           // 10: ticked debit
  commit();
  w_yhckdz* w = open_reconciliation();
  press(w->cbx_1);
  ASSERT_EQ(shown(*w->dw_1), (std::vector<long>{2, 3, 4, 5, 7, 8, 9, 10, 11}));
  ASSERT_EQ(shown(*w->dw_2), (std::vector<long>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
  press(w->cb_6);
  EXPECT_EQ(save(w, 1), kSaved);
  EXPECT_EQ(journal_ticks(),
            (std::vector<std::string>{"1|0|", "2|1|2011-04-30", "3|1|2011-04-30", "4|1|2011-03-31",
                                      "5|0|", "6|0|", "7|1|2011-04-30", "8|1|2011-03-31",
                                      "9|1|2011-04-30", "10|1|2011-03-31", "11|0|"}));
  EXPECT_EQ(statement_ticks(),
            (std::vector<std::string>{"1|0|", "2|1|2011-04-30", "3|1|2011-04-30", "4|1|2011-03-31",
                                      "5|0|", "6|1|2011-03-31", "7|1|2011-04-30", "8|1|2011-04-30",
                                      "9|0|", "10|1|2011-03-31"}));
}

// A tick set by hand on a line that holds a 勾对日期 already keeps that date: an open line
// whose date another program left, and a ticked line unticked and ticked again.
TEST_F(w_yhckdz_test, AHandTickKeepsTheDateTheLineHas) {
  statement("2011-04-12", "0", "55.00", "0", "2011-03-15");  // 6: open, with a date
  commit();
  w_yhckdz* w = open_reconciliation();
  click_tick(w->dw_2, row_of(*w->dw_2, 6));
  EXPECT_EQ(w->dw_2->GetItemString(row_of(*w->dw_2, 6), "勾对"), "1");
  press(w->cbx_1);
  const std::int32_t ticked = row_of(*w->dw_2, 4);
  click_tick(w->dw_2, ticked);
  EXPECT_EQ(w->dw_2->GetItemString(ticked, "勾对"), "0");
  click_tick(w->dw_2, ticked);
  EXPECT_EQ(w->dw_2->GetItemString(ticked, "勾对"), "1");
  EXPECT_EQ(save(w, 1), kSaved);
  EXPECT_EQ(statement_ticks(), (std::vector<std::string>{"1|0|", "2|0|", "3|0|", "4|1|2011-03-31",
                                                         "5|0|", "6|1|2011-03-15"}));
}

TEST_F(w_yhckdz_test, TickAllTicksShownRowsOnlyAndKeepsEarlierDates) {
  w_yhckdz* w = open_reconciliation();
  press(w->cbx_1);
  press(w->cb_2);
  // Unchecking hides the newly ticked rows; they stay pending and are saved.
  press(w->cbx_1);
  EXPECT_EQ(w->dw_1->RowCount(), 0);
  EXPECT_EQ(save(w, 1), kSaved);
  EXPECT_EQ(journal_ticks(),
            (std::vector<std::string>{"1|0|", "2|1|2011-04-30", "3|1|2011-04-30", "4|1|2011-03-31",
                                      "5|1|2011-04-30", "6|0|"}));
  EXPECT_EQ(statement_ticks(), (std::vector<std::string>{"1|0|", "2|1|2011-04-30", "3|1|2011-04-30",
                                                         "4|1|2011-03-31", "5|1|2011-04-30"}));
}

TEST_F(w_yhckdz_test, StatementTickByClickIsSaved) {
  w_yhckdz* w = open_reconciliation();
  // The statement side's check box is clicked by the operator; the journal side cannot be.
  QTest::mouseClick(w->dw_2->viewport(), Qt::LeftButton, {},
                    w->dw_2->cell_rect(3, "勾对").center());
  EXPECT_EQ(w->dw_2->GetItemString(3, "勾对"), "1");
  QTest::mouseClick(w->dw_1->viewport(), Qt::LeftButton, {},
                    w->dw_1->cell_rect(1, "勾对").center());
  EXPECT_EQ(w->dw_1->GetItemString(1, "勾对"), "0");
  EXPECT_EQ(save(w, 1), kSaved);
  // A tick is never written without its date: the click dates it with the tick date.
  EXPECT_EQ(statement_ticks()[4], "5|1|2011-04-30");
  EXPECT_EQ(journal_ticks(), journal_before_);
}

TEST_F(w_yhckdz_test, TickDateHoldsOnlyValidDates) {
  w_yhckdz* w = open_reconciliation();
  // An impossible day, and a date with digits missing, stay as typed and are told; the
  // date held is still the last valid one.
  type_date(w->em_1, "2011-02-30");
  EXPECT_EQ(w->em_1->text().toStdString(), "2011-02-30");
  EXPECT_EQ(w->em_1->date(), rt::Date(2011, 4, 30));
  type_date(w->em_1, "2011-05");
  EXPECT_EQ(w->em_1->text().toStdString(), "2011-05-");
  EXPECT_EQ(w->em_1->date(), rt::Date(2011, 4, 30));
  EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"本次对账日期: 日期不正确: 2011-02-30",
                                                       "本次对账日期: 日期不正确: 2011-05-__"}));
  type_date(w->em_1, "2011-05-03");
  EXPECT_EQ(w->em_1->text().toStdString(), "2011-05-03");
  press(w->cb_6);
  EXPECT_EQ(save(w, 1), kSaved);
  EXPECT_EQ(journal_ticks()[1], "2|1|2011-05-03");
  EXPECT_EQ(statement_ticks()[1], "2|1|2011-05-03");
}

TEST_F(w_yhckdz_test, RefreshAndCancelAllDropPendingTicks) {
  w_yhckdz* w = open_reconciliation();
  for (QPushButton* drop : {w->cb_5, w->cb_4}) {
    press(w->cb_2);
    ASSERT_GT(w->dw_1->ModifiedCount(), 0);
    press(drop);
    EXPECT_EQ(w->dw_1->ModifiedCount(), 0) << drop->text().toStdString();
    EXPECT_EQ(w->dw_2->ModifiedCount(), 0) << drop->text().toStdString();
    EXPECT_EQ(shown(*w->dw_1), (std::vector<long>{2, 3, 5}));
  }
  EXPECT_EQ(save(w, 1), kSaved);
  EXPECT_EQ(journal_ticks(), journal_before_);
  EXPECT_EQ(statement_ticks(), statement_before_);
}

TEST_F(w_yhckdz_test, NoToTheQuestionWritesNothingAndKeepsTheTicks) {
  w_yhckdz* w = open_reconciliation();
  press(w->cb_6);
  EXPECT_EQ(save(w, 2), std::vector<std::string>{"您确定要保存勾对信息吗?"});
  EXPECT_EQ(dialogs.boxes[0].default_button, 2);
  EXPECT_EQ(journal_ticks(), journal_before_);
  EXPECT_EQ(statement_ticks(), statement_before_);
  EXPECT_EQ(w->dw_1->ModifiedCount(), 2);
  EXPECT_EQ(w->dw_2->ModifiedCount(), 2);
}

TEST_F(w_yhckdz_test, RefusedStatementWriteRollsBothBackAndKeepsEveryTickPending) {
  ASSERT_EQ(rt::sqlca.execute("create trigger refuse_statement before update on 银行对账单 "
                              "begin select raise(abort, 'statement locked'); end",
                              {}),
            0)
      << rt::sqlca.SQLErrText;
  commit();
  w_yhckdz* w = open_reconciliation();
  press(w->cb_6);
  const std::vector<std::string> first_try = save(w, 1);
  EXPECT_EQ(first_try, failed(w->dw_2->last_error()));
  EXPECT_NE(w->dw_2->last_error().find("statement locked"), std::string::npos)
      << w->dw_2->last_error();
  EXPECT_EQ(journal_ticks(), journal_before_);
  EXPECT_EQ(statement_ticks(), statement_before_);
  EXPECT_EQ(w->dw_1->ModifiedCount(), 2);
  EXPECT_EQ(w->dw_2->ModifiedCount(), 2);
  // A second try while the table still refuses fails the same way.
  EXPECT_EQ(save(w, 1), first_try);
  EXPECT_EQ(journal_ticks(), journal_before_);

  ASSERT_EQ(rt::sqlca.execute("drop trigger refuse_statement", {}), 0) << rt::sqlca.SQLErrText;
  commit();
  EXPECT_EQ(save(w, 1), kSaved);
  EXPECT_EQ(journal_ticks(), (std::vector<std::string>{"1|0|", "2|1|2011-04-30", "3|1|2011-04-30",
                                                       "4|1|2011-03-31", "5|0|", "6|0|"}));
  EXPECT_EQ(statement_ticks(), (std::vector<std::string>{"1|0|", "2|1|2011-04-30", "3|1|2011-04-30",
                                                         "4|1|2011-03-31", "5|0|"}));
}

// 自动对账 and 全部勾对 each show the wait sign once while they tick.
TEST_F(w_yhckdz_test, AutoMatchAndTickAllRunUnderTheWaitSign) {
  w_yhckdz* w = open_reconciliation();
  const rt_test::recorded_sign sign;
  press(w->cb_6);
  EXPECT_EQ(sign.changes, "+-");
  EXPECT_EQ(w->dw_1->ModifiedCount(), 2);
  press(w->cb_2);
  EXPECT_EQ(sign.changes, "+-+-");
  EXPECT_EQ(w->dw_1->ModifiedCount(), 3);
}

}  // namespace

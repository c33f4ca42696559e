// The date fields of the reconciliation and the trend chart typed as a cashier types them,
// through keys and clicks: 本次对账日期 (the tick date), 对账起始日期 (the filter's start),
// and the chart's 开始日期 and 结束日期 give exactly the date typed whole in every way (over
// the selection, after Ctrl+A, from the first digit, with or without the dashes); a date
// that does not exist is told with the field and the date, keeps the focus, and the
// window's button does nothing with it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "reconcile/tests/period_fixture.h"
#include "reconcile/w_dyhjye.h"
#include "reconcile/w_yhckdz.h"
#include "runtime/text/rt_functions.h"
#include "runtime/ui/report_graph.h"

namespace {

using rt_test::date_typing;

class date_fields_test : public reconcile_test::period_fixture {
 protected:
  // Activates the sheet and moves the focus into `field` with Tab from the entry before
  // it, or with Shift+Tab from the entry after it: the field's date comes selected.
  static void tab_into(QWidget* sheet, rt::date_mask* field, rt::date_mask* before,
                       rt::date_mask* after) {
    ASSERT_NO_FATAL_FAILURE(rt_test::activate(sheet));
    QWidget* from = before ? before : after;
    from->setFocus();
    QTest::keyClick(from, before ? Qt::Key_Tab : Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), field);
  }

  reconcile::w_dyhjye* open_chart() {
    auto* w = new reconcile::w_dyhjye;
    rt::Open(w);
    w->show();
    settle();
    return w;
  }
  // The fixture's bank rows: 编号 4 on 2011-04-01, 6 and 7 on 2011-04-03.
  inline static const std::vector<long> kAllBankRows{4, 6, 7};
  inline static const std::vector<long> kFromApril2{6, 7};

  static std::string title(reconcile::w_dyhjye* w) {
    return w->dw_1->graph()->title().toStdString();
  }
};

TEST_F(date_fields_test, TheReconciliationDatesTakeADateTypedWholeInEveryWay) {
  auto* w = open_reconciliation();
  ASSERT_GT(w->dw_1->RowCount(), 0);
  int day = 0;
  for (const date_typing& how : rt_test::date_typings()) {
    SCOPED_TRACE(how.name);
    // 本次对账日期: 全部勾对 ticks the shown rows with it.
    const std::string tick = "2011-05-" + std::to_string(10 + ++day);
    ASSERT_NO_FATAL_FAILURE(tab_into(w, w->em_1, nullptr, w->em_2));
    rt_test::type_date_as(w->em_1, how, tick);
    QTest::keyClick(w->em_1, Qt::Key_Tab);
    EXPECT_EQ(rt::String(w->em_1->date()), tick);
    QTest::mouseClick(w->cb_2, Qt::LeftButton);
    EXPECT_EQ(rt::String(w->dw_1->GetItemDate(1, "勾对日期")), tick);
    // 全部取消 retrieves again: the ticks go, the start stays (2011-04-01), so that the
    // unticked rows the start lets through are all shown.
    w->cb_4->click();
    EXPECT_EQ(shown(*w->dw_1), kAllBankRows);
    // 对账起始日期: the rows from that date on are shown; a start after 04-01 leaves out the
    // 04-01 row, typing 04-01 again brings it back.
    for (const auto& [start, rows] :
         {std::pair{"2011-04-02", kFromApril2}, std::pair{"2011-04-01", kAllBankRows}}) {
      SCOPED_TRACE(start);
      ASSERT_NO_FATAL_FAILURE(tab_into(w, w->em_2, w->em_1, nullptr));
      rt_test::type_date_as(w->em_2, how, start);
      QTest::keyClick(w->em_2, Qt::Key_Tab);
      EXPECT_EQ(rt::String(w->em_2->date()), start);
      EXPECT_EQ(shown(*w->dw_1), rows);
    }
  }
  EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(date_fields_test, TheChartRangeTakesADateTypedWholeInEveryWay) {
  auto* w = open_chart();
  for (const date_typing& how : rt_test::date_typings()) {
    SCOPED_TRACE(how.name);
    ASSERT_NO_FATAL_FAILURE(tab_into(w, w->em_1, nullptr, w->em_2));
    rt_test::type_date_as(w->em_1, how, "2011-04-01");
    ASSERT_NO_FATAL_FAILURE(tab_into(w, w->em_2, w->em_1, nullptr));
    rt_test::type_date_as(w->em_2, how, "2011-04-30");
    QTest::mouseClick(w->cb_1, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(title(w), "2011年04月01日至2011年04月30日 当日合计余额");
    EXPECT_EQ(w->dw_1->graph()->points().size(), 3u);
    // Another range in between, both ends other, so that the next way of typing changes
    // each end of the title again.
    ASSERT_NO_FATAL_FAILURE(tab_into(w, w->em_1, nullptr, w->em_2));
    rt_test::type_date_as(w->em_1, {"", date_typing::select_all, true}, "2011-04-02");
    ASSERT_NO_FATAL_FAILURE(tab_into(w, w->em_2, w->em_1, nullptr));
    rt_test::type_date_as(w->em_2, {"", date_typing::select_all, true}, "2011-04-29");
    QTest::mouseClick(w->cb_1, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(title(w), "2011年04月02日至2011年04月29日 当日合计余额");
  }
  EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(date_fields_test, AnImpossibleDateIsToldAndTheButtonDoesNothing) {
  // The reconciliation's tick date and 全部勾对.
  auto* rec = open_reconciliation();
  ASSERT_NO_FATAL_FAILURE(tab_into(rec, rec->em_1, nullptr, rec->em_2));
  rt_test::type_date_as(rec->em_1, {"", date_typing::as_focused, true}, "2011-04-31");
  QTest::mouseClick(rec->cb_2, Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"本次对账日期: 日期不正确: 2011-04-31"});
  EXPECT_EQ(QApplication::focusWidget(), rec->em_1);
  EXPECT_EQ(rec->em_1->text().toStdString(), "2011-04-31");
  EXPECT_EQ(rec->dw_1->GetItemDate(1, "勾对日期"), std::nullopt);
  EXPECT_EQ(rec->dw_1->ModifiedCount(), 0);
  rec->Close();

  // The chart's end and 统计.
  dialogs.boxes.clear();
  auto* chart = open_chart();
  const std::string before = title(chart);
  ASSERT_NO_FATAL_FAILURE(tab_into(chart, chart->em_2, chart->em_1, nullptr));
  rt_test::type_date_as(chart->em_2, {"", date_typing::select_all, false}, "2011-02-29");
  QTest::mouseClick(chart->cb_1, Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"结束日期: 日期不正确: 2011-02-29"});
  EXPECT_EQ(QApplication::focusWidget(), chart->em_2);
  EXPECT_EQ(title(chart), before);
  EXPECT_TRUE(chart->dw_1->graph()->points().empty());
  // Enter says it too; mended, 统计 runs.
  QTest::keyClick(chart->em_2, Qt::Key_Return);
  EXPECT_EQ(dialogs.boxes.size(), 2u);
  rt_test::type_date_as(chart->em_2, {"", date_typing::select_all, true}, "2011-04-30");
  ASSERT_NO_FATAL_FAILURE(tab_into(chart, chart->em_1, nullptr, chart->em_2));
  rt_test::type_date_as(chart->em_1, {"", date_typing::as_focused, true}, "2011-04-01");
  QTest::mouseClick(chart->cb_1, Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(dialogs.boxes.size(), 2u);
  EXPECT_EQ(title(chart), "2011年04月01日至2011年04月30日 当日合计余额");
}

}  // namespace

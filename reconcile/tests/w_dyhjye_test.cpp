// The daily balance trend chart on a fixture database: one point per day of the range at
// the balance computed with plain SQL, the exact range title, and the messages for a start
// after the end and for a range without rows (both leave graph and title as they were).
#include "reconcile/w_dyhjye.h"

#include <gtest/gtest.h>

#include "reconcile/tests/period_fixture.h"
#include "runtime/ui/report_graph.h"

namespace {

using reconcile::w_dyhjye;
using rt_test::type_date;

rt::date_value ymd(int y, unsigned m, unsigned d) {
  return {std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
}

class w_dyhjye_test : public reconcile_test::period_fixture {
 protected:
  w_dyhjye* open() {
    auto* w = new w_dyhjye;
    rt::Open(w);
    w->show();
    return w;
  }
  // Types the range and presses 统计.
  void run(w_dyhjye* w, const char* ks, const char* js) {
    type_date(w->em_1, ks);
    type_date(w->em_2, js);
    dialogs.boxes.clear();
    QTest::mouseClick(w->cb_1, Qt::LeftButton);
  }
  static std::string title(w_dyhjye* w) { return w->dw_1->graph()->title().toStdString(); }
};

TEST_F(w_dyhjye_test, PointsAreTheDailyBalancesOfTheRangeUnderTheRangeTitle) {
  w_dyhjye* w = open();
  EXPECT_EQ(w->windowTitle().toStdString(), "资金流动趋势图");
  EXPECT_EQ(title(w), "每日余额走势图");
  run(w, "2011-04-01", "2011-04-30");
  EXPECT_TRUE(dialogs.boxes.empty());
  const auto expected = rows(
      "select d.日期, (select sum(借方金额 - 贷方金额) from 收入支出明细表 where 日期 <= d.日期) "
      "from "
      "(select distinct 日期 from 收入支出明细表 where 日期 between '2011-04-01' and '2011-04-30') "
      "d "
      "order by d.日期");
  ASSERT_EQ(expected.size(), 3u);
  const auto& points = w->dw_1->graph()->points();
  ASSERT_EQ(points.size(), expected.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(points[i].category, expected[i].substr(0, 10));
    EXPECT_EQ(w->dw_1->GetItemDecimal(static_cast<std::int32_t>(i + 1), "余额"),
              rt::decimal::parse(expected[i].substr(11)))
        << expected[i];
  }
  // 50 + 100 - 30.50 + 1000, then - 20, then - 250.25 + 0.10 + 0.20.
  EXPECT_DOUBLE_EQ(points[2].value, 849.55);
  EXPECT_EQ(title(w), "2011年04月01日至2011年04月30日 当日合计余额");
  EXPECT_EQ(w->dw_1->Describe("gr_1.title"), "2011年04月01日至2011年04月30日 当日合计余额");
  EXPECT_EQ(w_dyhjye::range_title(ymd(2011, 4, 1), ymd(2011, 4, 30)),
            "2011年04月01日至2011年04月30日 当日合计余额");

  // A start after the end: message, nothing retrieved, graph and title unchanged.
  run(w, "2011-05-02", "2011-05-01");
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"开始日期应小于或等于结束日期"});
  EXPECT_EQ(dialogs.boxes[0].title, "提示");
  EXPECT_EQ(w->focusWidget(), w->em_1);  // the field the message names
  EXPECT_EQ(w->dw_1->graph()->points().size(), 3u);
  EXPECT_EQ(title(w), "2011年04月01日至2011年04月30日 当日合计余额");

  // A range without rows: message, an empty graph under the previous title.
  run(w, "2012-01-01", "2012-01-31");
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"指定时间内没有统计数据"});
  EXPECT_TRUE(w->dw_1->graph()->points().empty());
  EXPECT_EQ(title(w), "2011年04月01日至2011年04月30日 当日合计余额");

  // One day: the same date twice around 至.
  run(w, "2011-04-02", "2011-04-02");
  EXPECT_TRUE(dialogs.boxes.empty());
  ASSERT_EQ(w->dw_1->graph()->points().size(), 1u);
  EXPECT_DOUBLE_EQ(w->dw_1->graph()->points()[0].value, 1099.50);
  EXPECT_EQ(title(w), "2011年04月02日至2011年04月02日 当日合计余额");
}

}  // namespace

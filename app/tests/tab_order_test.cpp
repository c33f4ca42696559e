// The order Tab goes through each window's controls, as a person presses it: from the first
// control once round back to it, and Shift+Tab the same way back. One case a window; each
// window is shown and active, with no rows in its grids (an edit inside a grid is the
// grid's own business, so consecutive stops within one control count once).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/tests/app_fixture.h"
#include "journal/journal_editor.h"
#include "journal/journal_list.h"
#include "journal/journal_sheets.h"
#include "journal/w_count.h"
#include "reconcile/reconcile_sheets.h"
#include "reconcile/w_dyhjye.h"
#include "reconcile/w_period_report.h"
#include "reconcile/w_yhckdz.h"
#include "refdata/refdata_sheets.h"
#include "refdata/w_jsfs.h"
#include "refdata/w_master_data.h"
#include "refdata/w_xgmm.h"
#include "runtime/ui/report_view.h"

namespace {

// A window and the controls Tab reaches, in order, the first one first.
struct tab_window {
  std::unique_ptr<QWidget> window;
  std::vector<QWidget*> order;
};

// A window and the stops a person meets pressing Tab, named as the person sees them: a
// button or check box by its text, a field by the label before it ("输入框" for the one field
// without a label), the report by "报表" or, where two are framed, by its frame's caption
// ("报表:银行日记账").
struct tab_case {
  const char* name;
  std::function<std::unique_ptr<QWidget>()> make;
  std::vector<const char*> seen;
};

void PrintTo(const tab_case& c, std::ostream* os) { *os << c.name; }

template <typename W, typename... Args>
std::function<std::unique_ptr<QWidget>()> window_of(const Args&... args) {
  return [&args...]() -> std::unique_ptr<QWidget> { return std::make_unique<W>(args...); };
}

// The lists and editors: the data first, then the buttons left to right (增加 of the journal
// lists after 关闭). The date-range windows: along the top row, the dates first, then the
// report and round to the start date. The reconciliation as it is laid out: the top row, the
// journal grid above the statement grid, the buttons below.
const std::vector<tab_case>& windows() {
  static const std::vector<tab_case> table = {
      {"cash_journal_list",
       window_of<journal::journal_list>(journal::sheets::w_xjrjzxg),
       {"报表", "查询", "导出", "关闭", "增加"}},
      {"entry_editor",
       window_of<journal::journal_editor>(journal::sheets::w_xjrjz_add),
       {"报表", "增加", "确定", "关闭"}},
      {"date_range_dialog", window_of<journal::w_count>(), {"开始日期", "结束日期", "确定"}},
      {"reconciliation",
       window_of<reconcile::w_yhckdz>(),
       {"本次对账日期", "对账起始日期", "包含已勾对记录", "确定", "关闭", "报表:银行日记账",
        "报表:银行对账单", "全部勾对", "全部取消", "刷新", "自动对账"}},
      {"trend_chart",
       window_of<reconcile::w_dyhjye>(),
       {"开始日期", "结束日期", "统计", "关闭", "报表"}},
      {"detail_report",
       window_of<reconcile::w_period_report>(reconcile::sheets::w_szmxb),
       {"开始日期", "结束日期", "查询", "导出", "关闭", "报表"}},
      {"master_data_sheet",
       window_of<refdata::w_master_data>(refdata::sheets::w_yyzl),
       {"报表", "增加", "删除", "修改", "确定", "关闭"}},
      {"settlement_methods",
       window_of<refdata::w_jsfs>(),
       {"报表", "输入框", "<<新增", "删除", "关闭"}},
      {"password_change",
       window_of<refdata::w_xgmm>(),
       {"原始密码：", "新 密 码：", "密码确认：", "确定", "关闭"}},
  };
  return table;
}

// The control of `window` a person means by `seen` (see tab_case); null when none or more
// than one answers to it.
QWidget* control_seen(QWidget* window, const std::string& seen) {
  const QString text = QString::fromStdString(seen);
  std::vector<QWidget*> found;
  const auto views = window->findChildren<rt::report_view*>();
  if (seen == "报表") {
    for (auto* v : views) found.push_back(v);
  } else if (seen.rfind("报表:", 0) == 0) {
    const QString caption = text.mid(3);
    for (auto* box : window->findChildren<QGroupBox*>()) {
      if (box->title() != caption) continue;
      for (auto* v : views) {
        if (box->geometry().contains(v->geometry())) found.push_back(v);
      }
    }
  } else if (seen == "输入框") {
    for (auto* edit : window->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
      bool labelled = false;
      for (auto* label : window->findChildren<QLabel*>()) {
        labelled = labelled || label->buddy() == edit ||
                   (label->geometry().center().x() < edit->geometry().left() &&
                    label->geometry().top() < edit->geometry().bottom() &&
                    edit->geometry().top() < label->geometry().bottom());
      }
      if (!labelled) found.push_back(edit);
    }
  } else {
    for (auto* button : window->findChildren<QAbstractButton*>()) {
      if (button->text() == text) found.push_back(button);
    }
    // A label names the field that follows it on its row.
    for (auto* label : window->findChildren<QLabel*>()) {
      if (label->text() != text) continue;
      QWidget* nearest = nullptr;
      for (auto* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect g = w->geometry();
        const QRect l = label->geometry();
        if (w == label || w->focusPolicy() == Qt::NoFocus || g.left() <= l.center().x() ||
            g.top() >= l.bottom() || l.top() >= g.bottom())
          continue;
        if (!nearest || g.left() < nearest->geometry().left()) nearest = w;
      }
      if (nearest) found.push_back(nearest);
    }
  }
  return found.size() == 1 ? found.front() : nullptr;
}

tab_window open_window(const tab_case& c) {
  tab_window t{c.make(), {}};
  for (const char* seen : c.seen) {
    QWidget* w = control_seen(t.window.get(), seen);
    EXPECT_NE(w, nullptr) << "no one control is " << seen;
    if (w) t.order.push_back(w);
  }
  return t;
}

class tab_order_test : public app_test::ui_fixture, public ::testing::WithParamInterface<tab_case> {
 protected:
  // The control of `window` that holds `w` (a control's own inner widgets count as it).
  static QWidget* control_of(QWidget* w, QWidget* window) {
    while (w && w->parentWidget() != window) w = w->parentWidget();
    return w;
  }

  // The controls the focus stops at while Tab (or Shift+Tab) is pressed, from the first
  // control until the focus is back there (at most twice as many presses as controls), by
  // their place in `t.order` (-1 for any other widget, -2 when the focus never came back).
  static std::vector<int> stops(const tab_window& t, Qt::KeyboardModifiers modifiers) {
    QWidget* window = t.window.get();
    t.order.front()->setFocus(Qt::TabFocusReason);
    auto place = [&t](QWidget* w) {
      const auto at = std::find(t.order.begin(), t.order.end(), w);
      return at == t.order.end() ? -1 : static_cast<int>(at - t.order.begin());
    };
    std::vector<int> out{place(control_of(QApplication::focusWidget(), window))};
    for (std::size_t press = 0; press < 2 * t.order.size() + 4; ++press) {
      QWidget* focused = QApplication::focusWidget();
      if (!focused) break;
      QTest::keyClick(focused, Qt::Key_Tab, modifiers);
      const int now = place(control_of(QApplication::focusWidget(), window));
      if (now == 0) return out;
      if (now != out.back()) out.push_back(now);
    }
    out.push_back(-2);
    return out;
  }
};

// The controls of `order` (by place) that are enabled, forwards or backwards from the first.
std::vector<int> enabled(const std::vector<QWidget*>& order, bool forwards) {
  std::vector<int> out{0};
  for (std::size_t i = 1; i < order.size(); ++i) {
    const std::size_t at = forwards ? i : order.size() - i;
    if (order[at]->isEnabled()) out.push_back(static_cast<int>(at));
  }
  return out;
}

TEST_P(tab_order_test, TabGoesRoundTheControlsInOrderAndShiftTabBack) {
  tab_window t = open_window(GetParam());
  ASSERT_EQ(t.order.size(), GetParam().seen.size());
  QWidget* window = t.window.get();
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  // As the window opens: a disabled button is passed over.
  EXPECT_EQ(stops(t, Qt::NoModifier), enabled(t.order, true));
  EXPECT_EQ(stops(t, Qt::ShiftModifier), enabled(t.order, false));
  // Every control enabled: each in its place.
  for (QWidget* w : t.order) w->setEnabled(true);
  EXPECT_EQ(stops(t, Qt::NoModifier), enabled(t.order, true));
  EXPECT_EQ(enabled(t.order, true).size(), t.order.size());
  EXPECT_EQ(stops(t, Qt::ShiftModifier), enabled(t.order, false));
}

INSTANTIATE_TEST_SUITE_P(windows, tab_order_test, ::testing::ValuesIn(windows()),
                         [](const ::testing::TestParamInfo<tab_case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

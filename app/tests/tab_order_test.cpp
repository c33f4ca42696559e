// The order Tab goes through each window's controls, as a person presses it: from the first
// control once round back to it, and Shift+Tab the same way back. One case a window; each
// window is shown and active, with no rows in its grids (an edit inside a grid is the
// grid's own business, so consecutive stops within one control count once).
#include <gtest/gtest.h>

#include <QApplication>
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

namespace {

// A window and the controls Tab reaches, in order, the first one first.
struct tab_window {
  std::unique_ptr<QWidget> window;
  std::vector<QWidget*> order;
};

struct tab_case {
  const char* name;
  std::function<tab_window()> make;
};

void PrintTo(const tab_case& c, std::ostream* os) { *os << c.name; }

template <typename W, typename... Args>
std::function<tab_window()> window_of(std::function<std::vector<QWidget*>(W&)> order,
                                      const Args&... args) {
  return [order, &args...] {
    auto w = std::make_unique<W>(args...);
    std::vector<QWidget*> controls = order(*w);
    return tab_window{std::move(w), std::move(controls)};
  };
}

const std::vector<tab_case>& windows() {
  static const std::vector<tab_case> table = {
      {"cash_journal_list",
       window_of<journal::journal_list>(
           [](auto& w) {
             return std::vector<QWidget*>{w.dw_1, w.cb_1, w.cb_2, w.cb_3, w.cb_4};
           },
           journal::sheets::w_xjrjzxg)},
      {"entry_editor", window_of<journal::journal_editor>(
                           [](auto& w) {
                             return std::vector<QWidget*>{w.dw_1, w.cb_1, w.cb_4, w.cb_5};
                           },
                           journal::sheets::w_xjrjz_add)},
      {"date_range_dialog", window_of<journal::w_count>([](auto& w) {
         return std::vector<QWidget*>{w.em_1, w.em_2, w.cb_1};
       })},
      {"reconciliation", window_of<reconcile::w_yhckdz>([](auto& w) {
         return std::vector<QWidget*>{w.em_1, w.em_2, w.cbx_1, w.cb_1, w.cb_3, w.dw_1,
                                      w.dw_2, w.cb_2, w.cb_4,  w.cb_5, w.cb_6};
       })},
      {"trend_chart", window_of<reconcile::w_dyhjye>([](auto& w) {
         return std::vector<QWidget*>{w.em_1, w.em_2, w.cb_1, w.cb_3, w.dw_1};
       })},
      {"detail_report", window_of<reconcile::w_period_report>(
                            [](auto& w) {
                              return std::vector<QWidget*>{w.em_1, w.em_2, w.cb_1,
                                                           w.cb_2, w.cb_3, w.dw_1};
                            },
                            reconcile::sheets::w_szmxb)},
      {"master_data_sheet", window_of<refdata::w_master_data>(
                                [](auto& w) {
                                  return std::vector<QWidget*>{w.dw_1, w.cb_1, w.cb_2,
                                                               w.cb_3, w.cb_4, w.cb_5};
                                },
                                refdata::sheets::w_yyzl)},
      {"settlement_methods", window_of<refdata::w_jsfs>([](auto& w) {
         return std::vector<QWidget*>{w.dw_1, w.sle_1, w.cb_1, w.cb_2, w.cb_3};
       })},
      {"password_change", window_of<refdata::w_xgmm>([](auto& w) {
         return std::vector<QWidget*>{w.sle_1, w.sle_2, w.sle_3, w.cb_1, w.cb_2};
       })},
  };
  return table;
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
  tab_window t = GetParam().make();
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

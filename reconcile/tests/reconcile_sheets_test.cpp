// The menu items of the reconciliation and report windows are enabled once the sheets are
// registered, and each opens its window as a sheet of the frame.
#include "reconcile/reconcile_sheets.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "app/m_main.h"
#include "app/w_mdi.h"
#include "reconcile/tests/reconcile_fixture.h"

namespace {

using reconcile_sheets_test = reconcile_test::reconcile_fixture;

// Looks through every widget of the application, not just the frame's children, so a window that
// opened outside the frame is found too and fails on is_sheet() instead. A window built but not
// open is passed over; null means none is open under that name.
rt::window* open_window(const std::string& name) {
  for (QWidget* w : QApplication::allWidgets()) {
    auto* win = qobject_cast<rt::window*>(w);
    if (win && win->is_open() && win->objectName().toStdString() == name) return win;
  }
  return nullptr;
}

TEST_F(reconcile_sheets_test, MenuItemsAreEnabledAndOpenTheirWindows) {
  reconcile::register_reconcile_sheets();
  auto* frame = new app::w_mdi;
  rt::Open(frame);
  app::m_main* m = frame->menu();
  const std::vector<std::pair<QAction*, std::string>> items = {
      {m->m_银行存款对账, "w_yhckdz"},
      {m->m_资金流动趋势图, "w_dyhjye"},
      {m->m_1, "w_xjrjztj"},
      {m->m_银行存款日记账统计表, "w_yhckrjztj"},
      {m->m_收入支出明细表, "w_szmxb"},
  };
  // Paired with items by index: a new menu item needs its title at the same position here.
  const std::vector<std::string> titles = {"银行存款对账", "资金流动趋势图", "现金日记账统计表",
                                           "银行存款日记账统计表", "收入支出明细表"};
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto& [action, name] = items[i];
    ASSERT_TRUE(action->isEnabled()) << name;
    // Earlier windows stay open through the loop, so this shows that the window found below came
    // from this trigger.
    EXPECT_EQ(open_window(name), nullptr) << name;
    action->trigger();
    // Lets events queued by the trigger run before the lookup.
    settle();
    rt::window* w = open_window(name);
    ASSERT_NE(w, nullptr) << name;
    EXPECT_TRUE(w->is_sheet()) << name;
    EXPECT_EQ(w->windowTitle().toStdString(), titles[i]);
  }
  EXPECT_TRUE(dialogs.boxes.empty());
}

}  // namespace

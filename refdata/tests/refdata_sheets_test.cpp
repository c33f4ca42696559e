// The five 系统维护 menu items are enabled once the sheets are registered, and each opens
// its sheet in the frame.
#include "refdata/refdata_sheets.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/m_main.h"
#include "app/w_mdi.h"
#include "refdata/tests/refdata_fixture.h"
#include "runtime/ui/sheet_registry.h"

namespace {

using refdata_sheets_test = refdata_test::refdata_fixture;

// Opens the sheets the way an operator does: registration runs before the frame is built, then
// each action is triggered and the MDI area's active subwindow is taken as the sheet it opened.
// Sheets stay open from pass to pass, so the closing count covers the whole run.
TEST_F(refdata_sheets_test, MaintenanceItemsAreEnabledAndOpenTheirSheets) {
  refdata::register_refdata_sheets();
  auto* frame = new app::w_mdi;
  rt::Open(frame);
  const std::pair<QAction*, const char*> items[] = {{frame->menu()->m_人员资料, "人员资料"},
                                                    {frame->menu()->m_往来单位, "往来单位"},
                                                    {frame->menu()->m_结算方式, "结算方式"},
                                                    {frame->menu()->m_银行资料, "银行资料"},
                                                    {frame->menu()->m_用户维护, "用户维护"}};
  for (const auto& [action, title] : items) {
    ASSERT_TRUE(action->isEnabled()) << title;
    action->trigger();
    QMdiSubWindow* slot = frame->mdi_1()->activeSubWindow();
    QWidget* sheet = slot->widget();
    // The settlement methods sheet is left out of the fixed-size checks; the other four may offer
    // neither a minimize nor a maximize button.
    if (std::string(title) != "结算方式") {
      EXPECT_FALSE(slot->windowFlags() &
                   (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint))
          << title;
      EXPECT_EQ(sheet->minimumSize(), sheet->maximumSize()) << title;  // not resizable
    }
    EXPECT_EQ(sheet->windowTitle().toStdString(), title);
    EXPECT_TRUE(static_cast<rt::window*>(sheet)->is_open()) << title;
  }
  // Five subwindows mean that no trigger reused or replaced an earlier sheet.
  EXPECT_EQ(frame->mdi_1()->subWindowList().size(), 5);
  EXPECT_TRUE(dialogs.boxes.empty());
}

}  // namespace

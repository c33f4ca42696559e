// Closing a sheet while one of its date fields holds a day that does not exist: by the
// sheet's close box, by its control menu, by 更换操作员 and by 退出, with the refusal told
// before or still pending. The window closes as the person chose, the refusal is told at
// most once, and nothing touches the closed window's controls afterwards (the boxes run
// the deletions a modal box's event loop runs).
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "app/m_main.h"
#include "app/w_mdi.h"
#include "reconcile/date_range_sheet.h"
#include "reconcile/reconcile_sheets.h"
#include "reconcile/tests/reconcile_fixture.h"
#include "reconcile/w_yhckdz.h"
#include "runtime/ui/application.h"

namespace {

class closing_sheets_test : public reconcile_test::reconcile_fixture {
 protected:
  void SetUp() override {
    reconcile_fixture::SetUp();
    reconcile::register_reconcile_sheets();
    // A real box runs an event loop: a window closed just before is deleted in it.
    dialogs.while_box_shown = [](const rt::message_request&) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
  }

  // The middle of the close box in the slot's title bar.
  static QPoint close_box(QMdiSubWindow* slot) {
    QStyleOptionTitleBar opt;
    opt.initFrom(slot);
    opt.subControls = QStyle::SC_All;
    opt.titleBarFlags = slot->windowFlags();
    opt.titleBarState = static_cast<int>(slot->windowState());
    opt.text = slot->windowTitle();
    const int height = slot->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, slot);
    opt.rect = QRect(0, 0, slot->width(), height);
    return slot->style()
        ->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarCloseButton, slot)
        .center();
  }

  // Clicks `item` of a menu as the person does: the bar's drop-down, then the command.
  static void click_menu(QMenuBar* bar, QMenu* drop_down, QAction* item) {
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->actionGeometry(drop_down->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return drop_down->isVisible(); }));
    QTest::mouseClick(drop_down, Qt::LeftButton, {}, drop_down->actionGeometry(item).center());
  }

  static void settle_and_delete() {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
};

struct sheet_case {
  const char* name;
  QAction* app::m_main::*item;
  // The sheet's date fields.
  std::function<std::vector<rt::date_mask*>(rt::window*)> fields;
};

std::vector<rt::date_mask*> range_fields(rt::window* w) {
  auto* s = dynamic_cast<reconcile::date_range_sheet*>(w);
  return s ? std::vector<rt::date_mask*>{s->em_1, s->em_2} : std::vector<rt::date_mask*>{};
}

TEST_F(closing_sheets_test, ClosingWithAnImpossibleDateClosesAndTellsAtMostOnce) {
  const sheet_case sheets[] = {
      {"银行存款对账", &app::m_main::m_银行存款对账,
       [](rt::window* w) {
         auto* s = dynamic_cast<reconcile::w_yhckdz*>(w);
         return s ? std::vector<rt::date_mask*>{s->em_1, s->em_2} : std::vector<rt::date_mask*>{};
       }},
      {"资金流动趋势图", &app::m_main::m_资金流动趋势图, range_fields},
      {"现金日记账统计表", &app::m_main::m_1, range_fields},
      {"银行存款日记账统计表", &app::m_main::m_银行存款日记账统计表, range_fields},
      {"收入支出明细表", &app::m_main::m_收入支出明细表, range_fields},
  };
  enum class way { close_box, told_then_close_box, control_menu, change_operator, exit };
  const std::pair<way, const char*> ways[] = {
      {way::close_box, "close box"},
      {way::told_then_close_box, "Enter (told), then the close box"},
      {way::control_menu, "control menu 关闭"},
      {way::change_operator, "文件 > 更换操作员"},
      {way::exit, "文件 > 退出"},
  };
  auto& ui = rt::application::instance();
  for (const auto& s : sheets) {
    for (std::size_t field = 0; field < 2; ++field) {
      for (const auto& [how, why] : ways) {
        SCOPED_TRACE(std::string(s.name) + " field " + std::to_string(field) + ", " + why);
        dialogs.boxes.clear();
        auto* frame = new app::w_mdi;
        rt::Open(frame);
        ASSERT_NO_FATAL_FAILURE(rt_test::activate(frame));
        (frame->menu()->*s.item)->trigger();
        settle();
        QMdiSubWindow* slot = frame->mdi_1()->currentSubWindow();
        ASSERT_NE(slot, nullptr);
        auto* sheet = qobject_cast<rt::window*>(slot->widget());
        ASSERT_NE(sheet, nullptr);
        const auto fields = s.fields(sheet);
        ASSERT_EQ(fields.size(), 2u);
        const QPointer<rt::date_mask> entry = fields[field];
        const QPointer<QMdiSubWindow> watched = slot;
        entry->setFocus();
        QTest::keyClick(entry, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(entry, "20261131");
        ASSERT_EQ(entry->text().toStdString(), "2026-11-31");

        std::size_t told_before = 0;
        switch (how) {
          case way::told_then_close_box:
            QTest::keyClick(entry, Qt::Key_Return);
            ASSERT_EQ(dialogs.boxes.size(), 1u);
            told_before = 1;
            [[fallthrough]];
          case way::close_box:
            // The title bar knows its button by the pointer over it.
            QTest::mouseMove(slot, close_box(slot) + QPoint(0, 1));
            QTest::mouseMove(slot, close_box(slot));
            QTest::mouseClick(slot, Qt::LeftButton, {}, close_box(slot));
            break;
          case way::control_menu: {
            slot->showSystemMenu();
            QMenu* menu = slot->systemMenu();
            ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
            QAction* close = nullptr;
            for (QAction* a : menu->actions()) {
              if (a->shortcut() == QKeySequence::Close ||
                  a->icon().cacheKey() ==
                      slot->style()->standardIcon(QStyle::SP_TitleBarCloseButton).cacheKey() ||
                  a == menu->actions().back())
                close = a;
            }
            ASSERT_NE(close, nullptr);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(close).center());
            break;
          }
          case way::change_operator:
            ASSERT_NO_FATAL_FAILURE(
                click_menu(frame->menu_bar(), frame->menu()->m_文件, frame->menu()->m_更换操作员));
            break;
          case way::exit:
            ASSERT_NO_FATAL_FAILURE(
                click_menu(frame->menu_bar(), frame->menu()->m_文件, frame->menu()->m_退出));
            break;
        }
        settle_and_delete();
        // The sheet closed as asked, and the refusal was told once or not at all.
        EXPECT_TRUE(watched.isNull());
        EXPECT_TRUE(entry.isNull());
        EXPECT_LE(dialogs.boxes.size(), 1u) << dialogs.boxes.size();
        EXPECT_EQ(dialogs.boxes.size(), told_before);
        for (const auto& b : dialogs.boxes) {
          EXPECT_NE(b.text.find("日期不正确: 2026-11-31"), std::string::npos) << b.text;
        }
        // What is left of the frame goes before the next case.
        ui.close_all();
        settle_and_delete();
      }
    }
  }
}

}  // namespace

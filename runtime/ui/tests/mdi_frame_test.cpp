// Sheets of the frame and its maximised state, driven by the clicks a person makes: a
// resizable sheet (a grid under buttons) maximised by a double click on its title bar
// fills the frame and its grid follows; fixed-size sheets (with the frame's title bar or
// one of their own) opened after it stay at their design size, unmaximised, with no
// maximise box, and a double click on their title bar changes nothing; the maximised
// sheet stays maximised behind them; the next resizable sheet takes the maximised state,
// and restoring it brings back the design places.
#include "runtime/ui/mdi_frame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <ostream>
#include <vector>

#include "runtime/ui/application.h"
#include "runtime/ui/layout_units.h"
#include "runtime/ui/report_view.h"
#include "runtime/ui/window_controls.h"

// Sizes and places read as such in failure messages.
void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << "x" << s.height(); }
void PrintTo(const QRect& r, std::ostream* os) {
  *os << r.width() << "x" << r.height() << " at " << r.x() << "," << r.y();
}

namespace {

// A list sheet: buttons over a grid, resizable. With `active_on_open` its open event shows
// it and makes it the active sheet at once, as the X window system does when a sheet shows
// while the frame has the focus.
class list_sheet : public rt::window {
 public:
  explicit list_sheet(const char* name, bool active_on_open = false)
      : rt::window(rt::window_type::main),
        active_on_open_(active_on_open),
        cb_1(rt::command_button(this, "查询")),
        dw_1(new rt::report_view(this)) {
    setObjectName(name);
    setWindowTitle(QString::fromUtf8(name));
    rt::lay_out_window(*this, 2825, 1936);
    place(cb_1, 82, 92, 302, 92);
    place(dw_1, 32, 248, 2747, 1576);
  }
  void open_event() override {
    auto* slot = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!active_on_open_ || !slot) return;
    slot->show();
    slot->mdiArea()->setActiveSubWindow(slot);
  }
  bool active_on_open_;
  QPushButton* cb_1;
  rt::report_view* dw_1;
};

// A form of fixed size, optionally with the title bar flags of its own.
class fixed_sheet : public rt::window {
 public:
  fixed_sheet(const char* name, Qt::WindowFlags flags)
      : rt::window(rt::window_type::main), cb_1(rt::command_button(this, "保存")) {
    setObjectName(name);
    setWindowTitle(QString::fromUtf8(name));
    rt::lay_out_fixed(*this, 1732, 1852);
    place(cb_1, 69, 52, 315, 92);
    if (flags) set_sheet_flags(flags);
  }
  QPushButton* cb_1;
};

QMdiSubWindow* slot_of(QWidget* sheet) {
  return qobject_cast<QMdiSubWindow*>(sheet->parentWidget());
}

// A double click in the middle of a sheet's title bar, given to the frame's window as the
// window system gives it (Qt finds the sheet under the pointer), the pointer moved there
// first (the sheet learns from the move that the pointer is over its title bar).
void double_click_title(QMdiSubWindow* slot) {
  const int title = slot->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, slot);
  QWidget* top = slot->window();
  const QPoint at = slot->mapTo(top, QPoint(slot->width() / 2, title / 2));
  QTest::mouseMove(top->windowHandle(), at);
  QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

class mdi_frame_test : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::ensure_application();
    frame_ = new rt::mdi_frame;
    frame_->resize(1400, 900);
    rt::Open(frame_);
    // The frame is the active window, as on a desktop: a sheet shown by its open event is
    // activated at once.
    frame_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame_));
  }
  void TearDown() override {
    frame_->Close();
    rt::application::instance().reset_for_test();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // A maximised sheet covers the frame's whole client area.
  void expect_fills_frame(QMdiSubWindow* slot) {
    EXPECT_TRUE(slot->isMaximized());
    EXPECT_EQ(slot->geometry(), frame_->mdi_1()->viewport()->rect());
  }

  // The grid keeps its design distance to the sheet's right and bottom edges.
  static void expect_grid_fills(list_sheet& s, const QRect& design_grid, QSize design) {
    EXPECT_EQ(s.dw_1->geometry().topLeft(), design_grid.topLeft());
    EXPECT_EQ(s.width() - s.dw_1->geometry().right(), design.width() - design_grid.right());
    EXPECT_EQ(s.height() - s.dw_1->geometry().bottom(), design.height() - design_grid.bottom());
  }

  rt::mdi_frame* frame_ = nullptr;
};

TEST_F(mdi_frame_test, FixedSheetsOpenedAfterAMaximisedOneKeepTheirSize) {
  auto* list = new list_sheet("现金日记账");
  const QSize list_design = list->size();
  const QRect grid_design = list->dw_1->geometry();
  frame_->OpenSheet(list);
  QMdiSubWindow* list_slot = slot_of(list);
  ASSERT_NE(list_slot, nullptr);
  EXPECT_TRUE(list_slot->windowFlags() & Qt::WindowMaximizeButtonHint);
  double_click_title(list_slot);
  ASSERT_TRUE(list_slot->isMaximized());
  // Maximised, the sheet fills the frame's area and its grid follows.
  EXPECT_GT(list->width(), list_design.width());
  EXPECT_GT(list->height(), list_design.height());
  expect_fills_frame(list_slot);
  expect_grid_fills(*list, grid_design, list_design);
  EXPECT_EQ(list->cb_1->geometry(), rt::layout_units::rect_px(82, 92, 302, 92));

  struct fixed_case {
    const char* name;
    Qt::WindowFlags flags;  // none: the frame's title bar for a fixed sheet
  };
  const std::vector<fixed_case> cases = {
      {"人员资料", {}},
      {"用户维护", {}},
      {"修改密码", Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                       Qt::WindowCloseButtonHint},
  };
  for (const fixed_case& c : cases) {
    auto* form = new fixed_sheet(c.name, c.flags);
    const QSize design = form->size();
    frame_->OpenSheet(form);
    QMdiSubWindow* slot = slot_of(form);
    ASSERT_NE(slot, nullptr) << c.name;
    EXPECT_EQ(frame_->mdi_1()->activeSubWindow(), slot) << c.name;
    EXPECT_FALSE(slot->isMaximized()) << c.name;
    EXPECT_FALSE(slot->windowFlags() & Qt::WindowMaximizeButtonHint) << c.name;
    EXPECT_EQ(form->size(), design) << c.name;
    EXPECT_EQ(form->cb_1->geometry(), rt::layout_units::rect_px(69, 52, 315, 92)) << c.name;
    double_click_title(slot);
    EXPECT_FALSE(slot->isMaximized()) << c.name << ": double click";
    EXPECT_EQ(form->size(), design) << c.name << ": double click";
    // The list stays maximised behind the form.
    expect_fills_frame(list_slot);
  }

  // The next resizable sheet takes the maximised state; its grid follows at once.
  auto* report = new list_sheet("收入支出明细表", true);

  frame_->OpenSheet(report);
  QMdiSubWindow* report_slot = slot_of(report);
  expect_fills_frame(report_slot);
  // The list it took the state from is back at its design size, never a title bar alone.
  EXPECT_FALSE(list_slot->isMaximized());
  EXPECT_EQ(list->size(), list_design);
  EXPECT_EQ(list->dw_1->geometry(), grid_design);
  expect_grid_fills(*report, grid_design, list_design);
  // Restored by a double click on its title bar: design size, design places.
  double_click_title(report_slot);
  EXPECT_FALSE(report_slot->isMaximized());
  EXPECT_EQ(report->size(), list_design);
  EXPECT_EQ(report->dw_1->geometry(), grid_design);
}

TEST_F(mdi_frame_test, ClickingAFixedSheetLeavesTheMaximisedListAsItIs) {
  auto* form = new fixed_sheet("往来单位", {});
  const QSize design = form->size();
  frame_->OpenSheet(form);
  auto* list = new list_sheet("银行存款日记账");
  frame_->OpenSheet(list);
  double_click_title(slot_of(list));
  ASSERT_TRUE(slot_of(list)->isMaximized());
  // Back to the form through the frame (as the menu does) and by a click into it.
  frame_->OpenSheet("往来单位");
  QTest::mouseClick(form->cb_1, Qt::LeftButton);
  EXPECT_EQ(frame_->mdi_1()->activeSubWindow(), slot_of(form));
  EXPECT_FALSE(slot_of(form)->isMaximized());
  EXPECT_EQ(form->size(), design);
  EXPECT_TRUE(slot_of(list)->isMaximized());
}

}  // namespace

// The frame: title, status line, maximised, the full menu, the background layout and
// the menu's change of operator and exit.
#include "app/w_mdi.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include "app/m_main.h"
#include "app/tests/app_fixture.h"
#include "app/w_back.h"
#include "journal/journal_sheets.h"
#include "refdata/refdata_sheets.h"
#include "runtime/ui/application.h"
#include "runtime/ui/scripted_dialogs.h"
#include "runtime/ui/sheet_registry.h"

namespace {

using w_mdi_test = app_test::ui_fixture;

// picture_rect is a static calculation, so no window is needed. Rectangles are given as left, top,
// width, height. Centred, a 100 x 50 picture in 201 x 51 goes to x = (201 - 100) / 2 = 50 and y =
// (51 - 50) / 2 = 0. A 500 wide picture in 300 gives -100, raised to 0, so it runs past the right
// edge.
TEST(w_back, PictureRectForWindowSizes) {
  struct Case {
    const char* why;
    bool full;
    int ow, oh, nw, nh;
    QRect expected;
  } cases[] = {
      {"fullscreen stretches over the window", true, 100, 50, 800, 600, {0, 0, 800, 600}},
      {"fullscreen ignores natural size", true, 2000, 2000, 300, 200, {0, 0, 300, 200}},
      {"centred natural size", false, 100, 50, 300, 250, {100, 100, 100, 50}},
      {"centring truncates toward zero", false, 100, 50, 201, 51, {50, 0, 100, 50}},
      {"larger than window starts at 0", false, 500, 400, 300, 250, {0, 0, 500, 400}},
      {"larger on one axis only", false, 500, 40, 300, 250, {0, 105, 500, 40}},
      {"empty picture", false, 0, 0, 300, 250, {150, 125, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(app::w_back::picture_rect(
                  c.full, static_cast<std::int16_t>(c.ow), static_cast<std::int16_t>(c.oh),
                  static_cast<std::int16_t>(c.nw), static_cast<std::int16_t>(c.nh)),
              c.expected)
        << c.why;
  }
}

TEST_F(w_mdi_test, OpensMaximisedWithTitleStatusAndFullMenu) {
  auto* frame = new app::w_mdi;
  rt::Open(frame);
  EXPECT_TRUE(frame->isMaximized());
  EXPECT_EQ(frame->windowTitle().toStdString(),
            std::string("沃岚簿记平台------------------------") + app::w_mdi::web_address);
  EXPECT_EQ(frame->status_bar()->currentMessage().toStdString(), app::w_mdi::web_address);

  // Menus and entries are read from the menu bar in order, so the comparison below fails on a
  // missing, extra or moved entry as well as on a changed text.
  std::vector<std::pair<std::string, std::vector<std::string>>> shown;
  for (QAction* top : frame->menu_bar()->actions()) {
    std::vector<std::string> items;
    for (QAction* item : top->menu()->actions()) {
      EXPECT_FALSE(item->isSeparator());
      EXPECT_FALSE(item->text().contains('&'));
      EXPECT_TRUE(item->isVisible());
      items.push_back(item->text().toStdString());
    }
    shown.emplace_back(top->text().toStdString(), items);
  }
  const decltype(shown) expected = {
      {"文件", {"更换操作员", "修改密码", "退出"}},
      {"业务操作",
       {"现金日记账", "银行存款日记账", "银行对账单", "银行存款对账", "资金流动趋势图"}},
      {"报表中心", {"现金日记账统计表", "银行存款日记账统计表", "收入支出明细表"}},
      {"系统维护", {"人员资料", "往来单位", "结算方式", "银行资料", "用户维护"}},
      {"工具", {"计算器"}},
  };
  EXPECT_EQ(shown, expected);
  EXPECT_TRUE(frame->menu()->m_更换操作员->isEnabled());
  EXPECT_TRUE(frame->menu()->m_退出->isEnabled());
  EXPECT_TRUE(frame->menu()->m_计算器->isEnabled());
  // 银行存款日记账 and 银行对账单 open the same window.
  EXPECT_EQ(frame->menu()->sheet_commands()[2].window_class, "w_yhckxg");
  EXPECT_EQ(frame->menu()->sheet_commands()[3].window_class, "w_yhckxg");
}

// The expected state is read from the registry itself, so the test holds whatever sheets have been
// registered in this process. An entry whose window class is not there stays visible but disabled.
TEST_F(w_mdi_test, UnbuiltWindowsAreDisabledNotHidden) {
  auto* frame = new app::w_mdi;
  rt::Open(frame);
  for (const auto& c : frame->menu()->sheet_commands()) {
    EXPECT_TRUE(c.action->isVisible()) << c.window_class;
    EXPECT_EQ(c.action->isEnabled(), rt::sheet_registry::instance().has(c.window_class))
        << c.window_class;
  }
}

TEST_F(w_mdi_test, BackgroundStretchesOverClientAreaAndFollowsResize) {
  QTemporaryDir dir;
  const QString picture = dir.filePath("background.bmp");
  QImage image(40, 30, QImage::Format_RGB888);
  image.fill(Qt::blue);
  ASSERT_TRUE(image.save(picture, "BMP"));

  auto* frame = new app::w_mdi;
  rt::Open(frame);
  frame->setpicture(picture.toStdString(), true);
  // The frame opens maximised; it goes back to normal first so that the given size takes effect,
  // and the events then carry the resize to the background.
  frame->showNormal();
  frame->resize(640, 480);
  QCoreApplication::processEvents();
  ASSERT_TRUE(frame->mdipicture);
  // The menu and status bars take part of the frame, so the picture is measured against the
  // viewport and not against 640 x 480.
  const QSize client = frame->mdi_1()->viewport()->size();
  EXPECT_EQ(frame->mdipicture->size(), client);
  EXPECT_EQ(frame->mdipicture->p_1->geometry(), QRect(QPoint(0, 0), client));
  EXPECT_FALSE(frame->mdipicture->p_1->pixmap().isNull());
  // init keeps the picture's natural width before layout_picture stretches the label, so this
  // stays 40 whatever the window's size.
  EXPECT_EQ(frame->mdipicture->oldwidth, 40);
  EXPECT_TRUE(frame->mdipicture->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(frame->mdipicture->focusPolicy(), Qt::NoFocus);

  // The second size reaches the label through the background's resizeEvent, without another
  // setpicture.
  frame->resize(500, 400);
  QCoreApplication::processEvents();
  EXPECT_EQ(frame->mdipicture->p_1->size(), frame->mdi_1()->viewport()->size());
}

TEST_F(w_mdi_test, MissingPictureLeavesBackgroundEmptyWithoutMessage) {
  rt::scripted_dialogs dialogs;
  auto* frame = new app::w_mdi;
  rt::Open(frame);
  frame->resize(640, 480);
  QCoreApplication::processEvents();
  frame->setpicture("/nonexistent/background.bmp", true);
  ASSERT_TRUE(frame->mdipicture);
  EXPECT_TRUE(frame->mdipicture->p_1->pixmap().isNull());
  EXPECT_TRUE(dialogs.boxes.empty());
}

// An open event that counts its runs and opens a frame makes restarts visible: Restart runs it
// once, the menu's change of operator a second time.
TEST_F(w_mdi_test, ChangeOfOperatorRestartsAndExitEnds) {
  auto& app = rt::application::instance();
  int opens = 0;
  app.set_open_event([&] {
    ++opens;
    rt::Open(new app::w_mdi);
  });
  app.Restart();
  ASSERT_EQ(opens, 1);
  QPointer<app::w_mdi> first = app::w_mdi::current();
  ASSERT_TRUE(first);
  first->menu()->m_更换操作员->trigger();
  EXPECT_EQ(opens, 2);
  // The closed frame is no longer the open one, even before it is deleted.
  ASSERT_TRUE(first);
  EXPECT_NE(app::w_mdi::current(), first.data());
  ASSERT_NE(app::w_mdi::current(), nullptr);
  EXPECT_TRUE(app::w_mdi::current()->is_open());
  EXPECT_FALSE(app.ended()) << app.open_windows().size();
  // Carries out the pending deletion; the new frame must stay the current one after the old one is
  // destroyed.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  ASSERT_NE(app::w_mdi::current(), nullptr);
  EXPECT_FALSE(app.ended());
  app::w_mdi::current()->menu()->m_退出->trigger();
  EXPECT_TRUE(app.ended());
  EXPECT_TRUE(app.open_windows().empty());
}

TEST(m_main, SettingElseFirstCalculatorOnPath) {
  QTemporaryDir bin;
  ASSERT_TRUE(bin.isValid());
  // xcalc is made first although galculator is expected, so the result cannot follow from the
  // order of creation. The files get the execute permission to count as programs.
  for (const char* name : {"xcalc", "galculator"}) {
    QFile f(bin.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  // Copied before the loop changes PATH, as the pointer from getenv need not survive setenv. An
  // unset PATH is taken as empty, since a string cannot be built from null.
  const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  struct Case {
    const char* setting;  // nullptr: not set
    std::string path;
    std::string expected;
  } cases[] = {
      {"my-calc --flag", bin.path().toStdString(), "my-calc --flag"},
      {nullptr, bin.path().toStdString(), "galculator"},  // the list's order, not the folder's
      {"", bin.path().toStdString(), "galculator"},
      {nullptr, "/nonexistent", ""},
  };
  // A setting is returned with its arguments as it stands; unset and empty both go on to the
  // search of PATH, and an empty result means that no calculator was found.
  for (const auto& c : cases) {
    if (c.setting)
      setenv("CASHBOOK_CALCULATOR", c.setting, 1);
    else
      unsetenv("CASHBOOK_CALCULATOR");
    // PATH is replaced, not extended, so calculators installed on the machine do not affect the
    // result.
    setenv("PATH", c.path.c_str(), 1);
    EXPECT_EQ(app::m_main::calculator_command(), c.expected) << (c.setting ? c.setting : "-");
  }
  // Both variables belong to the whole process, so later tests would otherwise see the last case's
  // values.
  setenv("PATH", old_path.c_str(), 1);
  unsetenv("CASHBOOK_CALCULATOR");
}

TEST_F(w_mdi_test, CalculatorThatCannotStartIsSilent) {
  rt::scripted_dialogs dialogs;
  auto* frame = new app::w_mdi;
  rt::Open(frame);
  const auto windows = rt::application::instance().open_windows().size();
  // The first setting names a program that does not exist; the second is a pair of quotes, a text
  // that is not empty but names no program.
  for (const char* setting : {"/nonexistent/calc", "\"\""}) {
    setenv("CASHBOOK_CALCULATOR", setting, 1);
    frame->menu()->m_计算器->trigger();
    QCoreApplication::processEvents();
  }
  unsetenv("CASHBOOK_CALCULATOR");
  EXPECT_TRUE(dialogs.boxes.empty());
  EXPECT_TRUE(frame->is_open());
  EXPECT_EQ(rt::application::instance().open_windows().size(), windows);
}

// The frame of the signed-in program with the journal and reference sheets.
class w_mdi_sheets_test : public app_test::app_fixture {
 protected:
  // The sheets are registered before the frame is created, because a menu entry is enabled only
  // when the registry has its window class. start gets an action that does nothing, and the frame
  // is then opened here.
  void SetUp() override {
    app_test::app_fixture::SetUp();
    journal::register_journal_sheets();
    refdata::register_refdata_sheets();
    start([] {});
    frame = new app::w_mdi;
    rt::Open(frame);
    frame->showNormal();
    frame->resize(1400, 900);
  }

  // The middle of a sheet's title bar, in the slot.
  static QPoint title_bar(QMdiSubWindow* slot) {
    // Half the width keeps clear of the buttons at the ends: a 600 wide sheet with a 24 high title
    // bar gives (300, 12).
    return {slot->width() / 2, slot->style()->pixelMetric(QStyle::PM_TitleBarHeight) / 2};
  }

  QMdiSubWindow* open_from_menu(QAction* item) {
    item->trigger();
    QCoreApplication::processEvents();
    return frame->mdi_1()->currentSubWindow();
  }

  std::string active_title() const {
    auto* slot = frame->mdi_1()->activeSubWindow();
    return slot ? slot->windowTitle().toStdString() : "(none)";
  }

  rt::scripted_dialogs dialogs;
  app::w_mdi* frame = nullptr;
};

TEST_F(w_mdi_sheets_test, ClosingASheetActivatesTheOneUsedBeforeIt) {
  app::m_main* m = frame->menu();
  QMdiSubWindow* cash = open_from_menu(m->m_现金日记账);
  QMdiSubWindow* bank = open_from_menu(m->m_银行存款日记账);
  QMdiSubWindow* staff = open_from_menu(m->m_人员资料);
  ASSERT_TRUE(cash && bank && staff);
  ASSERT_NE(cash, bank);
  ASSERT_EQ(active_title(), "人员资料");
  // Closed by Ctrl+F4: the bank list, used just before, comes forward, not the first one
  // opened.
  QTest::keyClick(frame->mdi_1()->activeSubWindow(), Qt::Key_F4, Qt::ControlModifier);
  QCoreApplication::processEvents();
  EXPECT_EQ(active_title(), "银行存款日记账");
  // Used in another order: 人员资料 again, then the cash list by a click on its title bar;
  // closing the cash list brings 人员资料 back, closing that the bank list.
  staff = open_from_menu(m->m_人员资料);
  ASSERT_EQ(active_title(), "人员资料");
  // raise brings the title bar out from under the other sheets so that the click can land on it.
  // After the click the order of use is bank list, 人员资料, cash list, and the closings below walk
  // back through it.
  cash->raise();
  QTest::mouseMove(cash, title_bar(cash));
  QTest::mouseClick(cash, Qt::LeftButton, {}, title_bar(cash));
  ASSERT_EQ(active_title(), "现金日记账");
  cash->close();
  QCoreApplication::processEvents();
  EXPECT_EQ(active_title(), "人员资料");
  staff->close();
  QCoreApplication::processEvents();
  EXPECT_EQ(active_title(), "银行存款日记账");
  EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(w_mdi_test, RestoredFromMaximisedTheFrameLiesOnTheScreenTitleBarIncluded) {
  auto* frame = new app::w_mdi;
  rt::Open(frame);
  ASSERT_TRUE(frame->isMaximized());
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  frame->showNormal();
  QCoreApplication::processEvents();
  ASSERT_FALSE(frame->isMaximized());
  const QRect restored = frame->geometry();
  // Room above it for a window manager's title bar; within the screen on every other side.
  const int title = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight);
  EXPECT_GE(restored.top(), screen.top() + title) << restored.top();
  EXPECT_GE(restored.left(), screen.left());
  // right and bottom of a QRect are the last column and row inside it, so the limits may be equal:
  // an 800 wide screen starting at 0 ends at 799.
  EXPECT_LE(restored.right(), screen.right());
  EXPECT_LE(restored.bottom(), screen.bottom());
  EXPECT_EQ(restored, app::w_mdi::restored_geometry(screen));
  // Screens smaller than the design: the frame is cut to fit, title bar still on the screen.
  for (const QRect small : {QRect(0, 0, 800, 600), QRect(100, 50, 640, 480)}) {
    // The second screen does not start at 0, 0: the frame must lie within x 100 to 739 and y 50 to
    // 529, so a result that left out the screen's offset would fail.
    const QRect r = app::w_mdi::restored_geometry(small);
    EXPECT_TRUE(small.contains(r))
        << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    EXPECT_GE(r.top(), small.top() + title);
  }
}

}  // namespace

// The controls every window builds: Enter in an entry presses no command button, a frame
// box lets clicks through to what it frames, a fixed window keeps its size and opens in
// the middle of the screen, and date ranges open on the first of this month.
#include "runtime/ui/window_controls.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include "runtime/text/rt_functions.h"
#include "runtime/ui/application.h"
#include "runtime/ui/layout_units.h"
#include "runtime/ui/window.h"
#include "runtime/ui/window_fonts.h"

namespace {

class window_controls_test : public ::testing::Test {
 protected:
  void SetUp() override { rt::ensure_application(); }
};

TEST_F(window_controls_test, EnterInAnEntryPressesNoButton) {
  rt::window w(rt::window_type::response);
  auto* edit = new QLineEdit(&w);
  QPushButton* ok = rt::command_button(&w, "确定");
  EXPECT_EQ(ok->text().toStdString(), "确定");
  int pressed = 0;
  QObject::connect(ok, &QPushButton::clicked, [&pressed] { ++pressed; });
  w.show();
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Return);
  QTest::keyClick(edit, Qt::Key_Enter);
  EXPECT_EQ(pressed, 0);
  EXPECT_FALSE(ok->autoDefault());
  EXPECT_FALSE(ok->isDefault());
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_EQ(pressed, 1);
}

TEST_F(window_controls_test, AFrameBoxLetsClicksThroughToWhatItFrames) {
  rt::window w(rt::window_type::main);
  QPushButton* inside = rt::command_button(&w, "增加");
  QGroupBox* box = rt::frame_box(&w, "银行日记账");
  rt::window::place(box, 0, 0, 1000, 400);
  rt::window::place(inside, 100, 100, 300, 92);
  int pressed = 0;
  QObject::connect(inside, &QPushButton::clicked, [&pressed] { ++pressed; });
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_EQ(box->title().toStdString(), "银行日记账");
  EXPECT_FALSE(box->isEnabled());
  EXPECT_EQ(w.childAt(inside->geometry().center()), inside);
  // Clicked through the window, as the pointer does: whatever is on top there takes it.
  QTest::mouseClick(w.windowHandle(), Qt::LeftButton, Qt::NoModifier, inside->geometry().center());
  EXPECT_EQ(pressed, 1);
}

TEST_F(window_controls_test, AFixedWindowKeepsItsSizeInTheMiddleOfTheScreen) {
  rt::window w(rt::window_type::response);
  rt::lay_out_fixed(w, 1765, 204);
  const QSize size(rt::layout_units::x_px(1765), rt::layout_units::y_px(204));
  EXPECT_EQ(w.size(), size);
  EXPECT_EQ(w.minimumSize(), size);
  EXPECT_EQ(w.maximumSize(), size);
  EXPECT_EQ(w.font(), rt::window_fonts::song_10());
  const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_LE((w.geometry().center() - free.center()).manhattanLength(), 1);

  rt::window sheet(rt::window_type::main);
  rt::lay_out_window(sheet, 2825, 1936);
  EXPECT_EQ(sheet.size(), QSize(rt::layout_units::x_px(2825), rt::layout_units::y_px(1936)));
  EXPECT_EQ(sheet.font(), rt::window_fonts::song_10());
  EXPECT_EQ(sheet.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

TEST_F(window_controls_test, DateRangesOpenOnTheFirstOfThisMonth) {
  const rt::date_value today = rt::Today();
  EXPECT_EQ(rt::first_of_month(),
            (rt::date_value{today.year(), today.month(), std::chrono::day(1)}));
}

}  // namespace

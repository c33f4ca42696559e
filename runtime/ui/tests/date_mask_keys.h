// Typing a date into a date entry as the operator does: select all, type, leave with Tab.
#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

namespace rt_test {

inline void type_date(QLineEdit* edit, const char* text) {
  // Focus moves, and the entry is told it is left, only in a shown and active window.
  QWidget* w = edit->window();
  if (!w->isVisible()) w->show();
  w->activateWindow();
  if (!QTest::qWaitForWindowActive(w)) {
    ADD_FAILURE() << "the window of the date entry did not become active";
    return;
  }
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Tab);
}

}  // namespace rt_test

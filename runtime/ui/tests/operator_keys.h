// Typing as the operator does, for window tests: text key by key, a date typed over a date
// entry's text and left with Tab, and the order Tab goes through a window's controls.
#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <vector>

namespace rt_test {

// Printable ASCII as key presses; other characters, having no key of their own, as the
// key events an input method sends (no key code, the character as text).
inline void type_text(QWidget* w, const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() >= 0x20 && c.unicode() < 0x7f) {
      QTest::keyClick(w, static_cast<char>(c.unicode()));
    } else {
      QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
}

// Selects all of the entry, types `text` and leaves with Tab.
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

// The controls placed on `root` (its own children; what a control holds inside is its own
// business) that Tab reaches from `first`, in order, once round.
inline std::vector<QWidget*> tab_chain(QWidget* root, QWidget* first) {
  std::vector<QWidget*> out{first};
  for (QWidget* w = first->nextInFocusChain(); w != first; w = w->nextInFocusChain()) {
    if (w->parentWidget() == root && (w->focusPolicy() & Qt::TabFocus)) out.push_back(w);
  }
  return out;
}

}  // namespace rt_test

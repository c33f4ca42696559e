// Typing as the operator does, for window tests: a window made active, text key by key, a
// date typed over a date entry's text and left with Tab, and the ways of typing a whole date.
#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

namespace rt_test {

// Printable ASCII as key presses; other characters, having no key of their own, as the
// key events an input method sends (no key code, the character as text; a surrogate pair
// whole, as one character).
inline void type_text(QWidget* w, const QString& text) {
  for (const char32_t c : text.toUcs4()) {
    if (c >= 0x20 && c < 0x7f) {
      QTest::keyClick(w, static_cast<char>(c));
    } else {
      QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString::fromUcs4(&c, 1),
                          Qt::NoModifier);
    }
  }
}

// Shows the window of `w` and makes it the active one: focus moves, clicks reach it and an
// entry is told it is left only in a shown and active window.
inline void activate(QWidget* w) {
  QWidget* top = w->window();
  if (!top->isVisible()) top->show();
  top->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(top)) << "the window did not become active";
}

// Selects all of the entry, types `text` and leaves with Tab.
inline void type_date(QLineEdit* edit, const char* text) {
  ASSERT_NO_FATAL_FAILURE(activate(edit));
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Tab);
}

// One way a cashier types a whole date over the date a field shows.
struct date_typing {
  enum start_at { as_focused, select_all, first_digit };
  const char* name;
  start_at start;  // as_focused: over the text as the field took the focus (Tab selects it)
  bool dashes;     // the dashes typed too
};

// Every way: over the selection the field comes with, after Ctrl+A, from the first digit
// (Home), each with and without the dashes.
inline std::vector<date_typing> date_typings() {
  return {{"as focused, with dashes", date_typing::as_focused, true},
          {"as focused, digits only", date_typing::as_focused, false},
          {"Ctrl+A, with dashes", date_typing::select_all, true},
          {"Ctrl+A, digits only", date_typing::select_all, false},
          {"from the first digit, with dashes", date_typing::first_digit, true},
          {"from the first digit, digits only", date_typing::first_digit, false}};
}

// Types `date` ("yyyy-mm-dd") into the focused `field` as `how` says; the field stays.
inline void type_date_as(QWidget* field, const date_typing& how, const std::string& date) {
  if (how.start == date_typing::select_all) QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  if (how.start == date_typing::first_digit) QTest::keyClick(field, Qt::Key_Home);
  for (const char c : date) {
    if (c != '-' || how.dashes) QTest::keyClick(field, c);
  }
}

}  // namespace rt_test

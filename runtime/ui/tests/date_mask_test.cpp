// The date entry driven by keys and clicks: typing goes over the digits (from a
// select-all, from the first digit or from the middle) and steps over the dashes, typed
// or not; a text that names no date (an impossible day or month, digits missing) stays as
// typed: Tab, Enter or a click on a button of the window shows "日期不正确: ..." under the
// field's name, the focus stays in the entry and the button's click does not happen, and
// date() never answers anything but a valid date.
#include "runtime/ui/date_mask.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <memory>
#include <vector>

#include "runtime/text/rt_functions.h"
#include "runtime/ui/application.h"
#include "runtime/ui/scripted_dialogs.h"

namespace {

using rt::date_value;

date_value ymd(int y, unsigned m, unsigned d) {
  return {std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
}

// Where typing starts, and how the entry is left afterwards.
enum class from { select_all, first_digit, day };
enum class leave { tab, enter, stay };

struct step {
  from start;
  const char* keys;
  leave end;
};

struct mask_case {
  const char* name;
  std::vector<step> steps;
  const char* text;              // shown afterwards
  date_value date;               // what date() answers
  std::vector<std::string> box;  // the messages shown
};

// The message for a text naming no date in the fixture's entry, labelled 开始日期.
std::vector<std::string> refused(const char* shown) {
  return {std::string("开始日期: 日期不正确: ") + shown};
}

class date_mask_test : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::ensure_application();
    form = std::make_unique<QWidget>();
    form->resize(400, 100);
    label = new QLabel(QString::fromUtf8("开始日期："), form.get());
    label->setGeometry(0, 0, 90, 30);
    edit = new rt::date_mask(form.get(), ymd(2026, 12, 1));
    edit->setGeometry(100, 0, 200, 30);
    next = new QPushButton("next", form.get());
    next->setGeometry(0, 40, 200, 30);
    connect_clicks();
    form->show();
    // Leaving the entry with Tab tells it so only in the active window.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }

  void type(const step& s) {
    edit->setFocus();
    switch (s.start) {
      case from::select_all:
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        break;
      case from::first_digit:
        QTest::keyClick(edit, Qt::Key_Home);
        break;
      case from::day:
        QTest::keyClick(edit, Qt::Key_End);
        for (int i = 0; i < 2; ++i) QTest::keyClick(edit, Qt::Key_Left);
        break;
    }
    QTest::keyClicks(edit, s.keys);
    if (s.end == leave::tab) QTest::keyClick(edit, Qt::Key_Tab);
    if (s.end == leave::enter) QTest::keyClick(edit, Qt::Key_Return);
  }

  void connect_clicks() {
    QObject::connect(next, &QPushButton::clicked, [this] { ++clicks; });
  }

  rt::scripted_dialogs dialogs;
  std::unique_ptr<QWidget> form;  // made once the application is there
  QLabel* label = nullptr;
  rt::date_mask* edit = nullptr;
  QPushButton* next = nullptr;
  int clicks = 0;
};

TEST_F(date_mask_test, TypesOverItsDigitsAndNeverReplacesATextNamingNoDate) {
  const std::vector<mask_case> cases = {
      // Typing over: the whole date replaces the one shown, whatever the year was.
      {"select all, with dashes",
       {{from::select_all, "2011-04-02", leave::tab}},
       "2011-04-02",
       ymd(2011, 4, 2),
       {}},
      {"select all, digits only",
       {{from::select_all, "20110402", leave::tab}},
       "2011-04-02",
       ymd(2011, 4, 2),
       {}},
      {"from the first digit",
       {{from::first_digit, "20110402", leave::tab}},
       "2011-04-02",
       ymd(2011, 4, 2),
       {}},
      {"from the first digit, with dashes",
       {{from::first_digit, "2011-04-02", leave::tab}},
       "2011-04-02",
       ymd(2011, 4, 2),
       {}},
      {"the year alone, the rest kept",
       {{from::first_digit, "2011", leave::tab}},
       "2011-12-01",
       ymd(2011, 12, 1),
       {}},
      {"the day alone", {{from::day, "25", leave::enter}}, "2026-12-25", ymd(2026, 12, 25), {}},
      {"typed and not left yet",
       {{from::select_all, "2011-04-02", leave::stay}},
       "2011-04-02",
       ymd(2011, 4, 2),
       {}},
      // No date: the text stays as typed, the person is told, the last valid date holds.
      {"impossible day, Tab",
       {{from::select_all, "2026-11-31", leave::tab}},
       "2026-11-31",
       ymd(2026, 12, 1),
       refused("2026-11-31")},
      {"impossible month, Enter",
       {{from::select_all, "2011-13-01", leave::enter}},
       "2011-13-01",
       ymd(2026, 12, 1),
       refused("2011-13-01")},
      {"day 00",
       {{from::select_all, "2011-04-00", leave::tab}},
       "2011-04-00",
       ymd(2026, 12, 1),
       refused("2011-04-00")},
      {"digits missing, Tab",
       {{from::select_all, "2011-05", leave::tab}},
       "2011-05-",
       ymd(2026, 12, 1),
       refused("2011-05-__")},
      {"digits missing, Enter",
       {{from::select_all, "2011-05-3", leave::enter}},
       "2011-05-3",
       ymd(2026, 12, 1),
       refused("2011-05-3_")},
      {"digits missing, not left: the held date answers, nothing said",
       {{from::select_all, "2011-05", leave::stay}},
       "2011-05-",
       ymd(2026, 12, 1),
       {}},
      {"the last valid date is the one typed last",
       {{from::select_all, "2011-05-03", leave::tab}, {from::select_all, "2011-05-3", leave::tab}},
       "2011-05-3",
       ymd(2011, 5, 3),
       refused("2011-05-3_")},
      {"mended after the message",
       {{from::select_all, "2011-02-30", leave::tab}, {from::select_all, "2011-02-28", leave::tab}},
       "2011-02-28",
       ymd(2011, 2, 28),
       refused("2011-02-30")},
      {"29 February of a common year",
       {{from::select_all, "2011-02-29", leave::tab}},
       "2011-02-29",
       ymd(2026, 12, 1),
       refused("2011-02-29")},
      {"29 February of a leap year is valid",
       {{from::select_all, "2012-02-29", leave::tab}},
       "2012-02-29",
       ymd(2012, 2, 29),
       {}},
  };
  for (const mask_case& c : cases) {
    edit->set_date(ymd(2026, 12, 1));
    dialogs.boxes.clear();
    for (const step& s : c.steps) type(s);
    EXPECT_EQ(edit->text().toStdString(), c.text) << c.name;
    EXPECT_EQ(edit->date(), c.date) << c.name;
    EXPECT_TRUE(edit->date().ok()) << c.name;
    EXPECT_EQ(dialogs.texts(), c.box) << c.name;
    // Tab leaves a date; a text naming none keeps the focus.
    const bool names_date = c.text == rt::String(c.date).value_or("");
    const bool left = c.steps.back().end == leave::tab && names_date;
    EXPECT_EQ(QApplication::focusWidget(), left ? static_cast<QWidget*>(next) : edit) << c.name;
  }
}

TEST_F(date_mask_test, AButtonClickedAwayFromATextNamingNoDateDoesNotHappen) {
  struct click_case {
    const char* name;
    const char* typed;
    int clicks;                    // the button's clicks afterwards
    std::vector<std::string> box;  // the messages shown
  } cases[] = {
      {"impossible day", "2026-11-31", 0, refused("2026-11-31")},
      {"digits missing", "2026-11", 0, refused("2026-11-__")},
      {"a valid date", "2026-11-30", 1, {}},
  };
  for (const auto& c : cases) {
    edit->set_date(ymd(2026, 12, 1));
    dialogs.boxes.clear();
    clicks = 0;
    type({from::select_all, c.typed, leave::stay});
    QTest::mouseClick(next, Qt::LeftButton);
    // The message comes once the click is over.
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, c.clicks) << c.name;
    EXPECT_EQ(dialogs.texts(), c.box) << c.name;
    EXPECT_EQ(QApplication::focusWidget(), c.clicks ? static_cast<QWidget*>(next) : edit) << c.name;
    // The next click on the button, the date mended, happens.
    if (c.clicks) continue;
    type({from::select_all, "2026-11-30", leave::stay});
    QTest::mouseClick(next, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 1) << c.name;
    EXPECT_EQ(dialogs.boxes.size(), 1u) << c.name;
    EXPECT_EQ(edit->date(), ymd(2026, 11, 30)) << c.name;
  }
}

TEST_F(date_mask_test, TheFieldIsNamedByTheLabelOnItsLeft) {
  EXPECT_EQ(edit->field_name().toStdString(), "开始日期");
  // A label on another line, or to the right, names nothing.
  label->setGeometry(0, 40, 90, 30);
  auto* right = new QLabel(QString::fromUtf8("右边"), form.get());
  right->setGeometry(320, 0, 60, 30);
  EXPECT_EQ(edit->field_name().toStdString(), "");
  dialogs.boxes.clear();
  type({from::select_all, "2026-02-30", leave::tab});
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"日期不正确: 2026-02-30"});
}

TEST_F(date_mask_test, SetDateShowsTheDateAndHoldsIt) {
  edit->set_date(ymd(2011, 4, 30));
  EXPECT_EQ(edit->text().toStdString(), "2011-04-30");
  type({from::select_all, "2011-02-31", leave::tab});
  EXPECT_EQ(edit->text().toStdString(), "2011-02-31");
  EXPECT_EQ(edit->date(), ymd(2011, 4, 30));
  edit->set_date(ymd(2011, 5, 1));
  EXPECT_EQ(edit->text().toStdString(), "2011-05-01");
  EXPECT_EQ(edit->date(), ymd(2011, 5, 1));
}

TEST_F(date_mask_test, TypingOverASelectionChangesOnlyTheSelection) {
  struct Case {
    const char* why;
    bool from_end;  // selected from the end leftwards, else from the start rightwards
    int start;      // the selection: its first place and length, one Shift+arrow a character
    int length;
    const char* keys;
    const char* text;  // shown afterwards
  } cases[] = {
      {"year and month, with the dash", false, 0, 7, "2025-11", "2025-11-15"},
      {"year and month, digits only", false, 0, 7, "202511", "2025-11-15"},
      {"the year and its dash", false, 0, 5, "2025-", "2025-12-15"},
      {"the year alone", false, 0, 4, "2025", "2025-12-15"},
      {"the month and the dash after it", false, 5, 3, "03-", "2026-03-15"},
      {"the day, leftwards from the end", true, 8, 2, "07", "2026-12-07"},
      {"month and day, leftwards", true, 5, 5, "03-02", "2026-03-02"},
      {"part typed: the rest of the selection blank", false, 0, 7, "20", "20  -  -15"},
      {"the whole date", false, 0, 10, "20270101", "2027-01-01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    edit->set_date(ymd(2026, 12, 15));
    edit->setFocus();
    edit->setCursorPosition(c.from_end ? c.start + c.length : c.start);
    for (int i = 0; i < c.length; ++i)
      QTest::keyClick(edit, c.from_end ? Qt::Key_Left : Qt::Key_Right, Qt::ShiftModifier);
    // Each Shift+arrow takes one character, a dash too.
    EXPECT_EQ(edit->selectionStart(), c.start);
    EXPECT_EQ(edit->selectionLength(), c.length);
    QTest::keyClicks(edit, c.keys);
    EXPECT_EQ(edit->displayText().toStdString(), c.text);
  }
  // Shift+Right then Shift+Left gives the selection back as it was: none.
  edit->set_date(ymd(2026, 12, 15));
  edit->setCursorPosition(3);
  QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_FALSE(edit->hasSelectedText());
  EXPECT_EQ(edit->cursorPosition(), 3);
  EXPECT_TRUE(dialogs.boxes.empty());
}

}  // namespace

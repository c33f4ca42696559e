// The date entry driven by keys: typing goes over the digits (from a select-all, from the
// first digit or from the middle) and steps over the dashes; a text that names no date
// (an impossible day or month, digits missing) goes back to the last valid date when the
// entry is left, and date() never answers anything but a valid date.
#include "runtime/ui/date_mask.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <memory>
#include <vector>

#include "runtime/ui/application.h"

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
  const char* text;  // shown afterwards
  date_value date;   // what date() answers
};

class date_mask_test : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::ensure_application();
    form = std::make_unique<QWidget>();
    form->resize(400, 100);
    edit = new rt::date_mask(form.get(), ymd(2026, 12, 1));
    edit->setGeometry(0, 0, 200, 30);
    next = new QWidget(form.get());
    next->setFocusPolicy(Qt::StrongFocus);
    next->setGeometry(0, 40, 200, 30);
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

  std::unique_ptr<QWidget> form;  // made once the application is there
  rt::date_mask* edit = nullptr;
  QWidget* next = nullptr;
};

TEST_F(date_mask_test, TypesOverItsDigitsAndFallsBackToTheLastValidDate) {
  const std::vector<mask_case> cases = {
      // Typing over: the whole date replaces the one shown, whatever the year was.
      {"select all, with dashes",
       {{from::select_all, "2011-04-02", leave::tab}},
       "2011-04-02",
       ymd(2011, 4, 2)},
      {"select all, digits only",
       {{from::select_all, "20110402", leave::tab}},
       "2011-04-02",
       ymd(2011, 4, 2)},
      {"from the first digit",
       {{from::first_digit, "20110402", leave::tab}},
       "2011-04-02",
       ymd(2011, 4, 2)},
      {"the year alone, the rest kept",
       {{from::first_digit, "2011", leave::tab}},
       "2011-12-01",
       ymd(2011, 12, 1)},
      {"the day alone", {{from::day, "25", leave::enter}}, "2026-12-25", ymd(2026, 12, 25)},
      {"typed and not left yet",
       {{from::select_all, "2011-04-02", leave::stay}},
       "2011-04-02",
       ymd(2011, 4, 2)},
      // Falling back: nothing but a valid date is ever kept.
      {"impossible day, Tab",
       {{from::select_all, "2011-02-30", leave::tab}},
       "2026-12-01",
       ymd(2026, 12, 1)},
      {"impossible month, Enter",
       {{from::select_all, "2011-13-01", leave::enter}},
       "2026-12-01",
       ymd(2026, 12, 1)},
      {"day 00", {{from::select_all, "2011-04-00", leave::tab}}, "2026-12-01", ymd(2026, 12, 1)},
      {"digits missing, Tab",
       {{from::select_all, "2011-05", leave::tab}},
       "2026-12-01",
       ymd(2026, 12, 1)},
      {"digits missing, not left: the held date answers",
       {{from::select_all, "2011-05", leave::stay}},
       "2011-05-",
       ymd(2026, 12, 1)},
      {"the last valid date is the one typed last",
       {{from::select_all, "2011-05-03", leave::tab}, {from::select_all, "2011-05-3", leave::tab}},
       "2011-05-03",
       ymd(2011, 5, 3)},
      {"29 February of a common year",
       {{from::select_all, "2011-02-29", leave::tab}},
       "2026-12-01",
       ymd(2026, 12, 1)},
      {"29 February of a leap year is valid",
       {{from::select_all, "2012-02-29", leave::tab}},
       "2012-02-29",
       ymd(2012, 2, 29)},
  };
  for (const mask_case& c : cases) {
    edit->set_date(ymd(2026, 12, 1));
    for (const step& s : c.steps) type(s);
    EXPECT_EQ(edit->text().toStdString(), c.text) << c.name;
    EXPECT_EQ(edit->date(), c.date) << c.name;
    EXPECT_TRUE(edit->date().ok()) << c.name;
  }
}

TEST_F(date_mask_test, SetDateShowsTheDateAndHoldsIt) {
  edit->set_date(ymd(2011, 4, 30));
  EXPECT_EQ(edit->text().toStdString(), "2011-04-30");
  type({from::select_all, "2011-02-31", leave::tab});
  EXPECT_EQ(edit->text().toStdString(), "2011-04-30");
  EXPECT_EQ(edit->date(), ymd(2011, 4, 30));
}

}  // namespace

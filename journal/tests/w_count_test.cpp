// The date-range dialog driven by keys: a whole date typed over the text either entry
// opens with (the year included) comes back as that date; a start after the end is refused
// with the dialog left open.
#include "journal/w_count.h"

#include <gtest/gtest.h>

#include <QTest>
#include <any>
#include <string>
#include <vector>

#include "runtime/ui/application.h"
#include "runtime/ui/message_object.h"
#include "runtime/ui/scripted_dialogs.h"
#include "runtime/ui/tests/operator_keys.h"
#include "runtime/ui/window_controls.h"

namespace {

rt::date_value ymd(int y, unsigned m, unsigned d) {
  return {std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
}

// How the operator starts typing over an entry's text.
enum class from { select_all, first_digit };

struct range_case {
  const char* name;
  from start;
  const char* ks;  // typed into 开始日期
  const char* js;  // typed into 结束日期
  str_rq returned;
};

// Each test queues its handler in `dialogs.response_handlers` before calling rt::Open. The handler
// plays the operator while the dialog is up, and what it captured is checked once Open has
// returned.
class w_count_test : public ::testing::Test {
 protected:
  void SetUp() override { rt::ensure_application(); }

  // Ctrl+A selects the whole text so the first key replaces it; Home only moves the cursor to the
  // front, so the keys have to overwrite what stands there. The closing Tab takes the focus out of
  // the entry.
  static void type_over(QLineEdit* edit, from start, const char* keys) {
    edit->setFocus();
    QTest::keyClick(edit, start == from::select_all ? Qt::Key_A : Qt::Key_Home,
                    start == from::select_all ? Qt::ControlModifier : Qt::NoModifier);
    QTest::keyClicks(edit, keys);
    QTest::keyClick(edit, Qt::Key_Tab);
  }

  rt::scripted_dialogs dialogs;
};

TEST_F(w_count_test, ADateTypedOverTheOpeningTextComesBack) {
  // The range is compared only when 确定 is clicked, so the 2099 start may stand after the end date
  // while the second entry still shows today. Equal dates pass, as only a start after the end is
  // refused.
  const std::vector<range_case> cases = {
      {"select all, with dashes", from::select_all, "2011-04-02", "2011-04-30",
       str_rq{ymd(2011, 4, 2), ymd(2011, 4, 30)}},
      {"select all, digits only", from::select_all, "20110402", "20110430",
       str_rq{ymd(2011, 4, 2), ymd(2011, 4, 30)}},
      {"from the first digit", from::first_digit, "20110402", "20110430",
       str_rq{ymd(2011, 4, 2), ymd(2011, 4, 30)}},
      {"a one-day range", from::select_all, "2011-04-02", "2011-04-02",
       str_rq{ymd(2011, 4, 2), ymd(2011, 4, 2)}},
      {"a later year over this one", from::select_all, "2099-01-31", "2099-02-28",
       str_rq{ymd(2099, 1, 31), ymd(2099, 2, 28)}},
  };
  for (const range_case& c : cases) {
    std::string opened_ks;
    std::string opened_js;
    // The handler holds this pass's locals by reference, so it has to run inside the Open below,
    // before they go out of scope.
    dialogs.response_handlers.push_back([&](rt::window& w) {
      auto& dlg = dynamic_cast<journal::w_count&>(w);
      dlg.show();
      dlg.activateWindow();
      // Read before any typing, which replaces the opening text.
      opened_ks = dlg.em_1->text().toStdString();
      opened_js = dlg.em_2->text().toStdString();
      type_over(dlg.em_1, c.start, c.ks);
      type_over(dlg.em_2, c.start, c.js);
      QTest::mouseClick(dlg.cb_1, Qt::LeftButton);
    });
    journal::w_count dialog;
    rt::Open(dialog, nullptr);
    EXPECT_EQ(opened_ks, rt::String(rt::first_of_month()).value_or("")) << c.name;
    EXPECT_EQ(opened_js, rt::String(rt::Today()).value_or("")) << c.name;
    // The pointer form of any_cast gives null for an empty or differently typed ObjectParm instead
    // of throwing, so the failure names its case.
    const auto* got = std::any_cast<str_rq>(&rt::Message().ObjectParm);
    ASSERT_NE(got, nullptr) << c.name;
    EXPECT_EQ(got->ks, c.returned.ks) << c.name;
    EXPECT_EQ(got->js, c.returned.js) << c.name;
  }
  // `dialogs` lives as long as the test, so this covers the boxes of all the cases together.
  EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(w_count_test, AStartAfterTheEndIsRefusedAndTheDialogStaysOpen) {
  bool stayed_open = false;
  dialogs.response_handlers.push_back([&](rt::window& w) {
    auto& dlg = dynamic_cast<journal::w_count&>(w);
    dlg.show();
    dlg.activateWindow();
    type_over(dlg.em_1, from::select_all, "2011-05-01");
    type_over(dlg.em_2, from::select_all, "2011-04-30");
    QTest::mouseClick(dlg.cb_1, Qt::LeftButton);
    // Taken between the refused click and the handler's own Close(), the only moment that shows
    // whether the click left the dialog open.
    stayed_open = dlg.is_open();
    EXPECT_EQ(dlg.em_1->date(), ymd(2011, 5, 1));
    // The focus is in the start date the message names, its date selected to be retyped.
    EXPECT_EQ(dlg.focusWidget(), dlg.em_1);
    EXPECT_EQ(dlg.em_1->selectedText(), dlg.em_1->text());
    dlg.Close();
  });
  journal::w_count dialog;
  rt::Open(dialog, nullptr);
  EXPECT_TRUE(stayed_open);
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"开始日期应小于或等于结束日期"});
  // Close() hands back no range, unlike the CloseWithReturn of an accepted click.
  EXPECT_FALSE(rt::Message().ObjectParm.has_value());
}

}  // namespace

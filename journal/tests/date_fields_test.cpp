// The date fields of the journal windows typed as a cashier types them, through keys and
// clicks: the 查询 dialog's 开始日期 and 结束日期 and the entry forms' 日期 give exactly the
// date typed whole in every way (over the selection, after Ctrl+A, from the first digit,
// with or without the dashes); a date that does not exist is told with the field and the
// date, keeps the focus and is never replaced, and 确定 does nothing with it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "journal/journal_editor.h"
#include "journal/tests/journal_fixture.h"
#include "journal/w_count.h"
#include "runtime/text/rt_functions.h"
#include "runtime/ui/message_object.h"
#include "runtime/ui/window_controls.h"

namespace {

using rt_test::date_typing;

class date_fields_test : public journal_test::journal_fixture {
 protected:
  // Runs the 查询 dialog with `drive` on it; what 确定 handed back, if anything.
  std::optional<str_rq> run_range(std::function<void(journal::w_count&)> drive) {
    dialogs.response_handlers.push_back([drive](rt::window& w) {
      auto& dlg = dynamic_cast<journal::w_count&>(w);
      ASSERT_NO_FATAL_FAILURE(rt_test::activate(&dlg));
      drive(dlg);
      if (dlg.is_open()) dlg.Close();
    });
    journal::w_count dialog;
    rt::Open(dialog, nullptr);
    const auto* got = std::any_cast<str_rq>(&rt::Message().ObjectParm);
    if (!got) return std::nullopt;
    return *got;
  }
};

TEST_F(date_fields_test, TheRangeDialogTakesADateTypedWholeInEveryWay) {
  struct field_case {
    const char* name;
    bool start;        // 开始日期, else 结束日期
    const char* date;  // typed; the other field keeps its opening date
  } fields[] = {{"开始日期", true, "2011-04-02"}, {"结束日期", false, "2099-11-20"}};
  for (const auto& f : fields) {
    for (const date_typing& how : rt_test::date_typings()) {
      SCOPED_TRACE(std::string(f.name) + ", " + how.name);
      dialogs.boxes.clear();
      const auto got = run_range([&](journal::w_count& dlg) {
        // The dialog opens with the focus in 开始日期; Tab goes on to 结束日期.
        EXPECT_EQ(QApplication::focusWidget(), dlg.em_1);
        if (!f.start) QTest::keyClick(dlg.em_1, Qt::Key_Tab);
        rt::date_mask* field = f.start ? dlg.em_1 : dlg.em_2;
        ASSERT_EQ(QApplication::focusWidget(), field);
        rt_test::type_date_as(field, how, f.date);
        QTest::keyClick(field, Qt::Key_Tab);
        QTest::mouseClick(dlg.cb_1, Qt::LeftButton);
      });
      ASSERT_TRUE(got.has_value());
      EXPECT_EQ(rt::String(f.start ? got->ks : got->js), f.date);
      EXPECT_EQ(f.start ? got->js : got->ks, f.start ? rt::Today() : rt::first_of_month());
      EXPECT_TRUE(dialogs.boxes.empty());
    }
  }
}

TEST_F(date_fields_test, AnImpossibleRangeDateIsToldAndConfirmDoesNothing) {
  struct Case {
    const char* why;
    bool start;
    const char* typed;
    const char* box;
  } cases[] = {
      {"30 days in November", false, "2026-11-31", "结束日期: 日期不正确: 2026-11-31"},
      {"29 February of a common year", true, "2026-02-29", "开始日期: 日期不正确: 2026-02-29"},
      {"digits missing", true, "2026-11", "开始日期: 日期不正确: 2026-11-__"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    dialogs.boxes.clear();
    bool stayed_open = false;
    const auto got = run_range([&](journal::w_count& dlg) {
      if (!c.start) QTest::keyClick(dlg.em_1, Qt::Key_Tab);
      rt::date_mask* field = c.start ? dlg.em_1 : dlg.em_2;
      ASSERT_EQ(QApplication::focusWidget(), field);
      rt_test::type_date_as(field, {"", date_typing::as_focused, true}, c.typed);
      // 确定 straight from the field: no range, the message, the focus back in the field.
      QTest::mouseClick(dlg.cb_1, Qt::LeftButton);
      QCoreApplication::processEvents();
      stayed_open = dlg.is_open();
      EXPECT_EQ(QApplication::focusWidget(), field);
      EXPECT_EQ(field->displayText().replace(' ', '_').toStdString(),
                std::string(c.box).substr(std::string(c.box).rfind(' ') + 1));
      // Tab says it again and stays.
      QTest::keyClick(field, Qt::Key_Tab);
      EXPECT_EQ(QApplication::focusWidget(), field);
    });
    EXPECT_TRUE(stayed_open);
    EXPECT_FALSE(got.has_value());
    EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{c.box, c.box}));
  }
}

TEST_F(date_fields_test, TheEntryFormsTakeADateTypedWholeInEveryWay) {
  struct list_case {
    const char* name;
    QAction* item;
  } lists[] = {{"现金日记账", frame->menu()->m_现金日记账},
               {"银行存款日记账", frame->menu()->m_银行存款日记账}};
  for (const auto& l : lists) {
    SCOPED_TRACE(l.name);
    auto* list = open_from_menu(l.item);
    ASSERT_NE(list, nullptr);
    dialogs.boxes.clear();
    with_editor(list, [&](journal::journal_editor& e) {
      // 增加: the new row's date is the field the form opens with, its text selected.
      QTest::mouseClick(e.cb_1, Qt::LeftButton);
      const std::int32_t row = e.dw_1->GetRow();
      EXPECT_EQ(e.dw_1->edit_column(), "日期");
      int day = 10;
      for (const date_typing& how : rt_test::date_typings()) {
        SCOPED_TRACE(how.name);
        if (e.dw_1->edit_column() != "日期") {
          // Back into the field with a click, which selects its text as Tab does.
          QTest::mouseClick(e.dw_1->viewport(), Qt::LeftButton, Qt::NoModifier,
                            e.dw_1->cell_rect(row, "日期").center());
        }
        ASSERT_EQ(e.dw_1->edit_column(), "日期");
        const std::string date = "2026-11-" + std::to_string(++day);
        rt_test::type_date_as(e.dw_1->editor(), how, date);
        QTest::keyClick(e.dw_1->editor(), Qt::Key_Tab);
        EXPECT_EQ(e.dw_1->GetItemString(row, "日期"), date);
      }
      // A day that does not exist: told with the row and the field, the form keeps the
      // field and 确定 asks nothing.
      const std::string kept = e.dw_1->GetItemString(row, "日期").value_or("");
      QTest::mouseClick(e.dw_1->viewport(), Qt::LeftButton, Qt::NoModifier,
                        e.dw_1->cell_rect(row, "日期").center());
      rt_test::type_date_as(e.dw_1->editor(), {"", date_typing::as_focused, true}, "2026-11-31");
      QTest::mouseClick(e.cb_4, Qt::LeftButton);
      QCoreApplication::processEvents();
      EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"第" + std::to_string(row) +
                                                          "行 日期: 日期不正确: 2026-11-31"});
      EXPECT_EQ(e.dw_1->GetItemString(row, "日期"), kept);
      EXPECT_EQ(e.dw_1->edit_column(), "日期");
      EXPECT_EQ(QApplication::focusWidget(), e.dw_1->editor());
      auto* edit = qobject_cast<QLineEdit*>(e.dw_1->editor());
      ASSERT_NE(edit, nullptr);
      EXPECT_EQ(edit->text().toStdString(), "2026-11-31");
      // Mended, it is taken.
      rt_test::type_date_as(edit, {"", date_typing::select_all, false}, "2026-11-30");
      QTest::keyClick(edit, Qt::Key_Tab);
      EXPECT_EQ(e.dw_1->GetItemString(row, "日期"), "2026-11-30");
    });
  }
}

}  // namespace

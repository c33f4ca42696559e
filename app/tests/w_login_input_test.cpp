// The sign-in as a person uses it, through mouse clicks and key presses only: the
// window opens with the focus in the user field, a click on its arrow opens the list,
// a click picks the user, a click into the password field, typing and Enter sign in; the
// keyboard alone signs in (Down or the open list, Enter keeping the field, Tab, the
// password, Enter); after 密码不正确 the password field has the focus, its text selected,
// and typing replaces it; after a refused attempt with 登陆 no editor stands anywhere but
// over its own cell. Also the icon and title bar of the sign-in, the frame
// and a sheet, and the calculator item starting the program the setting names.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

#include "app/m_main.h"
#include "app/tests/app_fixture.h"
#include "app/w_login.h"
#include "app/w_mdi.h"
#include "refdata/w_xgmm.h"
#include "runtime/ui/application_icon.h"
#include "runtime/ui/scripted_dialogs.h"

namespace {

class w_login_input_test : public app_test::sign_in_fixture {
 protected:
  void SetUp() override {
    sign_in_fixture::SetUp();
    w = login();
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  }

  rt::report_view& view() { return *w->dw_1; }
  QRect field(const char* column) { return view().cell_rect(1, column); }

  // A left click at a point of the report, delivered to the widget under it.
  void click_view(QPoint at) {
    QWidget* target = view().viewport()->childAt(at);
    if (!target) target = view().viewport();
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier,
                      target->mapFrom(view().viewport(), at));
    QCoreApplication::processEvents();
  }
  void click_arrow() {
    const QRect r = field("name");
    click_view(QPoint(r.right() - 6, r.center().y()));
  }
  // Clicks the entry showing `name` in the open list.
  void click_user(const char* name) {
    auto* combo = qobject_cast<QComboBox*>(view().editor());
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "the list of users is not open";
    const int i = combo->findText(QString::fromUtf8(name));
    ASSERT_GE(i, 0) << name;
    QAbstractItemView* list = combo->view();
    const QPoint at = list->visualRect(list->model()->index(i, 0)).center();
    // The list takes no click as quickly as a double click after it opened: the click is
    // made again, as a person would, until the list has taken it and closed.
    EXPECT_TRUE(QTest::qWaitFor([&] {
      QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
      return QApplication::activePopupWidget() == nullptr;
    })) << "the list took no click";
    QCoreApplication::processEvents();
  }
  static void type(const char* text) {
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(text));
  }
  static void press(Qt::Key key) {
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), key);
    QCoreApplication::processEvents();
  }

  // Every editor that shows stands over its own cell, and there is one at most.
  void expect_editor_over_its_own_cell() {
    int shown = 0;
    for (QWidget* child : view().viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!child->isVisible()) continue;
      ++shown;
      EXPECT_EQ(child, view().editor());
      EXPECT_EQ(child->geometry(), field(child->objectName().toUtf8().constData()))
          << child->objectName().toStdString();
    }
    EXPECT_LE(shown, 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  }

  bool signed_in() { return app::w_mdi::current() != nullptr && app::w_mdi::current()->is_open(); }

  // Changes the operator: the frame goes and a new sign-in window opens.
  void sign_in_again() {
    app::w_mdi::current()->menu()->m_更换操作员->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = login();
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  }

  app::w_login* w = nullptr;
  rt::scripted_dialogs dialogs;
};

TEST_F(w_login_input_test, OpensWithTheFocusInTheUserField) {
  ASSERT_NE(view().editor(), nullptr);
  EXPECT_EQ(view().edit_column(), "name");
  EXPECT_TRUE(view().editor()->hasFocus());
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  // Tab goes on to the password, then to 登陆; Shift+Tab comes back to the password.
  press(Qt::Key_Tab);
  EXPECT_EQ(view().edit_column(), "pwd");
  press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), w->cb_1);
  press(Qt::Key_Backtab);
  EXPECT_EQ(view().edit_column(), "pwd");
  EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(w_login_input_test, ArrowClickPickTypeAndEnterSignIn) {
  click_arrow();
  click_user("张三");
  EXPECT_EQ(view().GetItemString(1, "name"), "01");
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  click_view(field("pwd").center());
  EXPECT_EQ(view().edit_column(), "pwd");
  type("abc");
  press(Qt::Key_Return);
  EXPECT_TRUE(dialogs.boxes.empty());
  EXPECT_TRUE(signed_in());
  EXPECT_EQ(session::gs_user, "01");
}

TEST_F(w_login_input_test, KeyboardAloneSignsIn) {
  struct Case {
    const char* why;
    std::vector<Qt::Key> pick;  // the keys that choose the user
    bool list_opens;            // the first key opens the list
    const char* id;
    const char* name;
    const char* password;
  } cases[] = {
      {"F4 opens the list, Down and Enter pick",
       {Qt::Key_F4, Qt::Key_Down, Qt::Key_Return},
       true,
       "02",
       "李四",
       " edge "},
      {"Down on the closed list shows and stores the first user, Enter keeps the field",
       {Qt::Key_Down, Qt::Key_Return},
       false,
       "01",
       "张三",
       "abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    if (signed_in()) sign_in_again();
    for (const Qt::Key key : c.pick) {
      press(key);
      if (c.list_opens && key == c.pick.front()) {
        ASSERT_NE(QApplication::activePopupWidget(), nullptr);
      }
    }
    // The field keeps the focus, its list closed, showing what the row holds.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(view().edit_column(), "name");
    auto* combo = qobject_cast<QComboBox*>(view().editor());
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->hasFocus());
    EXPECT_EQ(combo->currentText().toStdString(), c.name);
    EXPECT_EQ(view().GetItemString(1, "name"), c.id);
    // Tab goes on to the password; the password and Enter sign in.
    press(Qt::Key_Tab);
    EXPECT_EQ(view().edit_column(), "pwd");
    type(c.password);
    press(Qt::Key_Return);
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_TRUE(signed_in());
    EXPECT_EQ(session::gs_user, c.id);
  }
}

TEST_F(w_login_input_test, AfterARefusedPasswordTypingReplacesIt) {
  struct Case {
    const char* why;
    bool button;  // 登陆 clicked, else Enter in the field
  } cases[] = {{"Enter", false}, {"登陆", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    if (signed_in()) sign_in_again();
    dialogs.boxes.clear();
    press(Qt::Key_Down);
    press(Qt::Key_Tab);
    type("abd");
    if (c.button) {
      QTest::mouseClick(w->cb_1, Qt::LeftButton);
      QCoreApplication::processEvents();
    } else {
      press(Qt::Key_Return);
    }
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"密码不正确"});
    // The focus is in the password, its text selected: typing goes over it.
    EXPECT_EQ(view().edit_column(), "pwd");
    auto* edit = qobject_cast<QLineEdit*>(view().editor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(edit->selectedText(), edit->text());
    expect_editor_over_its_own_cell();
    type("abc");
    press(Qt::Key_Return);
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(signed_in());
  }
}

TEST_F(w_login_input_test, WrongThenRightPasswordTypedOverIt) {
  struct Case {
    const char* why;
    bool click_again;  // a click into the field before typing again
  } cases[] = {{"typed straight over after Enter", false}, {"a click into the field first", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    dialogs.boxes.clear();
    if (signed_in()) sign_in_again();
    click_arrow();
    click_user("张三");
    click_view(field("pwd").center());
    type("abd");
    press(Qt::Key_Return);
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"密码不正确"});
    EXPECT_FALSE(signed_in());
    EXPECT_EQ(view().edit_column(), "pwd");
    expect_editor_over_its_own_cell();
    if (c.click_again) click_view(field("pwd").center());
    type("abc");
    press(Qt::Key_Return);
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(signed_in());
  }
}

TEST_F(w_login_input_test, AfterARefusedAttemptWithTheButtonNoEditorStandsElsewhere) {
  click_arrow();
  click_user("张三");
  click_view(field("pwd").center());
  type("abd");
  for (int attempt = 1; attempt <= 3; ++attempt) {
    SCOPED_TRACE(attempt);
    QTest::mouseClick(w->cb_1, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.boxes.size(), static_cast<std::size_t>(attempt));
    EXPECT_EQ(dialogs.texts().back(), "密码不正确");
    EXPECT_FALSE(w->is_ok);
    EXPECT_EQ(view().GetItemString(1, "name"), "01");
    EXPECT_EQ(view().GetItemString(1, "pwd"), "abd");
    expect_editor_over_its_own_cell();
    EXPECT_EQ(view().display_text(1, "name"), "张三");
    // The password field takes a click and typing again; Escape leaves it as it was.
    click_view(field("pwd").center());
    EXPECT_EQ(view().edit_column(), "pwd");
    auto* edit = qobject_cast<QLineEdit*>(view().editor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->selectedText().size(), edit->text().size());
    press(Qt::Key_Escape);
    expect_editor_over_its_own_cell();
    click_view(field("pwd").center());
    type("abd");
  }
  press(Qt::Key_Escape);
  click_view(field("pwd").center());
  type("abc");
  QTest::mouseClick(w->cb_1, Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_TRUE(signed_in());
}

TEST_F(w_login_input_test, WindowsShowTheApplicationIconAndTheirTitleBars) {
  const qint64 icon = rt::application_icon().cacheKey();
  ASSERT_FALSE(rt::application_icon().isNull());
  EXPECT_FALSE(rt::application_icon().pixmap(32, 32).isNull());
  EXPECT_EQ(w->windowIcon().cacheKey(), icon);
  click_arrow();
  click_user("张三");
  click_view(field("pwd").center());
  type("abc");
  press(Qt::Key_Return);
  app::w_mdi* frame = app::w_mdi::current();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->windowIcon().cacheKey(), icon);
  frame->menu()->m_修改密码->trigger();
  auto* change = dynamic_cast<refdata::w_xgmm*>(frame->find_sheet("w_xgmm"));
  ASSERT_NE(change, nullptr);
  EXPECT_EQ(change->windowIcon().cacheKey(), icon);
  auto* slot = qobject_cast<QMdiSubWindow*>(change->parentWidget());
  ASSERT_NE(slot, nullptr);
  EXPECT_FALSE(slot->windowIcon().isNull());
  // A fixed-size form: no maximise box and no resizing.
  EXPECT_FALSE(slot->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(slot->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(slot->minimumSize(), slot->maximumSize());
  EXPECT_EQ(change->minimumSize(), change->maximumSize());
}

TEST_F(w_login_input_test, CalculatorItemStartsTheProgramTheSettingNames) {
  QTemporaryDir bin;
  ASSERT_TRUE(bin.isValid());
  const QString stub = bin.filePath("calc");
  const QString marker = bin.filePath("started");
  QFile f(stub);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("#!/bin/sh\necho \"$@\" > \"$1\"\n");
  f.close();
  f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  setenv("CASHBOOK_CALCULATOR", (stub + " " + marker).toUtf8().constData(), 1);
  auto* frame = new app::w_mdi;
  rt::Open(frame);
  frame->menu()->m_计算器->trigger();
  unsetenv("CASHBOOK_CALCULATOR");
  for (int i = 0; i < 100 && !QFile::exists(marker); ++i) QTest::qWait(50);
  EXPECT_TRUE(QFile::exists(marker));
  EXPECT_TRUE(dialogs.boxes.empty());
}

}  // namespace

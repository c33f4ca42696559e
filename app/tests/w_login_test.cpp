// The sign-in: right and wrong passwords, no user chosen, the password edit's end
// starting one attempt, and a changed password signing in after a change of operator.
#include "app/w_login.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "app/m_main.h"
#include "app/tests/app_fixture.h"
#include "app/w_mdi.h"
#include "refdata/w_xgmm.h"
#include "runtime/message/tests/recorded_sign.h"
#include "runtime/ui/scripted_dialogs.h"
#include "runtime/ui/wait_cursor.h"

namespace {

// Drives the sign-in window through its own controls and checks what it leaves behind: message
// boxes, session::gs_user, the row of dw_1 and the open frame. login() supplies the window, choose
// and type_password act on the editor that dw_1 opens for a column, and then a click on cb_1 or
// the end of the password edit starts the attempt. dialogs collects the message boxes, so a test
// can count refused attempts by them. Closed windows are deleted later, so tests that return to
// the sign-in carry out the deferred deletes first.
class w_login_test : public app_test::sign_in_fixture {
 protected:
  // Picks the user named `name` in the drop-down, as the operator does.
  static void choose(app::w_login* w, const char* name) {
    // begin_edit opens the editor that editor() then returns, so it comes first. A failed ASSERT
    // leaves just this helper, not the test that called it.
    ASSERT_TRUE(w->dw_1->begin_edit(1, "name"));
    auto* combo = qobject_cast<QComboBox*>(w->dw_1->editor());
    ASSERT_NE(combo, nullptr);
    const int i = combo->findText(QString::fromUtf8(name));
    ASSERT_GE(i, 0) << name;
    // setCurrentIndex alone does not emit activated, which Qt keeps for a choice by the user, so
    // the signal is sent by hand.
    combo->setCurrentIndex(i);
    emit combo->activated(i);
  }

  // Types a password; `enter` ends the edit with Enter.
  static void type_password(app::w_login* w, const char* text, bool enter) {
    ASSERT_TRUE(w->dw_1->begin_edit(1, "pwd"));
    auto* edit = qobject_cast<QLineEdit*>(w->dw_1->editor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    edit->setText(QString::fromUtf8(text));
    // setText does not emit textEdited, so the signal is sent by hand to make the text count as
    // typed.
    emit edit->textEdited(edit->text());
    if (enter) {
      QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(edit, &key);
    }
  }

  rt::scripted_dialogs dialogs;
};

TEST_F(w_login_test, WindowShowsUsersOfTheTable) {
  app::w_login* w = login();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle().toStdString(), "系统登陆");
  EXPECT_EQ(w->dw_1->RowCount(), 1);
  EXPECT_EQ(w->dw_1->GetItemString(1, "name"), std::nullopt);
  EXPECT_EQ(w->dw_1->GetItemString(1, "pwd"), std::nullopt);
  rt::report_control* users = w->dw_1->child_report("name");
  ASSERT_NE(users, nullptr);
  EXPECT_EQ(users->RowCount(), 3);
  EXPECT_FALSE(w->cb_1->isDefault());
  EXPECT_FALSE(w->cb_2->isDefault());
}

TEST_F(w_login_test, RightPasswordOpensFrameAndSetsUser) {
  app::w_login* w = login();
  choose(w, "张三");
  EXPECT_EQ(w->dw_1->GetItemString(1, "name"), "01");  // stores 编号, shows 姓名
  EXPECT_EQ(w->dw_1->display_text(1, "name"), "张三");
  // The edit is still open here, so the click must take the text over with AcceptText before it
  // reads the column.
  type_password(w, "abc", false);
  w->cb_1->click();
  EXPECT_TRUE(dialogs.boxes.empty());
  EXPECT_EQ(session::gs_user, "01");
  EXPECT_FALSE(w->is_open());
  ASSERT_NE(app::w_mdi::current(), nullptr);
  EXPECT_TRUE(app::w_mdi::current()->is_open());
  EXPECT_EQ(app::w_mdi::current()->mdipicturename, "background.bmp");
  EXPECT_TRUE(app::w_mdi::current()->mdiisfullscreen);
}

// Records the first paint of the frame: "w" under the wait cursor, "n" under the normal one.
struct frame_paint : QObject {
  std::string& changes;
  bool seen = false;
  explicit frame_paint(std::string& c) : changes(c) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Children of the frame count too, as window() gives their top-level window. After the first
    // hit, seen keeps later paints out of the string.
    if (seen || event->type() != QEvent::Paint || !widget ||
        !qobject_cast<app::w_mdi*>(widget->window())) {
      return false;
    }
    seen = true;
    const QCursor* cursor = QApplication::overrideCursor();
    changes += cursor && cursor->shape() == Qt::WaitCursor ? 'w' : 'n';
    return false;
  }
};

// The sign-in is one wait, the password's check and the frame's opening: the wait cursor
// shows from the click and stays until the frame's first paint.
TEST_F(w_login_test, SignInShowsTheWaitCursorToTheFramesFirstPaint) {
  // An empty sign is set to get the earlier one out, install_wait_cursor puts its own in, and the
  // second exchange hands that one to recorded_sign while the earlier one goes back.
  rt::wait_sign kept = rt::set_wait_sign({});
  rt::install_wait_cursor();
  rt_test::recorded_sign sign(rt::set_wait_sign(std::move(kept)));
  app::w_login* w = login();
  choose(w, "张三");
  type_password(w, "abc", false);
  frame_paint painted(sign.changes);
  qApp->installEventFilter(&painted);
  sign.changes.clear();
  w->cb_1->click();
  ASSERT_NE(app::w_mdi::current(), nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return painted.seen; }));
  EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::overrideCursor() == nullptr; }));
  qApp->removeEventFilter(&painted);
  // The scope in cb_1_clicked has ended (-) before the frame paints, yet the wait cursor still
  // shows at that paint (w).
  EXPECT_EQ(sign.changes, "+-w");
}

TEST_F(w_login_test, WrongPasswordIsRefusedAndFieldsKept) {
  app::w_login* w = login();
  choose(w, "张三");
  type_password(w, "abd", false);
  w->cb_1->click();
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"密码不正确"});
  EXPECT_EQ(dialogs.boxes[0].title, "提示");
  EXPECT_TRUE(w->is_open());
  EXPECT_FALSE(w->is_ok);
  EXPECT_EQ(w->dw_1->GetItemString(1, "name"), "01");
  EXPECT_EQ(w->dw_1->GetItemString(1, "pwd"), "abd");
  EXPECT_EQ(session::gs_user, "01");  // set by every attempt that reaches it
  EXPECT_EQ(app::w_mdi::current(), nullptr);
}

TEST_F(w_login_test, NoUserChosenAsksForOne) {
  app::w_login* w = login();
  w->cb_1->click();
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"请选择登陆人员"});
  EXPECT_FALSE(w->is_ok);
  EXPECT_TRUE(w->is_open());
}

TEST_F(w_login_test, UsersWithoutOrWithEdgeBlankPasswords) {
  app::w_login* w = login();
  choose(w, "王五");  // no stored password: nothing matches, not even the empty text
  w->cb_1->click();
  // The first click tried with no password entered, the next one tries with an empty text.
  type_password(w, "", false);
  w->cb_1->click();
  EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"密码不正确", "密码不正确"}));
  choose(w, "李四");
  type_password(w, "edge", true);
  EXPECT_EQ(dialogs.texts().back(), "密码不正确");
  type_password(w, " edge ", true);  // exactly as typed
  EXPECT_FALSE(w->is_open());
  EXPECT_EQ(session::gs_user, "02");
}

// Enter sends the change to dw_1_itemchanged, which calls cb_1_clicked. The second Enter can start
// an attempt because the refusal has set is_ok back to false; the box count staying at 1 shows
// that it was accepted.
TEST_F(w_login_test, EndingThePasswordEditSignsInOnce) {
  app::w_login* w = login();
  choose(w, "张三");
  type_password(w, "wrong", true);
  // One attempt: the nested notification of its AcceptText starts none.
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"密码不正确"});
  type_password(w, "abc", true);
  EXPECT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_FALSE(w->is_open());
  EXPECT_NE(app::w_mdi::current(), nullptr);
}

TEST_F(w_login_test, EveryEndOfThePasswordEditStartsOneAttempt) {
  // Enter, Tab and leaving the report control each end the edit; a wrong password gives
  // one message, the right one signs in.
  enum class end_by { enter, tab, leave };
  // Six passes: each way of ending, first with a wrong and then with the right password. The
  // refused pass leaves the sign-in open, the accepted one goes back to it through the menu.
  for (const end_by how : {end_by::enter, end_by::tab, end_by::leave}) {
    for (const char* typed : {"abd", "abc"}) {
      SCOPED_TRACE(std::string(typed) + " ended by " + std::to_string(static_cast<int>(how)));
      dialogs.boxes.clear();
      app::w_login* w = login();
      ASSERT_NE(w, nullptr);
      // Becomes null when the window is deleted, where w would dangle.
      const QPointer<app::w_login> alive(w);
      // A widget has the focus only in the active window, and the leave case needs the edit
      // focused before it can lose it.
      QApplication::setActiveWindow(w);
      choose(w, "张三");
      type_password(w, typed, false);
      QWidget* edit = w->dw_1->editor();
      if (how == end_by::enter) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(edit, &key);
      } else if (how == end_by::tab) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(edit, &key);
      } else {
        ASSERT_TRUE(edit->hasFocus());
        // cb_2 takes the focus without being clicked, so the attempt can come from the end of the
        // edit alone.
        w->cb_2->setFocus(Qt::MouseFocusReason);
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
      }
      if (std::string(typed) == "abd") {
        EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"密码不正确"});
        EXPECT_TRUE(w->is_open());
        EXPECT_FALSE(w->is_ok);
        continue;
      }
      EXPECT_TRUE(dialogs.boxes.empty());
      // Leaving the control runs the event loop, which may already have deleted the
      // closed sign-in.
      EXPECT_TRUE(alive.isNull() || !alive->is_open());
      ASSERT_NE(app::w_mdi::current(), nullptr);
      // Back to the sign-in for the next way.
      app::w_mdi::current()->menu()->m_更换操作员->trigger();
      // Deferred deletes wait for the event loop, so they are carried out here before the next
      // pass asks for the sign-in.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
}

// Escape drops the editor's text before it reaches the row, so the click that follows finds a null
// password and is refused, though the text typed was right.
TEST_F(w_login_test, APasswordGivenUpWithEscapeIsNotUsed) {
  app::w_login* w = login();
  choose(w, "张三");
  type_password(w, "abc", false);
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(w->dw_1->editor(), &escape);
  EXPECT_EQ(w->dw_1->GetItemString(1, "pwd"), std::nullopt);
  w->cb_1->click();
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"密码不正确"});
  EXPECT_TRUE(w->is_open());
  EXPECT_EQ(w->dw_1->GetItemString(1, "pwd"), std::nullopt);
}

TEST_F(w_login_test, WindowTexts) {
  app::w_login* w = login();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->st_4->text().toStdString(), "沃 岚 簿 记 平 台");
  EXPECT_EQ(w->cb_1->text().toStdString(), "登陆");
  EXPECT_EQ(w->cb_2->text().toStdString(), "退出");
  EXPECT_EQ(w->dw_1->Describe("name_t.text"), "登陆用户");
  EXPECT_EQ(w->dw_1->Describe("pwd_t.text"), "登陆密码");
  EXPECT_TRUE(w->gb_1->title().isEmpty());
  EXPECT_FALSE(w->gb_1->isEnabled());
  EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(w->minimumSize(), w->maximumSize());  // not resizable
}

TEST_F(w_login_test, Screenshot) {
  const char* target = std::getenv("CASHBOOK_SCREENSHOT_LOGIN");
  // Skipped when the variable is unset or empty, so an ordinary run writes no file.
  if (!target || !*target) GTEST_SKIP() << "CASHBOOK_SCREENSHOT_LOGIN not set";
  app::w_login* w = login();
  choose(w, "张三");
  type_password(w, "abc", false);
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  ASSERT_TRUE(w->grab().save(QString::fromUtf8(target), "PNG"));
}

// With no frame open the sign-in is the last window, so closing it ends the program.
TEST_F(w_login_test, ExitClosesAndEndsTheProgram) {
  app::w_login* w = login();
  w->cb_2->click();
  EXPECT_FALSE(w->is_open());
  EXPECT_TRUE(rt::application::instance().ended());
}

TEST_F(w_login_test, ChangedPasswordSignsInAfterChangeOfOperator) {
  choose(login(), "张三");
  type_password(login(), "abc", true);
  app::w_mdi* frame = app::w_mdi::current();
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(frame->menu()->m_修改密码->isEnabled());
  frame->menu()->m_修改密码->trigger();
  auto* change = dynamic_cast<refdata::w_xgmm*>(frame->find_sheet("w_xgmm"));
  ASSERT_NE(change, nullptr);
  change->sle_1->setText("abc");
  change->sle_2->setText("n3w");
  change->sle_3->setText("n3w");
  change->cb_1->click();
  // A single box in the whole list also shows that the sign-in above gave no message.
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"密码修改成功"});

  frame->menu()->m_更换操作员->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(rt::sqlca.connected());
  app::w_login* again = login();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(app::w_mdi::current(), nullptr);
  choose(again, "张三");
  type_password(again, "abc", true);
  // The refusal shows that the check uses the password now stored, not one kept from the first
  // sign-in.
  EXPECT_EQ(dialogs.texts().back(), "密码不正确");
  type_password(again, "n3w", true);
  EXPECT_FALSE(again->is_open());
  ASSERT_NE(app::w_mdi::current(), nullptr);

  // Exit also drops the connection that the change of operator kept.
  app::w_mdi::current()->menu()->m_退出->trigger();
  EXPECT_TRUE(rt::application::instance().ended());
  EXPECT_FALSE(rt::sqlca.connected());
}

}  // namespace

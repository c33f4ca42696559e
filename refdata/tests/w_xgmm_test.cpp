// The password change: wrong old password, mismatched new ones, success, and passwords
// taken exactly as typed.
#include "refdata/w_xgmm.h"

#include <sqlite3.h>

#include <QLineEdit>
#include <QTest>

#include "app/tests/app_fixture.h"
#include "runtime/ui/scripted_dialogs.h"
#include "session/f_hash_password.h"
#include "session/gs_user.h"
#include "test_support/sqlite_connection.h"

namespace {

class w_xgmm_test : public app_test::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    start([] {});
  }

  // Opens the window for `user`, types the three entries and presses 确定.
  refdata::w_xgmm* change(const char* user, const char* old_pwd, const char* new_pwd,
                          const char* confirm) {
    session::gs_user = user;
    auto* w = new refdata::w_xgmm;
    rt::Open(w);
    w->sle_1->setText(QString::fromUtf8(old_pwd));
    w->sle_2->setText(QString::fromUtf8(new_pwd));
    w->sle_3->setText(QString::fromUtf8(confirm));
    w->cb_1->click();
    return w;
  }

  // The same as the operator does it: clicks into each entry, types, clicks 确定.
  refdata::w_xgmm* type_change(const char* user, const char* old_pwd, const char* new_pwd,
                               const char* confirm) {
    session::gs_user = user;
    auto* w = new refdata::w_xgmm;
    rt::Open(w);
    for (auto [edit, text] :
         {std::pair{w->sle_1, old_pwd}, {w->sle_2, new_pwd}, {w->sle_3, confirm}}) {
      QTest::mouseClick(edit, Qt::LeftButton);
      QTest::keyClicks(edit, QString::fromUtf8(text));
    }
    QTest::mouseClick(w->cb_1, Qt::LeftButton);
    return w;
  }

  rt::scripted_dialogs dialogs;
};

TEST_F(w_xgmm_test, EntriesAreMaskedPasswordBoxes) {
  auto* w = new refdata::w_xgmm;
  for (QLineEdit* e : {w->sle_1, w->sle_2, w->sle_3}) {
    EXPECT_EQ(e->echoMode(), QLineEdit::Password);
  }
  EXPECT_EQ(w->windowTitle().toStdString(), "修改密码");
  EXPECT_EQ(w->st_2->text().toStdString(), "新 密 码：");
  delete w;
}

TEST_F(w_xgmm_test, WrongOldPasswordClearsAndFocusesIt) {
  const auto before = stored_password("01");
  auto* w = change("01", "abd", "n", "n");
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"您输入的原始密码不正确"});
  EXPECT_EQ(dialogs.boxes[0].title, "提示");
  EXPECT_TRUE(w->sle_1->text().isEmpty());
  EXPECT_EQ(w->sle_2->text().toStdString(), "n");
  EXPECT_TRUE(w->is_open());
  EXPECT_EQ(stored_password("01"), before);
}

TEST_F(w_xgmm_test, UserWithoutPasswordOrUnknownUserCannotChange) {
  for (const char* user : {"03", "99"}) {
    dialogs.boxes.clear();
    change(user, "", "n", "n");
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"您输入的原始密码不正确"}) << user;
  }
}

TEST_F(w_xgmm_test, MismatchedNewPasswordsKeepFields) {
  auto* w = change("01", "abc", "new1", "new2");
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"您输入的两次密码不一致!"});
  EXPECT_EQ(w->sle_1->text().toStdString(), "abc");
  EXPECT_EQ(w->sle_3->text().toStdString(), "new2");
  EXPECT_TRUE(w->is_open());
  EXPECT_TRUE(session::f_check_password(std::string("abc"), stored_password("01")));
}

TEST_F(w_xgmm_test, SuccessStoresNewHashCommitsAndCloses) {
  auto* w = change("01", "abc", "新密码", "新密码");
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"密码修改成功"});
  EXPECT_FALSE(w->is_open());
  const auto stored = stored_password("01");
  EXPECT_TRUE(session::is_password_hash(stored.value_or("")));
  EXPECT_TRUE(session::f_check_password(std::string("新密码"), stored));
  EXPECT_FALSE(session::f_check_password(std::string("abc"), stored));
  // Committed: a rollback keeps it.
  rt::sqlca.rollback();
  EXPECT_TRUE(session::f_check_password(std::string("新密码"), stored_password("01")));
}

TEST_F(w_xgmm_test, PasswordsWithEdgeBlanksAreTakenAsTyped) {
  // The stored " edge " only matches with its blanks.
  change("02", "edge", "x", "x");
  EXPECT_EQ(dialogs.texts().back(), "您输入的原始密码不正确");
  change("02", " edge ", " new ", " new ");
  EXPECT_EQ(dialogs.texts().back(), "密码修改成功");
  EXPECT_TRUE(session::f_check_password(std::string(" new "), stored_password("02")));
  EXPECT_FALSE(session::f_check_password(std::string("new"), stored_password("02")));
}

TEST_F(w_xgmm_test, FailedUpdateIsReportedAndKeepsTheWindow) {
  // A write that the database refuses: SQLCode not 0.
  ASSERT_EQ(rt::sqlca.execute("create trigger no_change before update on 用户 "
                              "begin select raise(abort, 'refused'); end",
                              {}),
            0)
      << rt::sqlca.SQLErrText;
  ASSERT_EQ(rt::sqlca.commit(), 0);
  const auto before = stored_password("01");
  auto* w = change("01", "abc", "n3w", "n3w");
  // The database's reason, then the window's own text, both under "提示".
  ASSERT_EQ(dialogs.texts().size(), 2u);
  EXPECT_NE(dialogs.texts()[0].find("refused"), std::string::npos) << dialogs.texts()[0];
  EXPECT_EQ(dialogs.texts()[1], "密码修改失败");
  EXPECT_EQ(dialogs.boxes[0].title, "提示");
  EXPECT_EQ(dialogs.boxes[1].title, "提示");
  EXPECT_TRUE(w->is_open());
  EXPECT_EQ(stored_password("01"), before);
  EXPECT_TRUE(session::f_check_password(std::string("abc"), stored_password("01")));
}

// The database ends the change's transaction by itself (a full disk; a trigger's ROLLBACK
// stands for it): 密码修改失败, the old password in effect. With space again the next change
// is one transaction of its own: 密码修改成功 with the new password stored; a refused change
// after it is told and stores nothing.
TEST_F(w_xgmm_test, AfterTheDatabaseRolledBackBySelfEachChangeIsAllOrNothing) {
  test_support::sqlite_connection other;  // another program, which sees only what is committed
  ASSERT_TRUE(other.open(dir_ / "wlbj.db"));
  auto in_effect = [&other](const char* password) {
    return session::f_check_password(
        std::string(password),
        std::optional<std::string>(other.value("select 密码 from 用户 where 编号 = '01'")));
  };
  ASSERT_EQ(other.exec("create trigger r before update on 用户 begin "
                       "select raise(rollback, 'database or disk is full'); end"),
            SQLITE_OK);
  auto* w = type_change("01", "abc", "n1", "n1");
  EXPECT_EQ(dialogs.texts(),
            (std::vector<std::string>{"[SQLite]database or disk is full (19)", "密码修改失败"}));
  EXPECT_TRUE(w->is_open());
  EXPECT_TRUE(in_effect("abc"));

  ASSERT_EQ(other.exec("drop trigger r"), SQLITE_OK);
  dialogs.boxes.clear();
  QTest::mouseClick(w->cb_1, Qt::LeftButton);
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"密码修改成功"});
  EXPECT_FALSE(w->is_open());
  EXPECT_TRUE(in_effect("n1"));

  ASSERT_EQ(other.exec("create trigger r after update on 用户 begin "
                       "select raise(abort, 'refused'); end"),
            SQLITE_OK);
  dialogs.boxes.clear();
  change("01", "n1", "n2", "n2");
  EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"[SQLite]refused (19)", "密码修改失败"}));
  EXPECT_TRUE(in_effect("n1"));
}

// An UPDATE that writes no row (a trigger ignores it) is a failed change: 密码修改失败, the
// window stays and the old password stays in effect.
TEST_F(w_xgmm_test, AChangeThatWritesNoRowFails) {
  test_support::sqlite_connection other;
  ASSERT_TRUE(other.open(dir_ / "wlbj.db"));
  ASSERT_EQ(other.exec("create trigger r before update on 用户 begin select raise(ignore); end"),
            SQLITE_OK);
  const std::optional<std::string> before = other.value("select 密码 from 用户 where 编号 = '01'");
  auto* w = type_change("01", "abc", "n1", "n1");
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"密码修改失败"});
  EXPECT_TRUE(w->is_open());
  EXPECT_EQ(other.value("select 密码 from 用户 where 编号 = '01'"), before);
}

TEST_F(w_xgmm_test, WindowTexts) {
  auto* w = new refdata::w_xgmm;
  EXPECT_EQ(w->st_1->text().toStdString(), "原始密码：");
  EXPECT_EQ(w->st_3->text().toStdString(), "密码确认：");
  EXPECT_EQ(w->cb_1->text().toStdString(), "确定");
  EXPECT_EQ(w->cb_2->text().toStdString(), "关闭");
  EXPECT_FALSE(w->gb_1->isEnabled());
  EXPECT_TRUE(w->gb_1->title().isEmpty());
  delete w;
}

TEST_F(w_xgmm_test, CloseButtonClosesAtOnce) {
  auto* w = new refdata::w_xgmm;
  rt::Open(w);
  w->cb_2->click();
  EXPECT_FALSE(w->is_open());
  EXPECT_TRUE(dialogs.boxes.empty());
}

}  // namespace

// The user sheet: typed passwords stored as Argon2id hashes and never shown, the new
// user signing in through the sign-in window, rows whose 密码 was not typed keeping
// theirs, a failed save keeping the typed text (not its hash), and the signed-in user
// kept from deletion.
#include "refdata/w_yhwh.h"

#include "app/w_login.h"
#include "app/w_mdi.h"
#include "refdata/tests/refdata_fixture.h"
#include "session/f_hash_password.h"
#include "session/gs_user.h"

namespace {

using rt_test::type_text;

class w_yhwh_test : public refdata_test::refdata_fixture {
 protected:
  refdata::w_yhwh* open() {
    auto* w = new refdata::w_yhwh;
    rt::Open(w);
    return w;
  }

  // A new row with 编号, 姓名 and, when given, a password typed into 密码.
  void add_user(refdata::w_yhwh* w, const char* id, const char* name, const char* password) {
    press(w->cb_1);
    const std::int32_t row = w->dw_1->RowCount();
    type_cell(w->dw_1, row, "编号", id);
    type_cell(w->dw_1, row, "姓名", name);
    if (!password) return;
    click_cell(w->dw_1, row, "密码");
    auto* edit = qobject_cast<QLineEdit*>(w->dw_1->editor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);  // masked while typed
    type_text(edit, password);
    QTest::keyClick(edit, Qt::Key_Return);
  }

  void save() {
    dialogs.box_answers = {1};
    press(w_->cb_4);
  }

  // Signs in through the sign-in window's own logic; true when the frame opened.
  bool signs_in(const char* id, const char* password) {
    auto* login = new app::w_login;
    rt::Open(login);
    login->dw_1->SetRow(1);
    login->dw_1->SetItem(1, "name", rt::report_value::text(id));
    login->dw_1->SetItem(1, "pwd", rt::report_value::text(password));
    login->cb_1->click();
    const bool in = !login->is_open();
    if (login->is_open()) login->Close();
    return in;
  }

  refdata::w_yhwh* w_ = nullptr;
};

TEST_F(w_yhwh_test, NewUserWithPasswordStoresItsHashShowsNothingAndSignsIn) {
  w_ = open();
  EXPECT_EQ(w_->windowTitle().toStdString(), "用户维护");
  ASSERT_EQ(w_->dw_1->RowCount(), 3);
  // Stored forms are never read into the grid.
  for (std::int32_t r = 1; r <= 3; ++r) EXPECT_EQ(w_->dw_1->GetItemString(r, "密码"), std::nullopt);
  add_user(w_, "04", "赵六", " s3cret ");
  save();
  EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"您确定要保存当前信息吗?", "保存成功"}));
  const auto rows = committed("select 编号, 姓名, 密码 from 用户 where 编号 = '04'");
  ASSERT_EQ(rows.size(), 1u);
  const std::optional<std::string> stored = stored_password("04");
  ASSERT_TRUE(stored);
  EXPECT_TRUE(session::is_password_hash(*stored)) << *stored;
  EXPECT_EQ(rows[0], "04|赵六|" + *stored);
  EXPECT_EQ(stored->find("s3cret"), std::string::npos);
  // The cell shows nothing, and holds nothing.
  EXPECT_EQ(w_->dw_1->GetItemString(4, "密码"), std::nullopt);
  EXPECT_EQ(w_->dw_1->display_text(4, "密码"), "");
  EXPECT_EQ(w_->dw_1->ModifiedCount(), 0);
  // Never trimmed: only the password exactly as typed signs in.
  EXPECT_FALSE(signs_in("04", "s3cret"));
  EXPECT_TRUE(signs_in("04", " s3cret "));
  EXPECT_EQ(session::gs_user, "04");
}

TEST_F(w_yhwh_test, ChangingOnlyTheNameKeepsThePassword) {
  const auto before = stored_password("01");
  w_ = open();
  press(w_->cb_3);
  type_cell(w_->dw_1, 1, "姓名", "张三丰");
  save();
  EXPECT_EQ(dialogs.texts().back(), "保存成功");
  EXPECT_EQ(committed("select 姓名 from 用户 where 编号 = '01'"),
            std::vector<std::string>{"张三丰"});
  EXPECT_EQ(stored_password("01"), before);
  EXPECT_TRUE(signs_in("01", "abc"));
}

TEST_F(w_yhwh_test, PasswordTypedInModifyReplacesTheStoredOne) {
  w_ = open();
  press(w_->cb_3);
  click_cell(w_->dw_1, 2, "密码");
  type_text(w_->dw_1->editor(), "n3w");
  save();
  EXPECT_EQ(dialogs.texts().back(), "保存成功");
  EXPECT_TRUE(session::f_check_password(std::string("n3w"), stored_password("02")));
  EXPECT_EQ(w_->dw_1->GetItemString(2, "密码"), std::nullopt);
  EXPECT_TRUE(signs_in("02", "n3w"));
}

// A 密码 cell typed into and emptied again is the empty password: its hash is stored, and
// the user signs in with nothing typed as password, no longer with the old one.
TEST_F(w_yhwh_test, AnEmptiedPasswordCellIsTheEmptyPassword) {
  w_ = open();
  press(w_->cb_3);
  type_cell(w_->dw_1, 2, "密码", "tmp");
  EXPECT_EQ(w_->dw_1->GetItemString(2, "密码"), "tmp");
  type_cell(w_->dw_1, 2, "密码", "");
  EXPECT_EQ(w_->dw_1->GetItemString(2, "密码"), "");
  save();
  EXPECT_EQ(dialogs.texts().back(), "保存成功");
  const std::optional<std::string> stored = stored_password("02");
  ASSERT_TRUE(stored) << "stored as the hash of the empty text, not as null";
  EXPECT_TRUE(session::is_password_hash(*stored)) << *stored;
  EXPECT_TRUE(session::f_check_password(std::string(), stored));
  EXPECT_TRUE(signs_in("02", ""));
  EXPECT_FALSE(signs_in("02", " edge "));
}

TEST_F(w_yhwh_test, NewUserWithoutPasswordHasNullAndCannotSignIn) {
  w_ = open();
  add_user(w_, "05", "钱七", nullptr);
  save();
  EXPECT_EQ(committed("select 编号, 姓名, 密码 from 用户 where 编号 = '05'"),
            std::vector<std::string>{"05|钱七|~"});
  EXPECT_FALSE(signs_in("05", ""));
  EXPECT_FALSE(signs_in("05", "x"));
}

TEST_F(w_yhwh_test, FailedSaveKeepsTheTypedTextAndTheNextSaveHashesIt) {
  w_ = open();
  add_user(w_, "06", "孙八", "pw6");
  add_user(w_, "01", "重号", nullptr);  // 01 exists: the insert is refused
  save();
  // The grid's reason names the key as taken.
  EXPECT_EQ(dialogs.texts(),
            (std::vector<std::string>{"您确定要保存当前信息吗?", "编号 “01” 已存在", "保存失败"}));
  EXPECT_EQ(w_->dw_1->last_error(), "编号 “01” 已存在");
  EXPECT_TRUE(committed("select * from 用户 where 编号 = '06'").empty());
  // Pending again as typed, never as its hash.
  EXPECT_EQ(w_->dw_1->GetItemString(4, "密码"), "pw6");
  type_cell(w_->dw_1, 5, "编号", "07");
  dialogs.boxes.clear();
  save();
  EXPECT_EQ(dialogs.texts().back(), "保存成功");
  EXPECT_TRUE(session::f_check_password(std::string("pw6"), stored_password("06")));
  EXPECT_EQ(stored_password("07"), std::nullopt);
  EXPECT_TRUE(signs_in("06", "pw6"));
}

TEST_F(w_yhwh_test, TheSignedInUserCannotBeDeleted) {
  session::gs_user = "01";
  w_ = open();
  click_cell(w_->dw_1, 1, "姓名");
  dialogs.box_answers = {1};
  press(w_->cb_2);
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"不能删除当前登录用户"});
  EXPECT_EQ(w_->dw_1->RowCount(), 3);
  EXPECT_EQ(w_->dw_1->DeletedCount(), 0);
  EXPECT_EQ(committed("select 编号 from 用户 order by 编号"),
            (std::vector<std::string>{"01", "02", "03"}));
  // Another user can be.
  click_cell(w_->dw_1, 3, "姓名");
  dialogs.boxes.clear();
  dialogs.box_answers = {1};
  press(w_->cb_2);
  EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"您确定要删除所选记录?", "删除成功"}));
  EXPECT_EQ(committed("select 编号 from 用户 order by 编号"),
            (std::vector<std::string>{"01", "02"}));
}

// The check goes by the key as read, the key the delete removes: a row of the signed-in user
// whose 编号 was changed and not saved stays, and another user's row changed to the signed-in
// user's 编号 goes.
TEST_F(w_yhwh_test, TheSignedInUserIsKnownByTheKeyAsRead) {
  session::gs_user = "01";
  w_ = open();
  ASSERT_EQ(w_->dw_1->SetItem(1, "编号", rt::report_value::text("09")), 1);
  click_cell(w_->dw_1, 1, "姓名");
  dialogs.box_answers = {1};
  press(w_->cb_2);
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"不能删除当前登录用户"});
  EXPECT_EQ(committed("select 编号 from 用户 order by 编号"),
            (std::vector<std::string>{"01", "02", "03"}));
  ASSERT_EQ(w_->dw_1->SetItem(1, "编号", rt::report_value::text("01")), 1);
  ASSERT_EQ(w_->dw_1->SetItem(2, "编号", rt::report_value::text("01")), 1);
  click_cell(w_->dw_1, 2, "姓名");
  dialogs.boxes.clear();
  dialogs.box_answers = {1};
  press(w_->cb_2);
  EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"您确定要删除所选记录?", "删除成功"}));
  EXPECT_EQ(committed("select 编号 from 用户 order by 编号"),
            (std::vector<std::string>{"01", "03"}));
}

// The signed-in user keeps its 编号: a key change typed in 修改 is refused at 确定 with the
// row and the reason, before the question and before anything is written; the row then
// still holds the signed-in user, so its 删除 is refused too. Other users' keys change.
TEST_F(w_yhwh_test, TheSignedInUserKeepsItsKeyAndSoCannotBeDeletedAfterAnEdit) {
  session::gs_user = "03";
  w_ = open();
  press(w_->cb_3);  // 修改
  type_cell(w_->dw_1, 3, "编号", "04");
  save();
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"第3行 编号: 不能修改当前登录用户的编号"});
  EXPECT_EQ(committed("select 编号 from 用户 order by 编号"),
            (std::vector<std::string>{"01", "02", "03"}));
  EXPECT_EQ(w_->cb_3->text().toStdString(), "取消");  // still correcting
  EXPECT_TRUE(w_->cb_4->isEnabled());

  // Put back as it was, the same save goes through.
  type_cell(w_->dw_1, 3, "编号", "03");
  type_cell(w_->dw_1, 2, "编号", "05");
  dialogs.boxes.clear();
  save();
  EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"您确定要保存当前信息吗?", "保存成功"}));
  EXPECT_EQ(committed("select 编号 from 用户 order by 编号"),
            (std::vector<std::string>{"01", "03", "05"}));

  // The signed-in user's row is still known as such: 删除 refuses it.
  click_cell(w_->dw_1, 3, "姓名");
  dialogs.boxes.clear();
  dialogs.box_answers = {1};
  press(w_->cb_2);  // 删除
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"不能删除当前登录用户"});
  EXPECT_EQ(committed("select 编号 from 用户 order by 编号"),
            (std::vector<std::string>{"01", "03", "05"}));
  EXPECT_EQ(session::gs_user, "03");
}

}  // namespace

// The password change; see w_xgmm.h.
#include "refdata/w_xgmm.h"

#include <optional>
#include <string>

#include "runtime/result_codes.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/message_box.h"
#include "runtime/ui/window_fonts.h"
#include "session/f_hash_password.h"
#include "session/gs_user.h"
#include "sheetkit/save_step.h"

namespace refdata {
namespace {

// Each edit is owned by the parent passed in, so Qt deletes it with the window.
QLineEdit* password_edit(QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  // Only the display is masked: text() still returns what was typed, which cb_1_clicked() compares
  // and hashes.
  edit->setEchoMode(QLineEdit::Password);
  edit->setFrame(true);
  return edit;
}

QLabel* label(QWidget* parent, const char* text) {
  return new QLabel(QString::fromUtf8(text), parent);
}

}  // namespace

w_xgmm::w_xgmm(const sheetkit::sheet& sheet)
    : rt::window(rt::window_type::main),
      gb_1(new QGroupBox(this)),
      st_1(label(this, "原始密码：")),
      st_2(label(this, "新 密 码：")),
      st_3(label(this, "密码确认：")),
      sle_1(password_edit(this)),
      sle_2(password_edit(this)),
      sle_3(password_edit(this)),
      cb_1(new QPushButton(QString::fromUtf8("确定"), this)),
      cb_2(new QPushButton(QString::fromUtf8("关闭"), this)) {
  setObjectName(QString::fromUtf8(sheet.class_name));
  setWindowTitle(QString::fromUtf8(sheet.title));
  // Must come before the fixed size below, which is taken from size().
  set_design_size(1280, 812);
  // A fixed-size form: no maximise box, no resizing.
  setFixedSize(size());
  set_sheet_flags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                  Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                  Qt::WindowCloseButtonHint);
  setFont(rt::window_fonts::song_10());
  // The edits and buttons are children of the window, not of gb_1, so disabling the box leaves
  // them usable.
  gb_1->setEnabled(false);
  place(gb_1, 27, 52, 1189, 424);
  place(st_1, 105, 136, 311, 52);
  place(st_2, 105, 252, 315, 52);
  place(st_3, 105, 372, 311, 52);
  place(sle_1, 398, 116, 741, 92);
  place(sle_2, 398, 228, 741, 92);
  place(sle_3, 398, 340, 741, 92);
  place(cb_1, 114, 544, 320, 88);
  place(cb_2, 763, 548, 320, 88);
  cb_1->setAutoDefault(false);
  cb_2->setAutoDefault(false);
  // Each call places its second widget after its first, so the chain is built from the top down.
  setTabOrder(sle_1, sle_2);
  setTabOrder(sle_2, sle_3);
  setTabOrder(sle_3, cb_1);
  setTabOrder(cb_1, cb_2);
  connect(cb_1, &QPushButton::clicked, this, [this] { cb_1_clicked(); });
  connect(cb_2, &QPushButton::clicked, this, [this] { cb_2_clicked(); });
}

// Checks run in order: the old password against the database, then the two new entries against
// each other, then the hash. A failure at any of them returns with the form still open.
void w_xgmm::cb_1_clicked() {
  const std::string xmm = sle_2->text().toStdString();
  const std::string qrmm = sle_3->text().toStdString();

  std::optional<std::string> ymm;
  const int found = rt::sqlca.select_into("select 密码 from 用户 where 编号 = ?",
                                          {rt::sql_opt(session::gs_user)}, {&ymm});
  // The query result is tested first, so f_check_password() runs only on a row that was found.
  // Both causes give the same message.
  if (found != rt::sqlcode::ok || !session::f_check_password(sle_1->text().toStdString(), ymm)) {
    rt::MessageBox("提示", "您输入的原始密码不正确");
    sle_1->clear();
    sle_1->setFocus();
    return;
  }
  // An exact comparison: "abc" and "abc " with a trailing space differ.
  if (xmm != qrmm) {
    rt::MessageBox("提示", "您输入的两次密码不一致!");
    return;
  }
  // A password that cannot be hashed is a failed change; nothing is written then.
  const std::optional<std::string> stored = session::f_hash_password(xmm);
  // The arguments are built even when `stored` is empty, so prepare has to return false then to
  // stop the write. It may capture `stored` by reference because the local outlives this call.
  if (!sheetkit::save({.embedded_sql = {{"update 用户 set 密码 = ? where 编号 = ?",
                                         {rt::sql_opt(stored), rt::sql_opt(session::gs_user)}}},
                       .prepare = [&stored] { return stored.has_value(); }},
                      "密码修改失败")) {
    return;
  }
  // Reached only after a successful save; a failed one leaves the form open with its entries.
  rt::MessageBox("提示", "密码修改成功");
  Close();
}

void w_xgmm::cb_2_clicked() { Close(); }

}  // namespace refdata

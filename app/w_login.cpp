// The sign-in; see w_login.h.
#include "app/w_login.h"

#include <QGuiApplication>
#include <QScreen>
#include <optional>

#include "app/w_mdi.h"
#include "runtime/message/wait_sign.h"
#include "runtime/result_codes.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/message_box.h"
#include "runtime/ui/window_fonts.h"
#include "session/f_hash_password.h"
#include "session/gs_user.h"

namespace app {

// Builds the sign-in window and turns a chosen user and password into an open frame. open_event
// gives dw_1 its one row to fill in. Both the click on cb_1 and a changed password in dw_1 lead to
// cb_1_clicked, which sets session::gs_user, checks the password and then either opens w_mdi and
// closes this window or shows a message and leaves it open. is_ok is true during an attempt, so a
// change reported by its own AcceptText starts no second one.
w_login::w_login()
    : rt::window(rt::window_type::main),
      st_1(new QLabel(this)),
      st_4(new QLabel(QString::fromUtf8("沃 岚 簿 记 平 台"), this)),
      gb_1(new QGroupBox(this)),
      dw_1(new rt::report_view(this)),
      cb_1(new QPushButton(QString::fromUtf8("登陆"), this)),
      cb_2(new QPushButton(QString::fromUtf8("退出"), this)) {
  setObjectName("w_login");
  setWindowTitle(QString::fromUtf8("系统登陆"));
  // CustomizeWindowHint drops the default buttons, so minimise and maximise, which are not named
  // here, stay off.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFont(rt::window_fonts::song_10());
  set_design_size(1454, 860);
  setFixedSize(size());
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // In a 1920 x 1080 area a 600 x 400 window goes to (959, 539) - (299, 199) = (660, 340).
    move(screen->availableGeometry().center() - rect().center());
  }

  st_1->setAutoFillBackground(true);
  QPalette white = st_1->palette();
  white.setColor(QPalette::Window, Qt::white);
  st_1->setPalette(white);
  place(st_1, 0, 0, 1979, 200);
  st_4->setFont(rt::window_fonts::hei_16());
  st_4->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  place(st_4, 242, 44, 1129, 96);
  gb_1->setEnabled(false);
  place(gb_1, 96, 240, 1216, 496);
  dw_1->set_border(false);
  place(dw_1, 119, 296, 1143, 224);
  dw_1->raise();
  place(cb_1, 338, 584, 229, 92);
  place(cb_2, 827, 584, 242, 92);
  for (QPushButton* b : {cb_1, cb_2}) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }
  setTabOrder(dw_1, cb_1);
  setTabOrder(cb_1, cb_2);

  dw_1->set_dataobject("dw_login");
  dw_1->on_itemchanged = [this](std::int32_t row, const std::string& column,
                                const std::string& data) {
    return dw_1_itemchanged(row, column, data);
  };
  connect(cb_1, &QPushButton::clicked, this, [this] { cb_1_clicked(); });
  connect(cb_2, &QPushButton::clicked, this, [this] { cb_2_clicked(); });
}

void w_login::open_event() {
  dw_1->SetTransObject(rt::sqlca);
  dw_1->InsertRow(0);
}

// Accepts the text even after a refusal, so a wrong password stays in the row.
int w_login::dw_1_itemchanged(std::int32_t, const std::string& column, const std::string&) {
  if (column == "pwd" && !is_ok) cb_1_clicked();
  return rt::itemchanged::accept;
}

void w_login::cb_1_clicked() {
  // Set before AcceptText, which can report the password's change to dw_1_itemchanged and so come
  // back here.
  is_ok = true;
  const std::int32_t row = dw_1->GetRow();
  dw_1->AcceptText();
  const std::optional<std::string> ls_id = dw_1->GetItemString(row, "name");
  session::gs_user = ls_id;
  const std::optional<std::string> ls_pwd = dw_1->GetItemString(row, "pwd");
  if (!ls_id || ls_id->empty()) {
    rt::MessageBox("提示", "请选择登陆人员");
    is_ok = false;
    return;
  }
  {
    // The password's check (the read and the hash) and the frame's opening are one wait,
    // its sign up to the frame's first paint.
    const rt::wait_scope signing_in;
    std::optional<std::string> pwd;
    const int found = rt::sqlca.select_into("select 密码 from 用户 where 编号 = ?",
                                            {rt::sql_text(*ls_id)}, {&pwd});
    if (found == rt::sqlcode::ok && session::f_check_password(ls_pwd, pwd)) {
      auto* frame = new w_mdi;
      // Opened before Close, since closing the last window ends the program.
      rt::Open(frame);
      frame->setpicture("background.bmp", true);
      Close();
      return;
    }
  }
  rt::MessageBox("提示", "密码不正确");
  // Reset after the box, so an edit that ends while it is up starts no attempt.
  is_ok = false;
  // The password field takes the focus, its text selected for typing over it.
  dw_1->SetColumn("pwd");
  dw_1->SetFocus();
}

void w_login::cb_2_clicked() { Close(); }

}  // namespace app

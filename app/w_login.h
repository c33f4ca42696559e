// The sign-in window: the operator picks a user of table 用户 and types the password;
// on success the frame opens with its background and this window closes. Finishing
// the password edit starts the sign-in as the 登陆 button does; `is_ok` keeps the
// nested notification of that attempt from starting a second one.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <cstdint>
#include <string>

#include "runtime/ui/report_view.h"
#include "runtime/ui/window.h"

namespace app {

class w_login : public rt::window {
 public:
  w_login();

  void open_event() override;
  int dw_1_itemchanged(std::int32_t row, const std::string& column, const std::string& data);
  void cb_1_clicked();
  void cb_2_clicked();

  bool is_ok = false;

  QLabel* st_1;
  QLabel* st_4;
  QGroupBox* gb_1;
  rt::report_view* dw_1;
  QPushButton* cb_1;
  QPushButton* cb_2;
};

}  // namespace app

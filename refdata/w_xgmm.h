// The password change sheet: checks the old password of the signed-in user (gs_user),
// checks that the new one was typed twice alike, and stores its hash through the kit's save
// rule. Passwords are taken exactly as typed (never trimmed) and never shown.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "refdata/refdata_sheets.h"
#include "runtime/ui/window.h"

namespace refdata {

class w_xgmm : public rt::window {
 public:
  explicit w_xgmm(const sheetkit::sheet& sheet = sheets::w_xgmm);

  void cb_1_clicked();
  void cb_2_clicked();

  QGroupBox* gb_1;
  QLabel* st_1;
  QLabel* st_2;
  QLabel* st_3;
  QLineEdit* sle_1;
  QLineEdit* sle_2;
  QLineEdit* sle_3;
  QPushButton* cb_1;
  QPushButton* cb_2;
};

}  // namespace refdata

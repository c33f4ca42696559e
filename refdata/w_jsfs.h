// The settlement methods sheet: the methods that the journal entry form's 结算方式 list
// offers. A new method is typed into sle_1 and added by embedded SQL; 删除 removes the
// current row through the grid. Both write through the kit's save rule.
#pragma once

#include <QLineEdit>
#include <QPushButton>

#include "refdata/refdata_sheets.h"
#include "runtime/ui/report_view.h"
#include "runtime/ui/window.h"

namespace refdata {

class w_jsfs : public rt::window {
 public:
  explicit w_jsfs(const sheetkit::sheet& sheet = sheets::w_jsfs);

  void open_event() override;
  void cb_1_clicked();
  void cb_2_clicked();
  void cb_3_clicked();

  rt::report_view* dw_1;
  QLineEdit* sle_1;
  QPushButton* cb_1;
  QPushButton* cb_2;
  QPushButton* cb_3;
};

}  // namespace refdata

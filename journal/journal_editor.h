// The journal entry editor: a modal window over an entry form in which the operator adds
// journal rows and saves them. 增加 appends a row with the definition's initial values and
// unlocks every column; 确定 checks the required columns, asks and writes every pending row
// through the kit's save rule, locking the form once they are saved; 关闭 drops what is not
// saved. Its description (journal_sheets.h) gives its class name,
// title, definition (and so the category of its rows), widths and whether it always starts
// with a new row.
#pragma once

#include <QGroupBox>
#include <QPushButton>

#include "runtime/ui/report_view.h"
#include "runtime/ui/window.h"
#include "sheetkit/sheet.h"

namespace journal {

class journal_editor : public rt::window {
 public:
  explicit journal_editor(const sheetkit::sheet& sheet);

  void open_event() override;

  void cb_1_clicked();  // 增加
  void cb_4_clicked();  // 确定
  void cb_5_clicked();  // 关闭

  QPushButton* cb_5;
  QPushButton* cb_4;
  QPushButton* cb_1;
  rt::report_view* dw_1;
  QGroupBox* gb_1;

 private:
  // Makes a new row current with the focus in the form.
  void show_new_row();

  bool always_new_row_;
};

}  // namespace journal

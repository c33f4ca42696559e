// The journal entry editor; see journal_editor.h.
#include "journal/journal_editor.h"

#include "runtime/sql/transaction.h"
#include "runtime/ui/message_box.h"
#include "runtime/ui/window_controls.h"
#include "sheetkit/ask_to_save.h"
#include "sheetkit/f_checkcolumns.h"
#include "sheetkit/save_step.h"
#include "sheetkit/uf_set_protect.h"

namespace journal {

journal_editor::journal_editor(const sheetkit::sheet& sheet)
    : rt::window(rt::window_type::response),
      cb_5(rt::command_button(this, "关闭")),
      cb_4(rt::command_button(this, "确定")),
      cb_1(rt::command_button(this, "增加")),
      dw_1(new rt::report_view(this)),
      gb_1(rt::frame_box(this)),
      always_new_row_(sheet.always_new_row) {
  setObjectName(QString::fromUtf8(sheet.class_name));
  setWindowTitle(QString::fromUtf8(sheet.title));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  rt::lay_out_fixed(*this, sheet.window_width, 1308);
  place(gb_1, 32, 0, 1033, 180);
  place(cb_1, 69, 52, 315, 92);
  place(cb_4, 379, 52, 315, 92);
  place(cb_5, 699, 52, 315, 92);
  place(dw_1, 32, 188, sheet.report_width, 1008);
  dw_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  dw_1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Nothing is pending yet; 确定 comes on only once show_new_row() has made a row to save.
  cb_4->setEnabled(false);
  rt::set_tab_order({dw_1, cb_1, cb_4, cb_5});
  dw_1->set_dataobject(sheet.dataobject);
  connect(cb_1, &QPushButton::clicked, this, [this] { cb_1_clicked(); });
  connect(cb_4, &QPushButton::clicked, this, [this] { cb_4_clicked(); });
  connect(cb_5, &QPushButton::clicked, this, [this] { cb_5_clicked(); });
}

// With always_new_row_ false and four rows found, the form opens for browsing with 增加 on. With it
// true and two rows found, a third is appended and made current. Zero or a negative result from
// Retrieve() also leads to a new row.
void journal_editor::open_event() {
  dw_1->SetTransObject(rt::sqlca);
  const std::int32_t found = dw_1->Retrieve();
  if (!always_new_row_ && found > 0) return;
  show_new_row();
  cb_1->setEnabled(false);
  cb_4->setEnabled(true);
}

void journal_editor::show_new_row() {
  // Row 0 means append: after four rows the new one is row 5, and that number is what is scrolled
  // to and made current.
  const std::int32_t row = dw_1->InsertRow(0);
  dw_1->ScrollToRow(row);
  dw_1->SetRow(row);
  // A new entry starts at its first field, whichever field the entry before ended in.
  dw_1->SetColumn("日期");
  dw_1->SetFocus();
}

void journal_editor::cb_1_clicked() {
  // A save leaves every column locked, so the form is unlocked before the new row takes the focus.
  // 增加 stays enabled here, so several rows can wait for one 确定.
  uf_set_protect(*dw_1, sheetkit::kEditable);
  show_new_row();
  cb_4->setEnabled(true);
}

void journal_editor::cb_4_clicked() {
  // A failed column check or a No ends here with the rows and buttons untouched, so 确定 can be
  // pressed again.
  if (!sheetkit::ask_to_save({dw_1}, "您确定要保存当前信息吗?",
                             [this] { return f_checkcolumns(*dw_1); })) {
    return;
  }
  // Leaving before the lock below keeps the form editable and 确定 enabled after a refused write, so
  // the same pending rows can be saved again.
  if (!sheetkit::save({.controls = {dw_1}}, "保存失败")) return;
  rt::MessageBox("提示", "保存成功");
  uf_set_protect(*dw_1, sheetkit::kLocked);
  cb_4->setEnabled(false);
  cb_1->setEnabled(true);
}

void journal_editor::cb_5_clicked() { Close(); }

}  // namespace journal

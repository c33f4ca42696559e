// The journal entry editor; see journal_editor.h.
#include "journal/journal_editor.h"

#include "journal/commit_updates.h"
#include "journal/confirmed.h"
#include "journal/f_checkcolumns.h"
#include "journal/uf_set_protect.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/message_box.h"
#include "runtime/ui/window_controls.h"

namespace journal {

journal_editor::journal_editor(const char* title, const char* dataobject, bool always_new_row)
    : rt::window(rt::window_type::response),
      cb_5(rt::command_button(this, "关闭")),
      cb_4(rt::command_button(this, "确定")),
      cb_1(rt::command_button(this, "增加")),
      dw_1(new rt::report_view(this)),
      gb_1(rt::frame_box(this)),
      always_new_row_(always_new_row) {
  setWindowTitle(QString::fromUtf8(title));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  rt::lay_out_fixed(*this, 2405, 1308);
  place(gb_1, 32, 0, 1033, 180);
  place(cb_1, 69, 52, 315, 92);
  place(cb_4, 379, 52, 315, 92);
  place(cb_5, 699, 52, 315, 92);
  place(dw_1, 32, 188, 2331, 1008);
  dw_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  dw_1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  cb_4->setEnabled(false);
  rt::set_tab_order({dw_1, cb_1, cb_4, cb_5});
  dw_1->set_dataobject(dataobject);
  connect(cb_1, &QPushButton::clicked, this, [this] { cb_1_clicked(); });
  connect(cb_4, &QPushButton::clicked, this, [this] { cb_4_clicked(); });
  connect(cb_5, &QPushButton::clicked, this, [this] { cb_5_clicked(); });
}

void journal_editor::open_event() {
  dw_1->SetTransObject(rt::sqlca);
  const std::int32_t found = dw_1->Retrieve();
  if (!always_new_row_ && found >= 1) return;
  show_new_row();
  cb_1->setEnabled(false);
  cb_4->setEnabled(true);
}

void journal_editor::show_new_row() {
  const std::int32_t row = dw_1->InsertRow(0);
  dw_1->ScrollToRow(row);
  dw_1->SetRow(row);
  dw_1->SetFocus();
}

void journal_editor::cb_1_clicked() {
  uf_set_protect(*dw_1, 0);
  show_new_row();
  cb_4->setEnabled(true);
}

void journal_editor::cb_4_clicked() {
  // A typed value the form refuses keeps its field and stops the save (the form has said why).
  if (dw_1->AcceptText() != 1) return;
  if (!f_checkcolumns(*dw_1)) return;
  if (!confirmed("您确定要保存当前信息吗?")) return;
  // The rows stay pending until the commit has succeeded: a refused commit loses nothing.
  if (!commit_updates({dw_1})) {
    rt::MessageBox("提示", "保存失败");
    return;
  }
  rt::MessageBox("提示", "保存成功");
  uf_set_protect(*dw_1, 1);
  cb_4->setEnabled(false);
  cb_1->setEnabled(true);
}

void journal_editor::cb_5_clicked() { Close(); }

}  // namespace journal

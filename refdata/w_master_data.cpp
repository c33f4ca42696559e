// The master-data editor; see w_master_data.h.
#include "refdata/w_master_data.h"

#include <QMdiSubWindow>

#include "journal/confirmed.h"
#include "journal/f_checkcolumns.h"
#include "journal/uf_set_protect.h"
#include "refdata/highlight_current_row.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/message_box.h"
#include "runtime/ui/window_controls.h"

namespace refdata {

const std::array<state_row, 3>& w_master_data::states() {
  // clang-format off
  //                       state                增加   删除   cb_3   确定   关闭  cb_3    locked
  static const std::array<state_row, 3> table = {{
      {sheet_state::view,   true,  true,  true,  false, true, "修改", true},
      {sheet_state::entry,  true,  false, false, true,  true, "修改", false},
      {sheet_state::modify, false, false, true,  true,  true, "取消", false},
  }};
  // clang-format on
  return table;
}

w_master_data::w_master_data(const master_data_sheet& sheet)
    : rt::window(rt::window_type::main),
      cb_5(rt::command_button(this, "关闭")),
      cb_4(rt::command_button(this, "确定")),
      cb_3(rt::command_button(this, "修改")),
      cb_2(rt::command_button(this, "删除")),
      cb_1(rt::command_button(this, "增加")),
      dw_1(new rt::report_view(this)),
      gb_1(rt::frame_box(this)) {
  setObjectName(QString::fromUtf8(sheet.class_name));
  setWindowTitle(QString::fromUtf8(sheet.title));
  rt::lay_out_fixed(*this, sheet.window_width, 1852);

  place(gb_1, 32, 0, 1678, 180);
  place(cb_1, 69, 52, 315, 92);
  place(cb_2, 389, 52, 315, 92);
  place(cb_3, 709, 52, 315, 92);
  place(cb_4, 1029, 52, 315, 92);
  place(cb_5, 1349, 52, 315, 92);
  place(dw_1, 32, 188, sheet.grid_width, 1548);
  cb_4->setEnabled(false);
  rt::set_tab_order({dw_1, cb_1, cb_2, cb_3, cb_4, cb_5});

  dw_1->set_dataobject(sheet.dataobject);
  follow_current_row(*dw_1);
  dw_1->on_clicked = [this](int x, int y, std::int32_t row, const std::string& dwo) {
    dw_1_clicked(x, y, row, dwo);
  };
  connect(cb_1, &QPushButton::clicked, this, [this] { cb_1_clicked(); });
  connect(cb_2, &QPushButton::clicked, this, [this] { cb_2_clicked(); });
  connect(cb_3, &QPushButton::clicked, this, [this] { cb_3_clicked(); });
  connect(cb_4, &QPushButton::clicked, this, [this] { cb_4_clicked(); });
  connect(cb_5, &QPushButton::clicked, this, [this] { cb_5_clicked(); });
}

void w_master_data::enter(sheet_state s) {
  const state_row& row = states()[static_cast<std::size_t>(s)];
  state_ = s;
  cb_1->setEnabled(row.cb_1);
  cb_2->setEnabled(row.cb_2);
  cb_3->setEnabled(row.cb_3);
  cb_3->setText(QString::fromUtf8(row.cb_3_text));
  cb_4->setEnabled(row.cb_4);
  cb_5->setEnabled(row.cb_5);
  uf_set_protect(*dw_1, row.locked ? 1 : 0);
}

void w_master_data::open_event() {
  // A sheet with a title bar and control menu only: no minimise or maximise box.
  if (auto* slot = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    slot->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint);
  }
  dw_1->SetTransObject(rt::sqlca);
  dw_1->Retrieve();
  highlight_current_row(*dw_1);
  enter(sheet_state::view);
}

// 增加: one more empty row, current and in sight; every column editable.
void w_master_data::cb_1_clicked() {
  enter(sheet_state::entry);
  const std::int32_t row = dw_1->InsertRow(0);
  dw_1->ScrollToRow(row);
  dw_1->SetRow(row);
  dw_1->SetFocus();
}

// 删除: the current row, after a question, written at once.
void w_master_data::cb_2_clicked() {
  if (dw_1->RowCount() < 1) {
    rt::MessageBox("提示", "当前无记录可删除");
    return;
  }
  const std::int32_t row = dw_1->GetRow();
  if (!may_delete(row)) return;
  if (!journal::confirmed("您确定要删除所选记录?")) return;
  dw_1->DeleteRow(row);
  highlight_current_row(*dw_1);
  rt::MessageBox("提示", write_pending() ? "删除成功" : "删除失败");
}

// 修改 unlocks for correcting; 取消 (any other text) drops every change and reads again.
void w_master_data::cb_3_clicked() {
  if (cb_3->text() == QString::fromUtf8("修改")) {
    enter(sheet_state::modify);
    return;
  }
  dw_1->end_edit(false);
  dw_1->Retrieve();
  highlight_current_row(*dw_1);
  enter(sheet_state::view);
}

// 确定: every pending change, after the required-column check and a question.
void w_master_data::cb_4_clicked() {
  // The open cell editor ends here, so that nothing typed reaches the rows after the save.
  dw_1->end_edit(true);
  dw_1->AcceptText();
  if (!f_checkcolumns(*dw_1)) return;
  if (!journal::confirmed("您确定要保存当前信息吗?")) return;
  if (!write_pending()) {
    rt::MessageBox("提示", "保存失败");
    return;
  }
  rt::MessageBox("提示", "保存成功");
  enter(sheet_state::view);
}

void w_master_data::cb_5_clicked() { Close(); }

void w_master_data::dw_1_clicked(int, int, std::int32_t row, const std::string&) {
  if (row < 1) return;
  dw_1->SelectRow(0, false);
  dw_1->SelectRow(row, true);
}

bool w_master_data::write_pending() {
  // The pending states are cleared only after the COMMIT, and after the sheet has put its
  // cells right (finish_update may set cells that must not count as changes).
  const bool ok = dw_1->AcceptText() == 1 && prepare_update() && dw_1->Update(false, false) == 1 &&
                  rt::sqlca.commit() == 0;
  if (!ok) rt::sqlca.rollback();
  finish_update(ok);
  if (ok) dw_1->ResetUpdate();
  return ok;
}

}  // namespace refdata

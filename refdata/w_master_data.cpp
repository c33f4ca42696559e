// The master-data editor; see w_master_data.h.
#include "refdata/w_master_data.h"

#include "refdata/highlight_current_row.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/message_box.h"
#include "runtime/ui/window_controls.h"
#include "sheetkit/ask_to_save.h"
#include "sheetkit/f_checkcolumns.h"
#include "sheetkit/save_step.h"
#include "sheetkit/uf_set_protect.h"

namespace refdata {

// A three-row state table drives a sheet around one grid: enter() applies a row to the buttons,
// the cb_3 caption and the column lock. Opening reads the rows and enters view; 增加 leads to entry
// and 修改 to modify. A successful 确定 returns to view from either, while 取消 returns from modify
// only. Deleting and saving both ask first and then write through write_pending(). The rows must
// stand in the order of the sheet_state values, because enter() uses the value as the index.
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

w_master_data::w_master_data(const sheetkit::sheet& sheet)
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
  place(dw_1, 32, 188, sheet.report_width, 1548);
  // Matches the view row of the table, which is not applied until open_event() runs.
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
  // The caption is more than a label: cb_3_clicked() compares it with "修改" to choose between
  // unlocking and cancelling, so the two texts must stay identical.
  cb_3->setText(QString::fromUtf8(row.cb_3_text));
  cb_4->setEnabled(row.cb_4);
  cb_5->setEnabled(row.cb_5);
  uf_set_protect(*dw_1, row.locked ? sheetkit::kLocked : sheetkit::kEditable);
}

// A fixed-size sheet: the frame gives it a title bar with the control menu and the close box
// only.
void w_master_data::open_event() {
  dw_1->SetTransObject(rt::sqlca);
  dw_1->Retrieve();
  highlight_current_row(*dw_1);
  enter(sheet_state::view);
}

// 增加: one more empty row, current and in sight; every column editable.
void w_master_data::cb_1_clicked() {
  // 增加 stays enabled in entry, so several rows can be added before one 确定 writes them together.
  enter(sheet_state::entry);
  // Row 0 means append: on a grid of 3 rows the new row is number 4, which then becomes current.
  const std::int32_t row = dw_1->InsertRow(0);
  dw_1->ScrollToRow(row);
  dw_1->SetRow(row);
  dw_1->SetFocus();
}

// 删除: the current row, after a question, written at once.
void w_master_data::cb_2_clicked() {
  const auto deletable = [this] {
    // Tested first, so that may_delete() is not asked about a row of an empty grid.
    if (dw_1->RowCount() < 1) {
      rt::MessageBox("提示", "当前无记录可删除");
      return false;
    }
    return may_delete(dw_1->GetRow());
  };
  if (!sheetkit::ask_to_save({dw_1}, "您确定要删除所选记录?", deletable)) return;
  dw_1->DeleteRow(dw_1->GetRow());
  highlight_current_row(*dw_1);
  if (write_pending("删除失败")) rt::MessageBox("提示", "删除成功");
}

// 修改 unlocks for correcting; 取消 (any other text) drops every change and reads again.
void w_master_data::cb_3_clicked() {
  if (cb_3->text() == QString::fromUtf8("修改")) {
    enter(sheet_state::modify);
    return;
  }
  // The open cell editor is discarded before the rows are replaced, so its text goes with the
  // edits being dropped.
  dw_1->end_edit(false);
  dw_1->Retrieve();
  highlight_current_row(*dw_1);
  enter(sheet_state::view);
}

// 确定: every pending change, after the required-column check and a question.
void w_master_data::cb_4_clicked() {
  // may_save() is asked only once the required columns pass; if either refuses, nothing is written
  // and the state stays.
  if (!sheetkit::ask_to_save({dw_1}, "您确定要保存当前信息吗?",
                             [this] { return f_checkcolumns(*dw_1) && may_save(); })) {
    return;
  }
  // After a failed write the sheet stays in entry or modify, so the rows can be corrected and 确定
  // pressed again.
  if (!write_pending("保存失败")) return;
  rt::MessageBox("提示", "保存成功");
  enter(sheet_state::view);
}

void w_master_data::cb_5_clicked() { Close(); }

void w_master_data::dw_1_clicked(int, int, std::int32_t row, const std::string&) {
  // A click that hits no row leaves the highlight where it was.
  if (row < 1) return;
  // Row 0 stands for all rows: clearing them first leaves just the clicked one highlighted.
  dw_1->SelectRow(0, false);
  dw_1->SelectRow(row, true);
}

// Returns the result of the kit's save, which the callers need before they report success;
// finish_update() is told whether the write went through.
bool w_master_data::write_pending(const char* failure_text) {
  return sheetkit::save({.controls = {dw_1},
                         .prepare = [this] { return prepare_update(); },
                         .finish = [this](bool written) { finish_update(written); }},
                        failure_text);
}

}  // namespace refdata

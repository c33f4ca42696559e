// The settlement methods sheet; see w_jsfs.h.
#include "refdata/w_jsfs.h"

#include <cstdint>
#include <optional>
#include <string>

#include "refdata/highlight_current_row.h"
#include "runtime/report/report_control.h"
#include "runtime/result_codes.h"
#include "runtime/sql/transaction.h"
#include "runtime/text/rt_functions.h"
#include "runtime/ui/message_box.h"
#include "runtime/ui/window_controls.h"
#include "sheetkit/ask_to_save.h"
#include "sheetkit/save_step.h"

namespace refdata {
namespace {

// Why column 结算方式 (char(20)) cannot keep `name` ("最多 20 个字节"), by the report engine's
// own rule for its values on a row of the sheet's definition; empty when it can.
std::string column_refusal(const std::string& name) {
  rt::report_control probe;
  if (probe.set_definition("dw_jsfs") != rt::result::done) return "保存失败";
  if (probe.SetItem(probe.InsertRow(0), "结算方式", rt::report_value::text(name)) ==
      rt::result::done) {
    return {};
  }
  return probe.refusal().empty() ? "保存失败" : probe.refusal();
}

}  // namespace

w_jsfs::w_jsfs(const sheetkit::sheet& sheet)
    : rt::window(rt::window_type::main),
      dw_1(new rt::report_view(this)),
      sle_1(new QLineEdit(this)),
      cb_1(rt::command_button(this, "<<新增")),
      cb_2(rt::command_button(this, "删除")),
      cb_3(rt::command_button(this, "关闭")) {
  setObjectName(QString::fromUtf8(sheet.class_name));
  setWindowTitle(QString::fromUtf8(sheet.title));
  rt::lay_out_window(*this, 1609, 1016);
  rt::centre_on_screen(*this);
  place(dw_1, 23, 88, 882, 776);
  place(sle_1, 960, 92, 457, 92);
  place(cb_1, 965, 228, 457, 92);
  place(cb_2, 965, 340, 457, 92);
  place(cb_3, 983, 756, 457, 92);
  rt::set_tab_order({dw_1, sle_1, cb_1, cb_2, cb_3});

  dw_1->set_dataobject("dw_jsfs");
  follow_current_row(*dw_1);
  connect(cb_1, &QPushButton::clicked, this, [this] { cb_1_clicked(); });
  connect(cb_2, &QPushButton::clicked, this, [this] { cb_2_clicked(); });
  connect(cb_3, &QPushButton::clicked, this, [this] { cb_3_clicked(); });
}

void w_jsfs::open_event() {
  dw_1->SetTransObject(rt::sqlca);
  dw_1->Retrieve();
  highlight_current_row(*dw_1);
}

// <<新增: the trimmed name, unless blank or already there; the edit keeps what was typed.
void w_jsfs::cb_1_clicked() {
  const std::optional<std::string> js = rt::Trim(sle_1->text().toStdString());
  if (!js || js->empty()) return;
  // A name the column cannot keep is refused before any write, with the reason, in the
  // form of every refused field: "结算方式: 最多 20 个字节".
  if (const std::string why = column_refusal(*js); !why.empty()) {
    rt::MessageBox("提示", "结算方式: " + why);
    return;
  }
  std::optional<std::int32_t> cf = 0;
  rt::sqlca.select_into("select count(*) from 结算方式 where 结算方式 = ?", {rt::sql_text(*js)},
                        {&cf});
  if (cf.value_or(0) > 0) {
    rt::MessageBox("提示", "已经存在此种结算方式");
    return;
  }
  if (!sheetkit::save(
          {.embedded_sql = {{"insert into 结算方式 (结算方式) values (?)", {rt::sql_text(*js)}}}},
          "保存失败")) {
    return;
  }
  // The rows are read again: an open cell editor goes with the edits it belonged to.
  dw_1->end_edit(false);
  dw_1->Retrieve();
  highlight_current_row(*dw_1);
}

// 删除: the current row after a question; the grid's update writes it with any edits. The
// cell being edited ends first, so that its text is written with the delete and never lands
// on whatever row takes its place afterwards.
void w_jsfs::cb_2_clicked() {
  const auto deletable = [this] {
    if (dw_1->RowCount() >= 1) return true;
    rt::MessageBox("提示", "无可删除的记录");
    return false;
  };
  if (!sheetkit::ask_to_save({dw_1}, "您确定要删除此记录?", deletable)) return;
  dw_1->DeleteRow(dw_1->GetRow());
  highlight_current_row(*dw_1);
  if (sheetkit::save({.controls = {dw_1}}, "删除失败")) rt::MessageBox("提示", "删除成功");
}

void w_jsfs::cb_3_clicked() { Close(); }

}  // namespace refdata

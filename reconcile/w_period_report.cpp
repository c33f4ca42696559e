// The period report sheets; see w_period_report.h.
#include "reconcile/w_period_report.h"

#include "journal/export_with_dialog.h"
#include "runtime/ui/window_controls.h"

namespace reconcile {

const w_period_report::member w_period_report::xjrjztj{"w_xjrjztj", "现金日记账统计表",
                                                       "dw_xjrjztj", 2825, 2747};
const w_period_report::member w_period_report::yhckrjztj{"w_yhckrjztj", "银行存款日记账统计表",
                                                         "dw_yhckrjztj", 2825, 2747};
const w_period_report::member w_period_report::szmxb{"w_szmxb", "收入支出明细表", "dw_cnmx", 3538,
                                                     3474};

w_period_report::w_period_report(const member& m)
    : date_range_sheet(m.class_name, m.title, m.dataobject, "查询", m.window_width, m.report_width),
      cb_2(rt::command_button(this, "导出")) {
  place(cb_2, 1719, 88, 302, 92);
  place(cb_3, 2021, 88, 302, 92);
  rt::set_tab_order({cb_1, cb_2, cb_3, dw_1});
  connect(cb_1, &QPushButton::clicked, this, [this] { cb_1_clicked(); });
  connect(cb_2, &QPushButton::clicked, this, [this] { cb_2_clicked(); });
}

void w_period_report::cb_1_clicked() {
  dw_1->Retrieve(
      {rt::report_value::of_date(em_1->date()), rt::report_value::of_date(em_2->date())});
}

void w_period_report::cb_2_clicked() { journal::export_with_dialog(*dw_1); }

}  // namespace reconcile

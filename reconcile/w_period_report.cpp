// The period report sheets; see w_period_report.h.
#include "reconcile/w_period_report.h"

#include "journal/export_with_dialog.h"
#include "reconcile/place_date_range.h"
#include "runtime/sql/transaction.h"
#include "runtime/text/rt_functions.h"
#include "runtime/ui/window_controls.h"

namespace reconcile {

const w_period_report::member w_period_report::xjrjztj{"w_xjrjztj", "现金日记账统计表",
                                                       "dw_xjrjztj", 2825, 2747};
const w_period_report::member w_period_report::yhckrjztj{"w_yhckrjztj", "银行存款日记账统计表",
                                                         "dw_yhckrjztj", 2825, 2747};
const w_period_report::member w_period_report::szmxb{"w_szmxb", "收入支出明细表", "dw_cnmx", 3538,
                                                     3474};

w_period_report::w_period_report(const member& m)
    : rt::window(rt::window_type::main),
      cb_3(rt::command_button(this, "关闭")),
      cb_2(rt::command_button(this, "导出")),
      cb_1(rt::command_button(this, "查询")),
      em_2(new rt::date_mask(this, rt::Today())),
      em_1(new rt::date_mask(this, rt::first_of_month())),
      st_2(rt::static_text(this, "结束日期")),
      st_1(rt::static_text(this, "开始日期")),
      dw_1(new rt::report_view(this)) {
  setObjectName(m.class_name);
  setWindowTitle(QString::fromUtf8(m.title));
  rt::lay_out_window(*this, m.window_width, 1936);
  place_date_range(st_1, em_1, st_2, em_2, dw_1, m.report_width);
  place(cb_1, 1422, 88, 302, 92);
  place(cb_2, 1719, 88, 302, 92);
  place(cb_3, 2021, 88, 302, 92);
  dw_1->set_dataobject(m.dataobject);
  rt::set_tab_order({em_2, cb_1, cb_2, cb_3, dw_1});
  connect(cb_1, &QPushButton::clicked, this, [this] { cb_1_clicked(); });
  connect(cb_2, &QPushButton::clicked, this, [this] { cb_2_clicked(); });
  connect(cb_3, &QPushButton::clicked, this, [this] { cb_3_clicked(); });
}

void w_period_report::open_event() { dw_1->SetTransObject(rt::sqlca); }

void w_period_report::cb_1_clicked() {
  dw_1->Retrieve(
      {rt::report_value::of_date(em_1->date()), rt::report_value::of_date(em_2->date())});
}

void w_period_report::cb_2_clicked() { journal::export_with_dialog(*dw_1); }

void w_period_report::cb_3_clicked() { Close(); }

}  // namespace reconcile

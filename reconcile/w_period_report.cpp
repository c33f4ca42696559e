// The period report sheets; see w_period_report.h.
#include "reconcile/w_period_report.h"

#include "app/window_fonts.h"
#include "journal/export_with_dialog.h"
#include "reconcile/window_controls.h"
#include "runtime/sql/transaction.h"

namespace reconcile {

const w_period_report::member w_period_report::xjrjztj{"w_xjrjztj", "现金日记账统计表", "dw_xjrjztj",
                                                       2825, 2747};
const w_period_report::member w_period_report::yhckrjztj{"w_yhckrjztj", "银行存款日记账统计表",
                                                         "dw_yhckrjztj", 2825, 2747};
const w_period_report::member w_period_report::szmxb{"w_szmxb", "收入支出明细表", "dw_cnmx", 3538, 3474};

w_period_report::w_period_report(const member& m)
    : rt::window(rt::window_type::main),
      cb_3(button(this, "关闭")),
      cb_2(button(this, "导出")),
      cb_1(button(this, "查询")),
      em_2(new date_mask(this, today())),
      em_1(new date_mask(this, first_of_month())),
      st_2(label(this, "结束日期")),
      st_1(label(this, "开始日期")),
      dw_1(new rt::report_view(this)) {
  setObjectName(m.class_name);
  setWindowTitle(QString::fromUtf8(m.title));
  set_design_size(m.window_width, 1936);
  setFont(app::window_fonts::song_10());
  place_date_range(st_1, em_1, st_2, em_2, dw_1, m.report_width);
  place(cb_1, 1422, 88, 302, 92);
  place(cb_2, 1719, 88, 302, 92);
  place(cb_3, 2021, 88, 302, 92);
  dw_1->set_dataobject(m.dataobject);
  setTabOrder(em_2, cb_1);
  setTabOrder(cb_1, cb_2);
  setTabOrder(cb_2, cb_3);
  setTabOrder(cb_3, dw_1);
  connect(cb_1, &QPushButton::clicked, this, [this] { cb_1_clicked(); });
  connect(cb_2, &QPushButton::clicked, this, [this] { cb_2_clicked(); });
  connect(cb_3, &QPushButton::clicked, this, [this] { cb_3_clicked(); });
}

void w_period_report::open_event() { dw_1->SetTransObject(rt::sqlca); }

void w_period_report::cb_1_clicked() {
  dw_1->Retrieve({rt::report_value::of_date(em_1->date()), rt::report_value::of_date(em_2->date())});
}

void w_period_report::cb_2_clicked() { journal::export_with_dialog(*dw_1); }

void w_period_report::cb_3_clicked() { Close(); }

}  // namespace reconcile

// The daily balance trend chart; see w_dyhjye.h.
#include "reconcile/w_dyhjye.h"

#include "journal/date_range_in_order.h"
#include "reconcile/place_date_range.h"
#include "runtime/sql/transaction.h"
#include "runtime/text/rt_functions.h"
#include "runtime/ui/message_box.h"
#include "runtime/ui/window_controls.h"

namespace reconcile {

w_dyhjye::w_dyhjye()
    : rt::window(rt::window_type::main),
      cb_3(rt::command_button(this, "关闭")),
      cb_1(rt::command_button(this, "统计")),
      em_2(new rt::date_mask(this, rt::Today())),
      em_1(new rt::date_mask(this, rt::first_of_month())),
      st_2(rt::static_text(this, "结束日期")),
      st_1(rt::static_text(this, "开始日期")),
      dw_1(new rt::report_view(this)) {
  setObjectName("w_dyhjye");
  setWindowTitle(QString::fromUtf8("资金流动趋势图"));
  rt::lay_out_window(*this, 2825, 1936);
  place_date_range(st_1, em_1, st_2, em_2, dw_1, 2747);
  place(cb_1, 1422, 88, 302, 92);
  place(cb_3, 1719, 88, 302, 92);
  dw_1->set_dataobject("dw_yezst");
  rt::set_tab_order({em_2, cb_1, cb_3, dw_1});
  connect(cb_1, &QPushButton::clicked, this, [this] { cb_1_clicked(); });
  connect(cb_3, &QPushButton::clicked, this, [this] { cb_3_clicked(); });
}

void w_dyhjye::open_event() { dw_1->SetTransObject(rt::sqlca); }

std::string w_dyhjye::range_title(const rt::date_value& ks, const rt::date_value& js) {
  const std::string format = "yyyy年mm月dd日";
  return rt::String(ks, format).value_or("") + "至" + rt::String(js, format).value_or("") +
         " 当日合计余额";
}

void w_dyhjye::cb_1_clicked() {
  const rt::date_value ks = em_1->date();
  const rt::date_value js = em_2->date();
  if (!journal::date_range_in_order(ks, js)) return;
  const std::int32_t row =
      dw_1->Retrieve({rt::report_value::of_date(ks), rt::report_value::of_date(js)});
  if (row < 1) {
    rt::MessageBox("提示", "指定时间内没有统计数据");
    return;
  }
  // The title holds digits and CJK text only, never a quote.
  dw_1->Modify("gr_1.title='" + range_title(ks, js) + "'");
}

void w_dyhjye::cb_3_clicked() { Close(); }

}  // namespace reconcile

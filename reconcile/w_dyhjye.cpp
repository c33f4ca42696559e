// The daily balance trend chart; see w_dyhjye.h.
#include "reconcile/w_dyhjye.h"

#include "runtime/text/rt_functions.h"
#include "runtime/ui/message_box.h"
#include "runtime/ui/window_controls.h"
#include "sheetkit/date_range_in_order.h"

namespace reconcile {

// Draws one graph for a date range. The button handler checks the order of the two dates,
// retrieves with them as arguments and, only when rows come back, writes the range into the graph
// title.
w_dyhjye::w_dyhjye(const sheetkit::sheet& sheet) : date_range_sheet(sheet, "统计") {
  place(cb_3, 1719, 88, 302, 92);
  rt::set_tab_order({cb_1, cb_3, dw_1});
  connect(cb_1, &QPushButton::clicked, this, [this] { cb_1_clicked(); });
}

// A date that gives no text leaves its part empty; the separator and the suffix are still there.
std::string w_dyhjye::range_title(const rt::date_value& ks, const rt::date_value& js) {
  const std::string format = "yyyy年mm月dd日";
  return rt::String(ks, format).value_or("") + "至" + rt::String(js, format).value_or("") +
         " 当日合计余额";
}

void w_dyhjye::cb_1_clicked() {
  const rt::date_value ks = em_1->date();
  const rt::date_value js = em_2->date();
  if (!sheetkit::date_range_in_order(ks, js, em_1)) return;
  const std::int32_t row =
      dw_1->Retrieve({rt::report_value::of_date(ks), rt::report_value::of_date(js)});
  // Zero rows and a negative result end in the same message, and the title is not rewritten.
  if (row <= 0) {
    rt::MessageBox("提示", "指定时间内没有统计数据");
    return;
  }
  // The title holds digits and CJK text only, never a quote.
  dw_1->Modify("gr_1.title='" + range_title(ks, js) + "'");
}

}  // namespace reconcile

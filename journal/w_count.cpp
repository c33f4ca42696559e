// The date-range dialog; see w_count.h.
#include "journal/w_count.h"

#include "runtime/text/rt_functions.h"
#include "runtime/ui/window_controls.h"
#include "sheetkit/date_range_in_order.h"

namespace journal {

w_count::w_count()
    : rt::window(rt::window_type::response),
      st_1(rt::static_text(this, "开始日期")),
      em_1(new rt::date_mask(this, rt::first_of_month())),
      st_2(rt::static_text(this, "结束日期")),
      em_2(new rt::date_mask(this, rt::Today())),
      cb_1(rt::command_button(this, "确定")) {
  setObjectName("w_count");
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  rt::lay_out_fixed(*this, 1765, 204);
  place(st_1, 41, 80, 293, 56);
  place(em_1, 320, 56, 402, 92);
  place(st_2, 750, 72, 293, 56);
  place(em_2, 1010, 48, 402, 92);
  place(cb_1, 1440, 48, 261, 88);
  rt::set_tab_order({em_1, em_2, cb_1});
  connect(cb_1, &QPushButton::clicked, this, [this] { cb_1_clicked(); });
}

void w_count::cb_1_clicked() {
  // The entries hand out valid dates only: a text left unfinished or impossible has gone
  // back to the last valid date.
  const rt::date_value ks = em_1->date();
  const rt::date_value js = em_2->date();
  if (!sheetkit::date_range_in_order(ks, js, em_1)) return;
  rq.ks = ks;
  rq.js = js;
  CloseWithReturn(rq);
}

}  // namespace journal

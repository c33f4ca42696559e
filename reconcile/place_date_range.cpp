// The date range placing; see place_date_range.h.
#include "reconcile/place_date_range.h"

#include "runtime/ui/window.h"

namespace reconcile {

void place_date_range(QLabel* st_1, QWidget* em_1, QLabel* st_2, QWidget* em_2, QWidget* dw_1,
                      int report_width) {
  rt::window::place(st_1, 87, 116, 265, 52);
  rt::window::place(em_1, 352, 96, 370, 92);
  rt::window::place(st_2, 754, 112, 265, 52);
  rt::window::place(em_2, 1038, 92, 370, 92);
  rt::window::place(dw_1, 32, 248, report_width, 1576);
  // Qt links two widgets only within one window, so both entries need their parent before this
  // call. The report control is placed but not linked.
  QWidget::setTabOrder(em_1, em_2);
}

}  // namespace reconcile

// The window controls; see window_controls.h.
#include "reconcile/window_controls.h"

#include "runtime/text/rt_functions.h"
#include "runtime/ui/window.h"

namespace reconcile {

// Supplies the starting dates and the shared layout of the date range windows; place_date_range
// only positions controls that the caller has already created.
rt::date_value first_of_month() {
  // Today is read once, so year and month belong to the same day: 2011-04-30 gives 2011-04-01.
  const rt::date_value t = rt::Today();
  return rt::date_value{t.year(), t.month(), std::chrono::day(1)};
}

rt::date_value today() { return rt::Today(); }

QPushButton* button(QWidget* parent, const char* text) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  // In a QDialog push buttons are auto-default unless this is turned off.
  b->setAutoDefault(false);
  return b;
}

QLabel* label(QWidget* parent, const char* text) { return new QLabel(QString::fromUtf8(text), parent); }

void place_date_range(QLabel* st_1, QWidget* em_1, QLabel* st_2, QWidget* em_2, QWidget* dw_1,
                      int report_width) {
  rt::window::place(st_1, 87, 116, 265, 52);
  rt::window::place(em_1, 352, 96, 370, 92);
  rt::window::place(st_2, 754, 112, 265, 52);
  rt::window::place(em_2, 1038, 92, 370, 92);
  rt::window::place(dw_1, 32, 248, report_width, 1576);
  QWidget::setTabOrder(em_1, em_2);
}

}  // namespace reconcile

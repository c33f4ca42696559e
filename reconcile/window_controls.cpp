// The window controls; see window_controls.h.
#include "reconcile/window_controls.h"

#include "runtime/text/rt_functions.h"
#include "runtime/ui/window.h"

namespace reconcile {

QDateEdit* date_mask(QWidget* parent, const rt::date_value& value) {
  auto* edit = new QDateEdit(parent);
  edit->setDisplayFormat("yyyy-MM-dd");
  edit->setDateRange(QDate(1900, 1, 1), QDate(9999, 12, 31));
  edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
  edit->setFrame(true);
  set_date(edit, value);
  return edit;
}

rt::date_value date_of(const QDateEdit* edit) {
  const QDate d = edit->date();
  return rt::date_value{std::chrono::year(d.year()), std::chrono::month(static_cast<unsigned>(d.month())),
                        std::chrono::day(static_cast<unsigned>(d.day()))};
}

void set_date(QDateEdit* edit, const rt::date_value& value) {
  edit->setDate(QDate(static_cast<int>(value.year()), static_cast<int>(static_cast<unsigned>(value.month())),
                      static_cast<int>(static_cast<unsigned>(value.day()))));
}

rt::date_value first_of_month() {
  const rt::date_value t = rt::Today();
  return rt::date_value{t.year(), t.month(), std::chrono::day(1)};
}

rt::date_value today() { return rt::Today(); }

QPushButton* button(QWidget* parent, const char* text) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setAutoDefault(false);
  return b;
}

QLabel* label(QWidget* parent, const char* text) { return new QLabel(QString::fromUtf8(text), parent); }

void place_date_range(QLabel* st_1, QDateEdit* em_1, QLabel* st_2, QDateEdit* em_2, QWidget* dw_1,
                      int report_width) {
  rt::window::place(st_1, 87, 116, 265, 52);
  rt::window::place(em_1, 352, 96, 370, 92);
  rt::window::place(st_2, 754, 112, 265, 52);
  rt::window::place(em_2, 1038, 92, 370, 92);
  rt::window::place(dw_1, 32, 248, report_width, 1576);
  QWidget::setTabOrder(em_1, em_2);
}

}  // namespace reconcile

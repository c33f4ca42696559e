// Controls of the reconciliation and report windows: date edits shown as "yyyy-mm-dd"
// that can only hold a valid date (with their value as the runtime's date), and buttons.
#pragma once

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

#include "runtime/report/report_value.h"

namespace reconcile {

// A date edit holding `value`, drawn with a lowered border.
QDateEdit* date_mask(QWidget* parent, const rt::date_value& value);

rt::date_value date_of(const QDateEdit* edit);
void set_date(QDateEdit* edit, const rt::date_value& value);

// The first day of the current month and today, as the report windows start with.
rt::date_value first_of_month();
rt::date_value today();

// A button that Enter elsewhere in the window does not press.
QPushButton* button(QWidget* parent, const char* text);
QLabel* label(QWidget* parent, const char* text);

// The date range of the report and chart sheets: the labels and entries of the start and
// end dates and the report control below them, placed as those sheets have them (the
// report control `report_width` wide), the entries first in tab order.
void place_date_range(QLabel* st_1, QDateEdit* em_1, QLabel* st_2, QDateEdit* em_2, QWidget* dw_1,
                      int report_width);

}  // namespace reconcile

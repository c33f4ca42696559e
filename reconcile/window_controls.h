// Controls of the reconciliation and report windows: buttons, labels, the start dates they
// open with and the placing of the date range.
#pragma once

#include <QLabel>
#include <QPushButton>

#include "runtime/report/report_value.h"

namespace reconcile {

// The first day of the current month and today, as the report windows start with.
rt::date_value first_of_month();
rt::date_value today();

// A button that Enter elsewhere in the window does not press.
QPushButton* button(QWidget* parent, const char* text);
QLabel* label(QWidget* parent, const char* text);

// The date range of the report and chart sheets: the labels and entries of the start and
// end dates and the report control below them, placed as those sheets have them (the
// report control `report_width` wide), the entries first in tab order.
void place_date_range(QLabel* st_1, QWidget* em_1, QLabel* st_2, QWidget* em_2, QWidget* dw_1,
                      int report_width);

}  // namespace reconcile

// Controls of the reconciliation and report windows: date edits shown as "yyyy-mm-dd"
// that can only hold a valid date (with their value as the runtime's date), and buttons.
#pragma once

#include <QDateEdit>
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

}  // namespace reconcile

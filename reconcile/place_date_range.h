// The date range of the report and chart sheets: the labels and entries of the start and
// end dates and the report control below them, placed as those sheets have them.
#pragma once

#include <QLabel>

namespace reconcile {

// Places the range and the report control (`report_width` wide), the entries first in tab
// order.
void place_date_range(QLabel* st_1, QWidget* em_1, QLabel* st_2, QWidget* em_2, QWidget* dw_1,
                      int report_width);

}  // namespace reconcile

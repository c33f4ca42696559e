// The order check of a date range that the range dialog and the trend chart make before
// they go on: a start after the end is refused, with "开始日期应小于或等于结束日期", and the
// focus goes to the start date the message names, its date selected.
#pragma once

#include "runtime/report/report_value.h"

class QWidget;

namespace sheetkit {

// True when `ks` is not after `js`; otherwise says why, puts the focus in `start_field`
// (the entry of `ks`) and answers false.
bool date_range_in_order(const rt::date_value& ks, const rt::date_value& js, QWidget* start_field);

}  // namespace sheetkit

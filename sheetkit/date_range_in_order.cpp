// The date range order check; see date_range_in_order.h.
#include "sheetkit/date_range_in_order.h"

#include "runtime/ui/message_box.h"

namespace sheetkit {

bool date_range_in_order(const rt::date_value& ks, const rt::date_value& js) {
  if (ks <= js) return true;
  rt::MessageBox("提示", "开始日期应小于或等于结束日期");
  return false;
}

}  // namespace sheetkit

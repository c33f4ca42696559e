// The date range order check; see date_range_in_order.h.
#include "sheetkit/date_range_in_order.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include "runtime/ui/message_box.h"

namespace sheetkit {

bool date_range_in_order(const rt::date_value& ks, const rt::date_value& js, QWidget* start_field) {
  if (ks <= js) return true;
  const QPointer<QWidget> field(start_field);
  rt::MessageBox("提示", "开始日期应小于或等于结束日期");
  if (!field) return false;
  // Its date selected, so that a date typed whole replaces it.
  field->setFocus(Qt::OtherFocusReason);
  if (auto* line = qobject_cast<QLineEdit*>(field.data())) line->selectAll();
  return false;
}

}  // namespace sheetkit

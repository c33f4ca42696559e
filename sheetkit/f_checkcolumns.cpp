// The required-column check; see f_checkcolumns.h.
#include "sheetkit/f_checkcolumns.h"

#include <QPointer>
#include <cstdint>
#include <optional>
#include <string>

#include "runtime/report/report_control.h"
#include "runtime/text/rt_functions.h"
#include "runtime/ui/message_box.h"
#include "runtime/ui/report_view.h"

namespace {

// The column's type without its length or scale, as the check names it ("char(50)" ->
// "char"); a type without "(" stays as the engine gives it.
std::string base_type(const std::string& coltype) {
  const auto open = coltype.find('(');
  if (open == std::string::npos) return coltype;
  return rt::Lower(rt::Trim(coltype.substr(0, open))).value_or("");
}

// Whether the cell counts as empty: a null value, or a text of blanks only. A number, date
// or time that is not null always gives some text, so only null is empty for those.
bool cell_empty(const rt::report_control& dw, std::int32_t row, const std::string& name,
                const std::string& type) {
  if (type == "decimal") return !dw.GetItemDecimal(row, name).has_value();
  if (type == "int" || type == "long" || type == "number" || type == "real" || type == "ulong") {
    return !dw.GetItemNumber(row, name).has_value();
  }
  if (type == "date") return !dw.GetItemDate(row, name).has_value();
  if (type == "datetime") return !dw.GetItemDateTime(row, name).has_value();
  if (type == "time" || type == "timestamp") return !dw.GetItemTime(row, name).has_value();
  // char, and any type without a rule of its own: the item's text.
  const std::optional<std::string> text = rt::Trim(dw.GetItemString(row, name));
  return !text || text->empty();
}

}  // namespace

bool f_checkcolumns(rt::report_control& in_dw) {
  if (in_dw.RowCount() == 0) return true;
  const std::int32_t columns = rt::Long(in_dw.Describe("Object.Report.Column.Count")).value_or(0);
  for (std::int32_t i = 1; i <= columns; ++i) {
    const std::string name = in_dw.Describe("#" + std::to_string(i) + ".Name");
    const std::string tag = rt::Lower(in_dw.Describe(name + ".Tag")).value_or("");
    if (tag.find('y') == std::string::npos) continue;
    const std::string type = base_type(in_dw.Describe(name + ".Coltype"));
    for (std::int32_t r = 1; r <= in_dw.RowCount(); ++r) {
      if (!cell_empty(in_dw, r, name, type)) continue;
      const std::string header = in_dw.Describe(name + "_t.text");
      // A control shown in a view (the windows' controls are their views).
      const QPointer<rt::report_view> view(dynamic_cast<rt::report_view*>(&in_dw));
      rt::MessageBox("提示", "第" + std::to_string(r) + "行,   项目“" + header + "”  \r\n\r\n" +
                                 "没有输入数据,不能保存!");
      // The focus goes to the field the message names, for the person to fill it.
      if (view) {
        view->ScrollToRow(r);
        view->SetRow(r);
        view->SetColumn(name);
        view->SetFocus();
      }
      return false;
    }
  }
  return true;
}

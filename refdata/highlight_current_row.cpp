// The highlight that follows the current row; see highlight_current_row.h.
#include "refdata/highlight_current_row.h"

#include <cstdint>

#include "runtime/report/report_control.h"

namespace refdata {

void highlight_current_row(rt::report_control& dw) {
  dw.SelectRow(0, false);
  if (const std::int32_t row = dw.GetRow(); row > 0) dw.SelectRow(row, true);
}

void follow_current_row(rt::report_control& dw) {
  dw.on_rowfocuschanged = [&dw](std::int32_t) { highlight_current_row(dw); };
}

}  // namespace refdata

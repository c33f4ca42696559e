// What looks selected is what 删除 removes: the grid's one highlighted row is its current
// row, whether that row was clicked, reached with the arrow keys or set by SetRow.
#pragma once

namespace rt {
class report_control;
}

namespace refdata {

// Highlights the current row alone (none when the grid has no row).
void highlight_current_row(rt::report_control& dw);
// From now on the highlight follows every change of the current row.
void follow_current_row(rt::report_control& dw);

}  // namespace refdata

// The edit lock of a grid: every column of the definition, shown or not, locked against
// typing or made editable, whatever the definition had set.
#pragma once

namespace rt {
class report_control;
}

namespace sheetkit {
// The values of `lb` the windows pass.
inline constexpr int kLocked = 1;
inline constexpr int kEditable = 0;
}  // namespace sheetkit

// lb = kLocked locks every column; any other value unlocks every column.
void uf_set_protect(rt::report_control& in_dw, int lb);

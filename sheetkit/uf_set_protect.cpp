// The edit lock of a grid; see uf_set_protect.h.
#include "sheetkit/uf_set_protect.h"

#include <cstdint>
#include <string>

#include "runtime/report/report_control.h"
#include "runtime/text/rt_functions.h"

// Reads the column count by Describe, then sets protect on each column by Modify. Columns are
// numbered from 1, and a count that does not parse becomes 0, changing nothing.
void uf_set_protect(rt::report_control& in_dw, int lb) {
  const std::int32_t columns = rt::Long(in_dw.Describe("Object.Report.Column.Count")).value_or(0);
  const char* value = lb == sheetkit::kLocked ? ".protect=1" : ".protect=0";
  for (std::int32_t i = 1; i <= columns; ++i) {
    const std::string name = in_dw.Describe("#" + std::to_string(i) + ".Name");
    in_dw.Modify(name + value);
  }
}

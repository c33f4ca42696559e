// The result codes of the given interfaces, named once for every layer: the writer, the
// export, the report control, the transaction object and the windows. The numbers are the
// interfaces' own and never change; callers compare against these names, not the numbers.
#pragma once

#include <cstdint>

namespace rt {

// Functions that return an integer status: the writer, the export, the report control.
namespace result {
inline constexpr int done = 1;            // succeeded
inline constexpr int failed = -1;         // refused or failed
inline constexpr int outside_sheet = -2;  // the worksheet: a cell outside the sheet's limits
}  // namespace result

// SQLCode of the transaction object, and what commit() and rollback() return.
namespace sqlcode {
inline constexpr std::int32_t ok = 0;
inline constexpr std::int32_t not_found = 100;  // no row, or an UPDATE/DELETE that touched none
inline constexpr std::int32_t error = -1;
}  // namespace sqlcode

// What an itemchanged handler answers for a typed value.
namespace itemchanged {
inline constexpr int accept = 0;          // store the value
inline constexpr int reject = 1;          // refuse it; the field keeps the focus
inline constexpr int reject_move_on = 2;  // refuse it, drop the text, let the focus go
}  // namespace itemchanged

}  // namespace rt

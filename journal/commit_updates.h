// The one way the editing windows write their report controls: every control's pending
// changes in one transaction, committed only when every update succeeded, and the pending
// states cleared only after the COMMIT. Anything else rolls back and leaves every row, value
// and pending state as it was, so the next save writes them all again.
#pragma once

#include <initializer_list>

namespace rt {
class report_control;
}

namespace journal {

// True when every update and the COMMIT succeeded. The updates take the typed text first
// (accept) unless `accept` is false.
bool commit_updates(std::initializer_list<rt::report_control*> controls, bool accept = true);

}  // namespace journal

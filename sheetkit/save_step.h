// The one save rule: every window writes to the database through save(). A step begins its
// own transaction of sqlca, writes every report control it names (their pending rows, values
// and deletions), then its embedded SQL, and COMMITs. Anything refused (an update, a
// statement, the COMMIT itself) rolls back, and then nothing pending is lost: the controls'
// pending states are cleared only after the COMMIT, so the next save writes every row again,
// once. A failed save says so in two boxes under "提示": the database's reason (when it
// gives one), then the window's own failure text.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/sql/transaction.h"

namespace rt {
class report_control;
}

namespace sheetkit {

// One embedded statement with its bound values; it must give SQLCode ok and write a row.
struct statement {
  std::string sql;
  std::vector<rt::sql_value> args = {};
};

struct save_step {
  std::vector<rt::report_control*> controls = {};  // written in this order
  std::vector<statement> embedded_sql = {};        // run after the controls, in this order
  // Before anything is written; false fails the save (after its own message, if any).
  std::function<bool()> prepare = {};
  // After the COMMIT (written) or the ROLLBACK (not), before the pending states are
  // cleared: cells set here on success do not count as changes.
  std::function<void(bool written)> finish = {};
};

// True when the step was written and committed; otherwise rolled back, after the reason and
// `failure_text` were shown.
bool save(const save_step& step, const char* failure_text);

}  // namespace sheetkit

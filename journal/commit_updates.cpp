// Writing the report controls in one transaction; see commit_updates.h.
#include "journal/commit_updates.h"

#include "runtime/report/report_control.h"
#include "runtime/sql/transaction.h"

namespace journal {

bool commit_updates(std::initializer_list<rt::report_control*> controls, bool accept) {
  bool ok = true;
  for (rt::report_control* control : controls) {
    // After one refusal the later controls are skipped, since nothing will be committed.
    if (ok && control->Update(accept, false) != 1) ok = false;
  }
  // ok is tested first, so a refused update goes straight to the rollback without a COMMIT being
  // tried.
  if (!ok || rt::sqlca.commit() != 0) {
    rt::sqlca.rollback();
    return false;
  }
  for (rt::report_control* control : controls) control->ResetUpdate();
  return true;
}

}  // namespace journal

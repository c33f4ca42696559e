// The one save rule; see save_step.h.
#include "sheetkit/save_step.h"

#include "runtime/message/wait_sign.h"
#include "runtime/report/report_control.h"
#include "runtime/result_codes.h"
#include "runtime/ui/message_box.h"

namespace sheetkit {
namespace {

// Writes the step and COMMITs; on a refusal leaves its reason (possibly empty) in `reason`.
bool write_and_commit(const save_step& step, std::string& reason) {
  if (step.prepare && !step.prepare()) return false;
  // The save's own transaction, open in the database before its first write.
  if (rt::sqlca.begin() != rt::sqlcode::ok) {
    reason = rt::failure_reason(rt::sqlca);
    return false;
  }
  for (rt::report_control* control : step.controls) {
    if (control->Update(false, false) == rt::result::done) continue;
    reason = control->last_error();
    return false;
  }
  // Each statement writes a row, or the save is not written: an UPDATE whose row another
  // program removed, or any statement a trigger ignores, fails it (without a reason of the
  // database's own).
  for (const statement& s : step.embedded_sql) {
    const int rc = rt::sqlca.execute(s.sql, s.args);
    if (rc == rt::sqlcode::ok && rt::sqlca.SQLNRows > 0) continue;
    if (rc == rt::sqlcode::error) reason = rt::failure_reason(rt::sqlca);
    return false;
  }
  if (rt::sqlca.commit() == rt::sqlcode::ok) return true;
  reason = rt::failure_reason(rt::sqlca);
  return false;
}

}  // namespace

bool save(const save_step& step, const char* failure_text) {
  std::string reason;
  bool written = false;
  {
    const rt::wait_scope writing;
    written = write_and_commit(step, reason);
    if (!written) rt::sqlca.rollback();
    if (step.finish) step.finish(written);
    if (written) {
      for (rt::report_control* control : step.controls) control->ResetUpdate();
    }
  }
  if (written) return true;
  if (!reason.empty()) rt::MessageBox("提示", reason);
  rt::MessageBox("提示", failure_text);
  return false;
}

}  // namespace sheetkit

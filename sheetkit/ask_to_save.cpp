// The steps before a write; see ask_to_save.h.
#include "sheetkit/ask_to_save.h"

#include "runtime/result_codes.h"
#include "runtime/ui/report_view.h"
#include "sheetkit/confirmed.h"

namespace sheetkit {
namespace {

bool typed_text_taken(rt::report_view& dw) {
  return dw.end_edit(true) && dw.AcceptText() == rt::result::done;
}

}  // namespace

bool ask_to_save(std::initializer_list<rt::report_view*> controls, const char* question,
                 const std::function<bool()>& check) {
  for (rt::report_view* dw : controls) {
    if (!typed_text_taken(*dw)) return false;
  }
  // The check runs only after every control has accepted its text, so it sees the values just
  // typed. An empty function counts as passed, and a failed check skips the question.
  if (check && !check()) return false;
  return confirmed(question);
}

}  // namespace sheetkit

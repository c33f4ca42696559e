// Scripted answers for the dialog host; see scripted_dialogs.h.
#include "runtime/ui/scripted_dialogs.h"

#include "runtime/message/wait_sign.h"
#include "runtime/ui/window.h"

namespace rt {

// Becomes the dialog host on construction and puts the previous one back on destruction, so nested
// instances must end in reverse order of their making.
scripted_dialogs::scripted_dialogs() : previous_(set_dialog_host(this)) {}

scripted_dialogs::~scripted_dialogs() { set_dialog_host(previous_); }

int scripted_dialogs::message_box(const message_request& request) {
  boxes.push_back(request);
  // Runs before the queue is looked at, so the callback can still push the answer to this very
  // box.
  if (while_box_shown) while_box_shown(request);
  if (box_answers.empty()) return request.default_button;
  const int answer = box_answers.front();
  box_answers.pop_front();
  return answer;
}

save_answer scripted_dialogs::file_save_name(const save_request& request) {
  save_requests.push_back(request);
  save_waiting.push_back(wait_sign_shown());
  if (save_answers.empty()) return {0, {}, {}};
  save_answer answer = save_answers.front();
  save_answers.pop_front();
  return answer;
}

void scripted_dialogs::run_response(window& w) {
  ++responses_run;
  if (response_handlers.empty()) return;
  // Taken off the queue before it runs, so a handler that opens another response window gets the
  // next handler, not itself again.
  auto handler = std::move(response_handlers.front());
  response_handlers.pop_front();
  handler(w);
}

std::vector<std::string> scripted_dialogs::texts() const {
  std::vector<std::string> out;
  for (const auto& b : boxes) out.push_back(b.text);
  return out;
}

}  // namespace rt

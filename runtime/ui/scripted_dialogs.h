// A dialog host for tests: records every message box, answers boxes, save dialogs
// and response windows from queues, and restores the previous host when it goes.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "runtime/ui/dialog_host.h"

namespace rt {

class scripted_dialogs : public dialog_host {
 public:
  scripted_dialogs();
  ~scripted_dialogs() override;
  scripted_dialogs(const scripted_dialogs&) = delete;
  scripted_dialogs& operator=(const scripted_dialogs&) = delete;

  int message_box(const message_request& request) override;
  save_answer file_save_name(const save_request& request) override;
  void run_response(window& w) override;

  // Queued button numbers for message boxes; with none left a box takes its default.
  std::deque<int> box_answers;
  // Queued save dialog answers; with none left the dialog is cancelled (result 0).
  std::deque<save_answer> save_answers;
  // Queued handlers for response windows; a window still open afterwards is closed.
  std::deque<std::function<void(window&)>> response_handlers;

  // Runs while each box is up, as the box's own event loop would run (for example the
  // deletion of a window closed just before); none: the box answers at once.
  std::function<void(const message_request&)> while_box_shown;

  std::vector<message_request> boxes;
  std::vector<save_request> save_requests;
  // Whether the wait sign showed (rt::wait_sign_shown) as each save dialog ran.
  std::vector<bool> save_waiting;
  int responses_run = 0;

  // The texts of the boxes shown, in order.
  std::vector<std::string> texts() const;

 private:
  dialog_host* previous_;
};

}  // namespace rt

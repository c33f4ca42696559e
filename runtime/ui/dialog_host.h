// The seam through which windows show message boxes, pick a file to save and run
// response windows. The Qt host is the default; tests install a scripted host that
// answers every dialog and records what was shown.
#pragma once

#include <string>
#include <string_view>

#include "runtime/message/message_sink.h"

namespace rt {

class window;

// Button sets of a message box; the result of a box is the 1-based number of the
// button pressed in this order (Yes = 1, No = 2 for yes_no).
enum class buttons { ok, ok_cancel, yes_no, yes_no_cancel, retry_cancel, abort_retry_ignore };

struct message_request {
  std::string title;
  std::string text;
  icon kind = icon::information;
  buttons set = buttons::ok;
  int default_button = 1;
};

// GetFileSaveName's arguments; `filter` is "description,pattern[,description,pattern...]".
struct save_request {
  std::string title;
  std::string path;
  std::string file;
  std::string extension;
  std::string filter;
  std::string folder;
  int flags = 0;
};

// result 1 chosen (path full path, file bare name), 0 cancelled, -1 error.
struct save_answer {
  int result = 0;
  std::string path;
  std::string file;
};

class dialog_host {
 public:
  virtual ~dialog_host() = default;
  // Shows a box and returns the number of the pressed button.
  virtual int message_box(const message_request& request) = 0;
  virtual save_answer file_save_name(const save_request& request) = 0;
  // Runs an open response window modally; returns once it has closed.
  virtual void run_response(window& w) = 0;
};

// The host in use (the Qt host unless another is installed).
dialog_host& dialogs();
// Installs a host (nullptr: back to the Qt host) and returns the one it replaces.
dialog_host* set_dialog_host(dialog_host* host);

}  // namespace rt

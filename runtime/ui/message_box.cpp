// MessageBox forwards to the installed dialog host.
#include "runtime/ui/message_box.h"

#include <string>

namespace rt {

// Both forms end in the current dialog host, looked up at each call, so a host installed later
// also serves the sink.
int MessageBox(std::string_view title, std::string_view text) {
  return MessageBox(title, text, icon::information, buttons::ok, 1);
}

int MessageBox(std::string_view title, std::string_view text, icon kind, buttons set,
               int default_button) {
  return dialogs().message_box({std::string(title), std::string(text), kind, set, default_button});
}

void install_message_sink() {
  // The sink drops the button number, since its boxes offer only OK.
  set_message_sink([](std::string_view title, std::string_view text, icon kind) {
    MessageBox(title, text, kind, buttons::ok, 1);
  });
}

}  // namespace rt

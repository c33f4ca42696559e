// The runtime's MessageBox in its two forms, and the message sink that routes the
// library layers' boxes to the same dialog host.
#pragma once

#include <string_view>

#include "runtime/ui/dialog_host.h"

namespace rt {

// Plain form: one OK button, information icon; returns 1.
int MessageBox(std::string_view title, std::string_view text);
// Full form: returns the number of the pressed button (Yes 1, No 2).
int MessageBox(std::string_view title, std::string_view text, icon kind, buttons set,
               int default_button);

// Installs, for rt::show_message, a sink that shows its boxes through dialogs().
void install_message_sink();

}  // namespace rt

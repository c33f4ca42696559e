// Holds the installed message sink; see message_sink.h.
#include "runtime/message/message_sink.h"

#include <utility>

namespace rt {
namespace {
// A function-local static is built on first use, so a sink can be installed even during static
// initialisation.
message_sink_fn& current_sink() {
  static message_sink_fn sink;
  return sink;
}
}  // namespace

message_sink_fn set_message_sink(message_sink_fn sink) {
  return std::exchange(current_sink(), std::move(sink));
}

void show_message(std::string_view title, std::string_view text, icon kind) {
  // Calling an empty std::function would throw, hence the test.
  if (current_sink()) current_sink()(title, text, kind);
}

void show_error(std::string_view text, icon kind) { show_message("Error", text, kind); }

message_recorder::message_recorder()
    : previous_(set_message_sink([this](std::string_view title, std::string_view text, icon kind) {
        // The views are copied because they may not outlive the call.
        messages_.push_back({std::string(title), std::string(text), kind});
      })) {}

// Nested recorders must end in reverse order.
message_recorder::~message_recorder() { set_message_sink(std::move(previous_)); }

}  // namespace rt

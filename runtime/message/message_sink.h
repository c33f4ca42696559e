// The one place where library layers (workbook writer, export) show a message box.
// The application installs the Qt box; tests install a message_recorder and assert
// the exact title, text and icon. Texts are UTF-8.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// The runtime's icon kinds; a box given no icon shows Information.
enum class icon { information, stopsign, exclamation, question, none };

using message_sink_fn = std::function<void(std::string_view title, std::string_view text, icon)>;

// Installs a sink and returns the one it replaces (an empty function: messages are dropped).
message_sink_fn set_message_sink(message_sink_fn sink);

// Shows one box with an OK button through the installed sink.
void show_message(std::string_view title, std::string_view text, icon kind = icon::information);

// Shows a box titled "Error", the one title every refusal and failure of the writer and the
// export carries (a Stop sign unless the given interface asks for another icon).
void show_error(std::string_view text, icon kind = icon::stopsign);

struct message {
  std::string title;
  std::string text;
  icon kind;
  bool operator==(const message&) const = default;
};

// Records every message while alive and restores the previous sink afterwards.
class message_recorder {
 public:
  message_recorder();
  ~message_recorder();
  message_recorder(const message_recorder&) = delete;
  message_recorder& operator=(const message_recorder&) = delete;

  const std::vector<message>& messages() const { return messages_; }
  void clear() { messages_.clear(); }

 private:
  std::vector<message> messages_;
  message_sink_fn previous_;
};

}  // namespace rt

// Colour numbers of report definitions to screen colours: red + 256 green + 65536 blue,
// and the system colours 33554432 (window text), 67108864 (button face), 1073741824
// (window background); a number with the transparent bit (536870912) set draws nothing.
#pragma once

#include <QColor>
#include <optional>
#include <string_view>

namespace rt {

class report_colors {
 public:
  // The colour of a number, null for transparent or a text that is no number.
  static std::optional<QColor> color(std::string_view number);
};

}  // namespace rt

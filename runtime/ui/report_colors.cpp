// Colour number mapping; see report_colors.h.
#include "runtime/ui/report_colors.h"

#include <QApplication>
#include <QPalette>
#include <charconv>
#include <cstdint>

namespace rt {

// Parses the whole text as one number, then sorts it by exact system colours, transparent bit,
// other large numbers and plain colours, in that order. System colours come from the application's
// palette at each call.
std::optional<QColor> report_colors::color(std::string_view number) {
  while (!number.empty() && (number.front() == ' ' || number.front() == '"'))
    number.remove_prefix(1);
  while (!number.empty() && (number.back() == ' ' || number.back() == '"')) number.remove_suffix(1);
  std::int64_t n = 0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
  if (ec != std::errc() || end != number.data() + number.size() || n < 0) return std::nullopt;
  const QPalette palette = QApplication::palette();
  switch (n) {
    case 33554432:
      return palette.color(QPalette::WindowText);
    case 67108864:
      return palette.color(QPalette::Button);
    case 1073741824:
      return palette.color(QPalette::Base);
    default:
      break;
  }
  // Tested before the size check, which 536870912 would also pass and so be painted as window
  // colour.
  if (n & 0x20000000) return std::nullopt;                   // transparent
  if (n > 0xFFFFFF) return palette.color(QPalette::Window);  // other system colours
  // Red sits in the lowest byte: 16711680 is 0xFF0000 and gives (0, 0, 255), blue.
  return QColor(static_cast<int>(n & 0xFF), static_cast<int>((n >> 8) & 0xFF),
                static_cast<int>((n >> 16) & 0xFF));
}

}  // namespace rt

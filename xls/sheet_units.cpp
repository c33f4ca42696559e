// Unit conversions shared by the worksheets of both file versions.
#include "xls/sheet_units.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace xls::sheet_units {
namespace {

// A non-negative value as an exact decimal with 12 fraction digits: value = units / 1e12.
// Taken from the value's 15-significant-digit text, as a decimal conversion of a double
// would see it.
constexpr std::int64_t kScale = 1'000'000'000'000;

std::int64_t to_decimal(double value) {
  // The text of %.15g, whatever the process locale; it may use an exponent for tiny values,
  // which are far below a twip or unit.
  char text[64];
  *std::to_chars(text, text + sizeof text - 1, value, std::chars_format::general, 15).ptr = '\0';
  const char* p = text;
  std::int64_t whole = 0;
  while (*p >= '0' && *p <= '9') whole = whole * 10 + (*p++ - '0');
  std::int64_t fraction = 0;
  std::int64_t digit_scale = kScale;
  if (*p == '.') {
    ++p;
    while (*p >= '0' && *p <= '9' && digit_scale > 1) {
      digit_scale /= 10;
      fraction += (*p++ - '0') * digit_scale;
    }
  }
  if (*p == 'e' || *p == 'E') return 0;
  return whole * kScale + fraction;
}

double clamp(double value, double high) {
  if (!(value > 0.0)) return 0.0;  // negatives and NaN
  return value > high ? high : value;
}

}  // namespace

std::uint16_t of_get_xls_height(double ad_value) {
  const std::int64_t d = to_decimal(clamp(ad_value, kMaxRowPoints));
  const std::int64_t whole = d / kScale;
  const std::int64_t quarters = (d % kScale * 4 + kScale / 2) / kScale;  // halves up
  // (T + q / 4) x 20 = (4T + q) x 5, exact.
  return static_cast<std::uint16_t>((whole * 4 + quarters) * 5);
}

std::uint16_t stored_height_twips(double ad_points) {
  const double twips = std::trunc(clamp(ad_points, kMaxRowPoints) * 20.0);
  return static_cast<std::uint16_t>(twips > kMaxRowTwips ? kMaxRowTwips : twips);
}

std::uint16_t of_get_xls_width(double ad_value) {
  const std::int64_t d = to_decimal(clamp(ad_value, kMaxColumnChars));
  if (d < kScale) {
    // (f x 256) x 1.8 = f x 460.8 = f x 4608 / 10
    return static_cast<std::uint16_t>(d * 4608 / 10 / kScale);
  }
  // n + 0.72 + f = width + 0.72
  const std::int64_t plus = d + kScale * 72 / 100;
  return static_cast<std::uint16_t>(plus * 256 / kScale);
}

std::uint16_t column_pixels(std::optional<double> ad_width) {
  if (!ad_width) return 64;
  const double width = clamp(*ad_width, kMaxColumnChars);
  if (width == 0.0) return 0;
  return static_cast<std::uint16_t>(std::trunc(width * 7.0 + 5.0));
}

std::uint16_t row_pixels(std::optional<double> ad_height) {
  if (!ad_height) return 17;
  return static_cast<std::uint16_t>(std::trunc(clamp(*ad_height, kMaxRowPoints) * 4.0 / 3.0));
}

}  // namespace xls::sheet_units

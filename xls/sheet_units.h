// Unit conversions a worksheet needs in both file versions: row heights in points to
// twips, column widths in characters to 1/256 character, and both to the pixel sizes
// that place pictures. The record units are computed in exact decimal arithmetic on the
// shortest decimal text of the given double, so 2.03 characters gives 704 units.
#pragma once

#include <cstdint>
#include <optional>

namespace xls::sheet_units {

// Largest height a row record can carry: 409.5 points.
inline constexpr std::uint16_t kMaxRowTwips = 8190;
inline constexpr double kMaxRowPoints = 409.5;
// Largest column width: 255 characters.
inline constexpr double kMaxColumnChars = 255.0;

// Points to twips at quarter-point resolution (halves away from zero); negative heights
// give 0, heights above 409.5 points give 8190.
std::uint16_t of_get_xls_height(double ad_value);

// A stored height reused for a later ROW record: points times 20, truncated, clamped
// like of_get_xls_height (so a stored 12.1 gives 242 where a fresh 12.1 gives 240).
std::uint16_t stored_height_twips(double ad_points);

// Characters to 1/256 character: below one character (f x 256) x 1.8, otherwise
// (width + 0.72) x 256, truncated. Negative widths give 0, widths above 255 count as 255.
std::uint16_t of_get_xls_width(double ad_value);

// Pixel width of a column: 64 without a stored width, else trunc(width x 7 + 5) with the
// width clamped to 0..255 (0 pixels for a width of exactly 0).
std::uint16_t column_pixels(std::optional<double> ad_width);

// Pixel height of a row: 17 without a stored height, else trunc(height x 4 / 3) with the
// height clamped to 0..409.5.
std::uint16_t row_pixels(std::optional<double> ad_height);

}  // namespace xls::sheet_units

// Height, width and pixel conversions of the worksheet.
#include "xls/sheet_units.h"

#include <gtest/gtest.h>

#include <vector>

namespace u = xls::sheet_units;

namespace {

struct conversion {
  double value;
  std::uint16_t expected;
};

// Heights go to the nearest quarter point, halves up, and then count 20 twips a point: 12.1 drops
// to 12 and gives 240, 12.125 rises to 12.25 and gives 245.
TEST(sheet_units, HeightToTwips) {
  const std::vector<conversion> cases = {
      {15, 300},
      {12.75, 255},
      {12.1, 240},
      {12.125, 245},
      {12.2, 245},
      {12.375, 250},
      {409.5, 8190},
      {0.1, 0},
      {0, 0},
      // Clamped, never wrapped: above 409.5 points and negative heights.
      {409.75, 8190},
      {5000, 8190},
      {-3, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(u::of_get_xls_height(c.value), c.expected) << c.value;
}

// The same limits of 0 and 8190 hold, but 12.1 keeps its own 242 twips, not the 240 of the quarter
// point.
TEST(sheet_units, StoredHeightTruncatesWithoutQuarterPoints) {
  EXPECT_EQ(u::stored_height_twips(12.1), 242);
  EXPECT_EQ(u::stored_height_twips(15), 300);
  EXPECT_EQ(u::stored_height_twips(1000), 8190);
  EXPECT_EQ(u::stored_height_twips(-1), 0);
}

// From one character on the values follow 440 + 256 * (width - 1), so 10 gives 2744. Below one
// they scale by about 460, which is why 0.99 yields more than 1.
TEST(sheet_units, WidthToUnits) {
  const std::vector<conversion> cases = {
      {0, 0},
      {0.25, 115},
      {0.5, 230},
      {0.99, 456},
      {1, 440},
      {1.5, 568},
      {8.43, 2342},
      {10, 2744},
      {10.5, 2872},
      {255, 65464},
      {2.03, 704},
      {9, 2488},
      {12, 3256},
      // Clamped to 255 characters; negative widths give 0.
      {300, 65464},
      {-2, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(u::of_get_xls_width(c.value), c.expected) << c.value;
}

// A nonzero column takes 7 pixels a character plus 5: 15 gives 110, the clamp at 255 gives 1790.
// Rows take 4/3 pixel a point.
TEST(sheet_units, PixelSizes) {
  EXPECT_EQ(u::column_pixels(std::nullopt), 64);
  EXPECT_EQ(u::column_pixels(0.0), 0);
  EXPECT_EQ(u::column_pixels(15.0), 110);
  EXPECT_EQ(u::column_pixels(8.43), 64);
  EXPECT_EQ(u::column_pixels(1000.0), 1790);
  EXPECT_EQ(u::row_pixels(std::nullopt), 17);
  EXPECT_EQ(u::row_pixels(0.0), 0);
  EXPECT_EQ(u::row_pixels(15.0), 20);
  EXPECT_EQ(u::row_pixels(12.75), 17);
  EXPECT_EQ(u::row_pixels(10000.0), 546);
}

}  // namespace

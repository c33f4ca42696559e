// Row heights and column widths read a value as its 15-significant-digit decimal text, not as the
// nearest binary fraction: values just below a quarter point that print as one round up to it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "xls/sheet_units.h"

namespace u = xls::sheet_units;

namespace {

struct conversion {
  double value;
  std::uint16_t expected;
};

TEST(sheet_units_digits, HeightTakesTheFifteenDigitText) {
  const std::vector<conversion> cases = {
      {12.124999999999998, 245},  // prints as 12.125: a half quarter, rounded up
      {12.12499999999999, 245},   {0.0625000000000001, 0},  // beyond the 12 fraction digits kept
      {33.333333333333336, 665},  {1e-20, 0},  // printed with an exponent: far below a twip
      {255.99999999999997, 5120},              // prints as 256
      {7.123456789012345, 140},
  };
  for (const auto& c : cases) EXPECT_EQ(u::of_get_xls_height(c.value), c.expected) << c.value;
}

TEST(sheet_units_digits, WidthTakesTheFifteenDigitText) {
  const std::vector<conversion> cases = {
      {8.43, 2342},
      {0.4999999999999999, 230},  // prints as 0.5
      {33.333333333333336, 8717},
      {100.00000000000001, 25784},  // prints as 100
  };
  for (const auto& c : cases) EXPECT_EQ(u::of_get_xls_width(c.value), c.expected) << c.value;
}

}  // namespace

// Decimal values of the report contract convert to the nearest double.
#include "export/report_values.h"

#include <gtest/gtest.h>

namespace {

TEST(rc_decimal, ToDoubleIsTheNearestDouble) {
  struct Case {
    std::int64_t units;
    std::int32_t scale;
    double expected;
  };
  const Case cases[] = {
      {322447, 2, 3224.47},  // stepwise division gave 3224.4700000000003
      {-15, 1, -1.5},       {7, 0, 7.0}, {1, 4, 0.0001}, {123456789012, 6, 123456.789012},
  };
  for (const Case& c : cases) {
    rc_decimal d;
    d.units = c.units;
    d.scale = c.scale;
    EXPECT_EQ(d.to_double(), c.expected) << c.units << " scale " << c.scale;
  }
}

}  // namespace

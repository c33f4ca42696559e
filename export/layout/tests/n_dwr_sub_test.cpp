// Tests of the unit service: coefficients per unit system and the layout-unit ratio.
#include "export/layout/n_dwr_sub.h"

#include <gtest/gtest.h>

namespace {

// Checks, per unit system, the coefficients that turn report units into character widths and
// points, and the ratio that scales pixel distances into report units.
TEST(n_dwr_sub, CoefficientsPerUnitSystem) {
  struct Case {
    std::int16_t units;
    double x;
    double y;
    double conv_x;
  };
  // Px = 36, Py = 50, 96 dpi.
  const Case cases[] = {
      {0, 32.0, 5.1, 1.0},
      {1, 11.52, 2.55, 0.36},
      {2, 120.0, 2.55 * 1000 / 96, 3.75},
      {3, 304.8, 2.55 * 1000 / 96 * 2.54, 9.525},
      {4, 32.0, 5.1, 1.0},
      {-1, 32.0, 5.1, 1.0},
  };
  // In the table x is 32 times conv_x, for example 32 * 0.36 = 11.52 for units 1. The codes 4 and
  // -1 give the same values as 0.
  for (const auto& c : cases) {
    n_dwr_sub sub(96, 96, 36, 50);
    sub.of_set_cur_units(c.units);
    EXPECT_DOUBLE_EQ(sub.of_get_cur_coef_x(), c.x) << c.units;
    EXPECT_DOUBLE_EQ(sub.of_get_cur_coef_y(), c.y) << c.units;
    EXPECT_DOUBLE_EQ(sub.of_get_conv_x(), c.conv_x) << c.units;
  }
}

TEST(n_dwr_sub, ZeroResolutionCountsAs96) {
  n_dwr_sub zero(0, 0, 36, 36);
  n_dwr_sub normal(96, 96, 36, 36);
  for (std::int16_t u = 0; u <= 3; ++u) {
    EXPECT_DOUBLE_EQ(zero.of_get_coef_x(u), normal.of_get_coef_x(u));
    EXPECT_DOUBLE_EQ(zero.of_get_coef_y(u), normal.of_get_coef_y(u));
  }
}

TEST(n_dwr_sub, LayoutUnitsGiveCharactersAndPoints) {
  n_dwr_sub sub;
  sub.of_set_cur_units(0);
  // Column edges 9 and 393 of the journal list: 384 units are 12 characters.
  EXPECT_DOUBLE_EQ((393 - 9) / sub.of_get_cur_coef_x(), 12.0);
  EXPECT_DOUBLE_EQ((1339 - 393) / sub.of_get_cur_coef_x(), 29.5625);
  EXPECT_DOUBLE_EQ(51 / sub.of_get_cur_coef_y(), 10.0);
  // With ratio 1 the grid's 20 pixel tolerance stays 20 units.
  EXPECT_EQ(static_cast<int>(20 * sub.of_get_conv_x()), 20);
}

TEST(n_dwr_sub, TemporaryFolderEndsWithSlash) {
  n_dwr_sub sub;
  const std::string dir = sub.of_gettemppath();
  // This has to stop the test, since back() on an empty string is undefined.
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
}

}  // namespace

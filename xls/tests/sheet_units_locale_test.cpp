// Column widths and row heights come out the same under a locale that writes numbers with a
// comma, as the Qt application's process has when the environment asks for one.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "xls/sheet_units.h"

namespace {

TEST(sheet_units_locale, WidthsAndHeightsDoNotDependOnTheLocale) {
  struct Case {
    double value;
    std::uint16_t width;
    std::uint16_t height;
  } cases[] = {{10.5, 0, 0}, {12.75, 0, 0}, {8.43, 0, 0}, {0.5, 0, 0}, {255.0, 0, 0}};
  for (auto& k : cases) {
    k.width = xls::sheet_units::of_get_xls_width(k.value);
    k.height = xls::sheet_units::of_get_xls_height(k.value);
  }
  EXPECT_EQ(xls::sheet_units::of_get_xls_width(10.5), 2872);
  EXPECT_EQ(xls::sheet_units::of_get_xls_height(12.75), 255);
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale";
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  EXPECT_EQ(std::string(probe), "1,5") << "the locale writes a comma";
  for (const auto& k : cases) {
    EXPECT_EQ(xls::sheet_units::of_get_xls_width(k.value), k.width) << k.value;
    EXPECT_EQ(xls::sheet_units::of_get_xls_height(k.value), k.height) << k.value;
  }
  std::setlocale(LC_ALL, "C");
}

}  // namespace

// n_dwr_sub: coefficients computed once at creation from the screen; a unit code outside
// 0 to 3 is treated as report layout units.
#include "export/layout/n_dwr_sub.h"

#include "export/layout/platform_metrics.h"
#include "runtime/result_codes.h"

// Both constructors pass through setup, which derives the coefficients for pixels, inches and
// centimetres from the fixed layout-unit ones. of_set_cur_units then picks the current pair, and
// it has to run before the current coefficients or the conversions are read, because both start at
// 0 and of_get_conv_y divides by one of them.
n_dwr_sub::n_dwr_sub() {
  setup(platform_metrics::kDotsPerInchX, platform_metrics::kDotsPerInchY,
        platform_metrics::kPixelsPer100UnitsX, platform_metrics::kPixelsPer100UnitsY);
}

n_dwr_sub::n_dwr_sub(std::int32_t dpi_x, std::int32_t dpi_y, std::int32_t px_per_100_x,
                     std::int32_t px_per_100_y) {
  setup(dpi_x, dpi_y, px_per_100_x, px_per_100_y);
}

void n_dwr_sub::setup(std::int32_t dpi_x, std::int32_t dpi_y, std::int32_t px_x,
                      std::int32_t px_y) {
  // The resolution is a divisor below, so 0 is replaced first.
  if (dpi_x == 0) dpi_x = 96;
  if (dpi_y == 0) dpi_y = 96;
  // Each step builds on the one before, so the order matters: 22 pixels per 100 units give 32 * 22
  // / 100 = 7.04, and at 96 dots per inch 7.04 * 1000 / 96 is about 73.33, then about 186.27.
  id_x_coef_1 = id_x_coef_0 * px_x / 100.0;
  id_x_coef_2 = id_x_coef_1 * 1000.0 / dpi_x;
  id_x_coef_3 = id_x_coef_2 * 2.54;
  id_y_coef_1 = id_y_coef_0 * px_y / 100.0;
  id_y_coef_2 = id_y_coef_1 * 1000.0 / dpi_y;
  id_y_coef_3 = id_y_coef_2 * 2.54;
}

std::int16_t n_dwr_sub::of_set_cur_units(std::int16_t ai_units) {
  id_cur_x_coef = of_get_coef_x(ai_units);
  id_cur_y_coef = of_get_coef_y(ai_units);
  return rt::result::done;
}

double n_dwr_sub::of_get_coef_x(std::int16_t a_units) const {
  switch (a_units) {
    case 1:
      return id_x_coef_1;
    case 2:
      return id_x_coef_2;
    case 3:
      return id_x_coef_3;
    default:
      return id_x_coef_0;
  }
}

double n_dwr_sub::of_get_coef_y(std::int16_t a_units) const {
  switch (a_units) {
    case 1:
      return id_y_coef_1;
    case 2:
      return id_y_coef_2;
    case 3:
      return id_y_coef_3;
    default:
      return id_y_coef_0;
  }
}

double n_dwr_sub::of_get_conv_x() const { return of_get_cur_coef_x() / of_get_coef_x(0); }

// For pixels at 25 per 100 units this is 5.1 / 1.275 = 4.
double n_dwr_sub::of_get_conv_y() const { return of_get_coef_y(0) / of_get_cur_coef_y(); }

std::string n_dwr_sub::of_gettemppath() const { return platform_metrics::temp_path(); }

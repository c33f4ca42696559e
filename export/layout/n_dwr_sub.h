// n_dwr_sub: the unit service of one export. Holds, per report unit system, the report units
// per character of column width (x) and per point of row height (y).
#pragma once

#include <cstdint>
#include <string>

class n_dwr_sub {
 public:
  // Measures the screen (dots per inch, pixels per 100 layout units) and fills the tables.
  n_dwr_sub();
  // For tests: a screen with the given resolution and layout-unit pixel counts; a resolution
  // of 0 stands for 96.
  n_dwr_sub(std::int32_t dpi_x, std::int32_t dpi_y, std::int32_t px_per_100_x,
            std::int32_t px_per_100_y);

  // 1 pixels, 2 thousandths of an inch, 3 thousandths of a centimetre, other layout units.
  std::int16_t of_set_cur_units(std::int16_t ai_units);
  double of_get_coef_x(std::int16_t a_units) const;
  double of_get_coef_y(std::int16_t a_units) const;
  double of_get_cur_coef_x() const { return id_cur_x_coef; }
  double of_get_cur_coef_y() const { return id_cur_y_coef; }
  // Report units per layout unit, horizontally.
  double of_get_conv_x() const;
  // Layout units per report unit, vertically (the inverse of the x form).
  double of_get_conv_y() const;
  std::string of_gettemppath() const;

 private:
  void setup(std::int32_t dpi_x, std::int32_t dpi_y, std::int32_t px_x, std::int32_t px_y);

  double id_x_coef_0 = 32.0;
  double id_x_coef_1 = 0;
  double id_x_coef_2 = 0;
  double id_x_coef_3 = 0;
  double id_cur_x_coef = 0;
  double id_y_coef_0 = 5.1;
  double id_y_coef_1 = 0;
  double id_y_coef_2 = 0;
  double id_y_coef_3 = 0;
  double id_cur_y_coef = 0;
};

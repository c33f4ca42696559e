// The selected cell range of a sheet, written as its SELECTION record at close. Columns are
// signed 16-bit, rows unsigned; every column below 256 is stored exactly.
#pragma once

#include <cstdint>

class n_xls_selection {
 public:
  std::uint16_t ii_first_row = 0;
  std::int16_t ii_first_col = 0;
  std::uint16_t ii_last_row = 0;
  std::int16_t ii_last_col = 0;
};

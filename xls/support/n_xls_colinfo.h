// One range of columns with a width, a cell format and a hidden flag, held from the column
// setting call to the COLINFO record written at the sheet's close. Filled and read directly.
#pragma once

#include <cstdint>

class n_xls_format;

class n_xls_colinfo {
 public:
  std::uint16_t ii_firstcol = 0;
  std::uint16_t ii_lastcol = 0;  // inclusive
  double id_width = 8.43;        // character units
  // The registered copy of the caller's format, owned by the workbook's registry; null for none.
  n_xls_format* invo_format = nullptr;
  bool ib_hidden = false;
};

// One range of columns with a width, a cell format and a hidden flag, held from the column
// setting call to the COLINFO record written at the sheet's close. Filled and read directly.
#pragma once

#include <cstdint>
#include <memory>

class n_xls_format;

class n_xls_colinfo {
 public:
  std::uint16_t ii_firstcol = 0;
  std::uint16_t ii_lastcol = 0;  // inclusive
  double id_width = 8.43;        // character units
  // The copy of the caller's format taken at the call and registered with the workbook (the
  // caller's own format when there is no workbook); null for none.
  std::shared_ptr<n_xls_format> invo_format;
  bool ib_hidden = false;
};

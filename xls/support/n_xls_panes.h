// The split of a sheet's window into panes, written as its PANE record at close. Frozen
// panes hold whole column and row counts in id_x and id_y; split panes the positions given
// to the thaw operation. Whether they are frozen is the worksheet's own flag.
#pragma once

#include <cstdint>

class n_xls_panes {
 public:
  double id_x = 0;
  double id_y = 0;
  std::uint16_t ii_rowtop = 0;
  std::uint16_t ii_colleft = 0;
};

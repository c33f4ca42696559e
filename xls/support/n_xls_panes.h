// The split of a sheet's window into panes, written as its PANE record at close. Frozen
// panes hold whole column and row counts in id_x and id_y; split panes the positions given
// to the thaw operation. The first row and column shown may be null (a caller passed none):
// the PANE writer then derives them. Whether they are frozen is the worksheet's own flag.
#pragma once

#include <cstdint>
#include <optional>

class n_xls_panes {
 public:
  double id_x = 0;
  double id_y = 0;
  std::optional<std::uint16_t> ii_rowtop = 0;   // first row shown in the lower pane
  std::optional<std::uint16_t> ii_colleft = 0;  // first column shown in the right pane
};

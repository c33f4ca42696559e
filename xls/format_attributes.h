// The used-attribute flags of a cell XF and the settling of its fill and border colours:
// the same rules in both file versions, so that equal formats give equal XFs in each.
#pragma once

#include "xls/n_xls_format.h"

namespace xls {

struct format_attributes {
  bool num = false;     // a number format other than General
  bool font = false;    // a font other than the default
  bool align = false;   // alignment or wrap other than the default
  bool border = false;  // a line on any side
  bool fill = false;    // fill colours or pattern other than the default
  bool prot = false;    // protection other than locked and shown

  // Reads the flags from the format as it stands, then settles it and stores the result:
  // unchosen colours become the system colours, a side without a line loses its colour,
  // and a colour chosen without a pattern becomes a solid fill.
  static format_attributes of_settle(n_xls_format& anvo_format);
};

}  // namespace xls

// n_dwr_service_parm: the options of one export, a plain record that the driver, the
// band set and the bands only read. A new record holds the defaults of a normal export.
#pragma once

#include <optional>
#include <string>

class n_dwr_service_parm {
 public:
  bool ib_header = true;              // export the header band
  bool ib_foreground = true;          // objects of the foreground layer, with the header band
  bool ib_background = true;          // objects of the background layer, with the header band
  bool ib_detail = true;              // export the detail band
  bool ib_summary = true;             // export the summary band
  bool ib_footer = true;              // export the footer band
  bool ib_group_header = true;        // export the group header bands
  bool ib_group_trailer = true;       // export the group trailer bands
  bool ib_keep_band_height = false;   // a band's row grid keeps its top and bottom
  bool ib_enable_merge_cells = true;  // an object over several cells is one merged range
  bool ib_show_progress = true;       // run under the modal progress window
  bool ib_hide_grid = false;          // hide the sheet's grid lines on screen and in print
  // File version: "97" selects BIFF8, every other value (null included) BIFF5.
  std::optional<std::string> is_version = std::string("97");
  std::string is_sheet_name = "Sheet1";  // name of the workbook's one sheet
};

// A new options record holds the defaults of a normal export.
#include "export/n_dwr_service_parm.h"

#include <gtest/gtest.h>

TEST(n_dwr_service_parm, Defaults) {
  const n_dwr_service_parm parm;
  // Since ib_show_progress starts on, an export opens the progress window unless the caller turns
  // it off.
  for (bool option : {parm.ib_header, parm.ib_foreground, parm.ib_background, parm.ib_detail,
                      parm.ib_summary, parm.ib_footer, parm.ib_group_header, parm.ib_group_trailer,
                      parm.ib_enable_merge_cells, parm.ib_show_progress}) {
    EXPECT_TRUE(option);
  }
  EXPECT_FALSE(parm.ib_keep_band_height);
  // While this stays off, the driver sends the writer no grid-line option.
  EXPECT_FALSE(parm.ib_hide_grid);
  // The exact text matters: new_writer picks the BIFF8 writer for "97" alone, not for "97a" or an
  // empty version.
  EXPECT_EQ(parm.is_version, "97");
  EXPECT_EQ(parm.is_sheet_name, "Sheet1");
}

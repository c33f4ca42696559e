// Column, selection and pane holders start with the documented values.
#include <gtest/gtest.h>

#include "xls/support/n_xls_colinfo.h"
#include "xls/support/n_xls_panes.h"
#include "xls/support/n_xls_selection.h"

namespace {

TEST(n_xls_holders, initial_values) {
  n_xls_colinfo col;
  EXPECT_EQ(col.ii_firstcol, 0);
  EXPECT_EQ(col.ii_lastcol, 0);
  EXPECT_DOUBLE_EQ(col.id_width, 8.43);
  EXPECT_EQ(col.invo_format, nullptr);
  EXPECT_FALSE(col.ib_hidden);

  n_xls_selection sel;
  EXPECT_EQ(sel.ii_first_row + sel.ii_last_row + sel.ii_first_col + sel.ii_last_col, 0);
  // Column 255 in the record and an absent top row kept apart from 0 are checked where they
  // are written, in the sheet records' byte examples.

  n_xls_panes panes;
  EXPECT_EQ(panes.id_x, 0);
  EXPECT_EQ(panes.id_y, 0);
  EXPECT_EQ(panes.ii_rowtop, std::optional<std::uint16_t>(0));
  EXPECT_EQ(panes.ii_colleft, std::optional<std::uint16_t>(0));
}

}  // namespace

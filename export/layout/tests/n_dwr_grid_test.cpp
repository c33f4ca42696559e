// Tests of the split grid: tolerance merging, insertion against sorted order, positions,
// merge counts and interval lengths.
#include "export/layout/n_dwr_grid.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Builds grids from lists of split positions and checks the indexes, positions, merge counts and
// widths they report. Splits are numbered from 1 in the order they were added, while positions and
// column widths follow the sorted values, so several tests hold the two numberings against each
// other. The helper sets the tolerance before the first split goes in, because the tolerance
// decides whether a value becomes a new split or reuses an earlier one. It drops the returned
// indexes, so close values can leave fewer splits than were passed.
n_dwr_grid grid_of(std::vector<std::int32_t> values, std::int16_t tolerance = 20) {
  n_dwr_grid g;
  g.ii_round_ratio = tolerance;
  for (auto v : values) g.of_add_split(v);
  return g;
}

TEST(n_dwr_grid, EmptyGridAnswersMinusOne) {
  n_dwr_grid g;
  EXPECT_EQ(g.of_get_split_count(), 0);
  EXPECT_EQ(g.of_find_split(0), -1);
  EXPECT_EQ(g.of_find_min_split(), -1);
  EXPECT_EQ(g.of_find_max_split(), -1);
  EXPECT_EQ(g.of_get_col_width(1), -1);
  // The value 77 shows that a failed lookup leaves both output arguments as they were.
  std::int32_t pos = 77;
  std::int16_t merge = 77;
  EXPECT_EQ(g.of_get_pos(1, 1, pos, merge), -1);
  EXPECT_EQ(pos, 77);
  EXPECT_EQ(merge, 77);
  EXPECT_EQ(g.of_add_split(5), 1);
  EXPECT_EQ(g.of_get_pos(1, 1, pos, merge), 1);
  EXPECT_EQ(pos, 1);
}

TEST(n_dwr_grid, ToleranceIsStrict) {
  struct Case {
    std::int32_t value;
    std::int32_t index;  // index returned after a split at 100
    std::int16_t count;
  };
  // The default tolerance is 20: 81 and 119 are 19 away from 100 and reuse split 1, while 80 and
  // 120 are exactly 20 away and become split 2.
  const Case cases[] = {
      {81, 1, 1}, {119, 1, 1}, {100, 1, 1}, {80, 2, 2}, {120, 2, 2}, {-5, 2, 2},
  };
  for (const auto& c : cases) {
    n_dwr_grid g = grid_of({100});
    EXPECT_EQ(g.of_add_split(c.value), c.index) << c.value;
    EXPECT_EQ(g.of_get_split_count(), c.count) << c.value;
  }
}

TEST(n_dwr_grid, FirstSplitWithinToleranceWinsNotNearest) {
  n_dwr_grid g = grid_of({0, 30});
  EXPECT_EQ(g.of_add_split(16), 1);
  EXPECT_EQ(g.of_get_split_count(), 2);
}

TEST(n_dwr_grid, ReusedSplitDoesNotDrift) {
  n_dwr_grid g = grid_of({0});
  // 15 reuses the split at 0 without moving it. Had the split moved to 15, the next value 30 would
  // merge as well.
  EXPECT_EQ(g.of_add_split(15), 1);
  EXPECT_EQ(g.of_add_split(30), 2);
  EXPECT_EQ(g.of_get_col_width(1), 30);
}

TEST(n_dwr_grid, InsertionOrderAgainstSortedOrder) {
  n_dwr_grid g;
  EXPECT_EQ(g.of_add_split(100), 1);
  EXPECT_EQ(g.of_add_split(0), 2);
  EXPECT_EQ(g.of_add_split(50), 3);
  std::int32_t pos = 0;
  std::int16_t merge = 0;
  // Sorted, the splits 0, 50, 100 have the indexes 2, 3, 1. From index 2 to index 1 there are two
  // intervals, so merge is 2 - 1 = 1.
  ASSERT_EQ(g.of_get_pos(2, 1, pos, merge), 1);
  EXPECT_EQ(pos, 1);
  EXPECT_EQ(merge, 1);
  ASSERT_EQ(g.of_get_pos(3, 1, pos, merge), 1);
  EXPECT_EQ(pos, 2);
  EXPECT_EQ(merge, 0);
  EXPECT_EQ(g.of_get_col_width(1), 50);
  EXPECT_EQ(g.of_get_col_width(2), 50);
  EXPECT_EQ(g.of_get_col_width(3), -1);
  EXPECT_EQ(g.of_get_col_width(0), -1);
  EXPECT_EQ(g.of_get_splits_between(2, 1), 2);
  EXPECT_EQ(g.of_find_min_split(), 2);
  EXPECT_EQ(g.of_find_max_split(), 1);
}

TEST(n_dwr_grid, SameSplitAndReversedSplits) {
  n_dwr_grid g = grid_of({0, 100});
  std::int32_t pos = 9;
  std::int16_t merge = 9;
  ASSERT_EQ(g.of_get_pos(2, 2, pos, merge), 1);
  EXPECT_EQ(pos, 2);
  EXPECT_EQ(merge, -1);
  pos = 9;
  merge = 9;
  EXPECT_EQ(g.of_get_pos(2, 1, pos, merge), -1);
  EXPECT_EQ(pos, 9);
  EXPECT_EQ(merge, 9);
  EXPECT_EQ(g.of_get_pos(1, 3, pos, merge), -1);  // split 3 does not exist
  EXPECT_EQ(g.of_get_splits_between(1, 1), 0);
  EXPECT_EQ(g.of_get_splits_between(2, 1), -1);
}

TEST(n_dwr_grid, ZeroToleranceAddsEqualPositionsAfterEarlierOnes) {
  // A distance of 0 is not below a tolerance of 0, so even an equal value gets its own split.
  n_dwr_grid g = grid_of({10, -20, 10}, 0);
  EXPECT_EQ(g.of_get_split_count(), 3);
  std::int32_t pos = 0;
  std::int16_t merge = 0;
  ASSERT_EQ(g.of_get_pos(2, 3, pos, merge), 1);  // -20, 10 (first), 10 (second)
  EXPECT_EQ(pos, 1);
  EXPECT_EQ(merge, 1);
  ASSERT_EQ(g.of_get_pos(1, 3, pos, merge), 1);
  EXPECT_EQ(pos, 2);
  EXPECT_EQ(merge, 0);
  EXPECT_EQ(g.of_get_col_width(2), 0);
  EXPECT_EQ(g.of_find_min_split(), 2);
  EXPECT_EQ(g.of_find_max_split(), 1);  // earliest of the equal maxima
}

TEST(n_dwr_grid, FullGridRefusesNewSplits) {
  n_dwr_grid g;
  g.ii_round_ratio = 0;
  for (std::int32_t i = 0; i < n_dwr_grid::kMaxSplits; ++i) g.of_add_split(i);
  EXPECT_EQ(g.of_get_split_count(), 32767);
  EXPECT_EQ(g.of_add_split(-1), -1);
  EXPECT_EQ(g.of_get_split_count(), 32767);
}

TEST(n_dwr_grid, ConversionScalesTruncatesAndHoldsTheTolerance) {
  const std::pair<double, std::int16_t> cases[] = {{1.0, 20},   {0.35, 7},    {3.99, 79},
                                                   {-0.5, -10}, {1e6, 32767}, {-1e6, -32768}};
  for (const auto& [conv, expected] : cases) {
    n_dwr_grid g;
    g.of_set_conv(conv);
    EXPECT_EQ(g.ii_round_ratio, expected) << conv;
  }
}

}  // namespace

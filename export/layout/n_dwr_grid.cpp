// n_dwr_grid: split positions in insertion order plus their ascending order. A new split
// goes after every split whose position is smaller than or equal to its own.
#include "export/layout/n_dwr_grid.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "runtime/result_codes.h"

// Splits are stored once in insertion order, and a second vector lists their 1-based indexes by
// ascending position, so an index handed out stays valid when later splits sort before it.
// of_add_split fills both vectors, while the width and distance queries go through the sorted one.
// The tolerance acts only while a split is looked up or added, so of_set_conv has to run before
// the first split; a later change does not regroup what is stored.
void n_dwr_grid::of_set_conv(double ad_conv) {
  constexpr double kMin = std::numeric_limits<std::int16_t>::min();
  constexpr double kMax = std::numeric_limits<std::int16_t>::max();
  ii_round_ratio =
      static_cast<std::int16_t>(std::clamp(std::trunc(ii_round_init_ratio * ad_conv), kMin, kMax));
}

std::int32_t n_dwr_grid::of_find_split(std::int32_t al_val) const {
  for (std::int32_t i = 1; i <= il_split_count; ++i) {
    const std::int64_t diff = std::int64_t{il_splitter[i - 1]} - al_val;
    // The test is strict and takes the first match, not the nearest: with splits 0 and 30 and a
    // ratio of 20, the value 16 gives split 1. The 64-bit difference cannot overflow for positions
    // at opposite ends of the 32-bit range.
    if (std::llabs(diff) < ii_round_ratio) return i;
  }
  return -1;
}

std::int32_t n_dwr_grid::of_add_split(std::int32_t al_val) {
  const std::int32_t found = of_find_split(al_val);
  if (found > 0) return found;
  // The split count travels as a 16-bit number; a grid never grows past what it can report.
  if (il_split_count >= kMaxSplits) return -1;
  ++il_split_count;
  il_splitter.push_back(al_val);
  const std::int32_t r = il_split_count;
  // With positions 50 and 10 stored, adding 30 at a ratio of 20 makes split 3 and the order 2, 3,
  // 1.
  const auto after = std::find_if(il_splitter_ind_ord.begin(), il_splitter_ind_ord.end(),
                                  [&](std::int32_t ind) { return il_splitter[ind - 1] > al_val; });
  il_splitter_ind_ord.insert(after, r);
  assert(il_splitter.size() == static_cast<std::size_t>(il_split_count) &&
         il_splitter_ind_ord.size() == il_splitter.size() && "every split has one sorted place");
  return r;
}

void n_dwr_grid::find_sorted(std::int32_t al_start_ind, std::int32_t al_stop_ind,
                             std::int32_t& start, std::int32_t& stop) const {
  start = 0;
  stop = 0;
  for (std::int32_t k = 1; k <= il_split_count; ++k) {
    const std::int32_t ind = il_splitter_ind_ord[k - 1];
    if (ind == al_start_ind) start = k;
    if (ind == al_stop_ind) stop = k;
  }
}

std::int16_t n_dwr_grid::of_get_pos(std::int32_t al_start_ind, std::int32_t al_stop_ind,
                                    std::int32_t& al_pos, std::int16_t& ai_merge_cnt) const {
  std::int32_t start = 0;
  std::int32_t stop = 0;
  find_sorted(al_start_ind, al_stop_ind, start, stop);
  if (start < 1 || stop < 1 || start > stop) return rt::result::failed;
  al_pos = start;
  // Sorted positions 1 and 3 give 1 further interval; the same split twice gives -1 and still
  // succeeds, so callers must handle that count.
  ai_merge_cnt = static_cast<std::int16_t>(stop - start - 1);
  return rt::result::done;
}

std::int16_t n_dwr_grid::of_get_splits_between(std::int32_t al_split_ind_from,
                                               std::int32_t al_split_ind_to) const {
  std::int32_t start = 0;
  std::int32_t stop = 0;
  find_sorted(al_split_ind_from, al_split_ind_to, start, stop);
  if (start < 1 || stop < 1 || start > stop) return rt::result::failed;
  return static_cast<std::int16_t>(stop - start);
}

std::int32_t n_dwr_grid::of_get_col_width(std::int32_t al_col) const {
  // The last split starts no interval, so n splits have widths for 1 to n - 1.
  if (al_col <= 0 || al_col >= il_split_count) return -1;
  return il_splitter[il_splitter_ind_ord[al_col] - 1] -
         il_splitter[il_splitter_ind_ord[al_col - 1] - 1];
}

std::int16_t n_dwr_grid::of_get_split_count() const {
  return static_cast<std::int16_t>(il_split_count);
}

std::int32_t n_dwr_grid::of_find_min_split() const {
  std::int32_t result = -1;
  for (std::int32_t i = 1; i <= il_split_count; ++i) {
    // Testing result first keeps the -1 start value out of the subscript; on equal positions the
    // earlier index stays.
    if (result < 0 || il_splitter[i - 1] < il_splitter[result - 1]) result = i;
  }
  return result;
}

std::int32_t n_dwr_grid::of_find_max_split() const {
  std::int32_t result = -1;
  for (std::int32_t i = 1; i <= il_split_count; ++i) {
    if (result < 0 || il_splitter[i - 1] > il_splitter[result - 1]) result = i;
  }
  return result;
}

// n_dwr_grid: a split grid that turns object edges into sheet columns or band rows.
// Splits keep their insertion index for the grid's lifetime; callers hold indexes and
// turn them into sorted positions (1-based) only when they write cells.
#pragma once

#include <cstdint>
#include <vector>

class n_dwr_grid {
 public:
  // Tolerance in pixels; the owner scales it into ii_round_ratio (report units).
  std::int16_t ii_round_init_ratio = 20;
  // A position closer than this to an existing split reuses that split.
  std::int16_t ii_round_ratio = 20;

  // Sets ii_round_ratio to the pixel tolerance times ad_conv (report units per pixel),
  // truncated and held within 16 bits.
  void of_set_conv(double ad_conv);

  // The most splits a grid holds (its count is reported as a 16-bit number).
  static constexpr std::int32_t kMaxSplits = 32767;

  // Index of the split that stands for al_val: the first one within tolerance, else a new one;
  // -1 when the grid is full.
  std::int32_t of_add_split(std::int32_t al_val);
  // Index of the first split in insertion order within tolerance of al_val, else -1.
  std::int32_t of_find_split(std::int32_t al_val) const;
  // Sorted position of the start split and the number of further intervals up to the stop
  // split; -1 (outputs untouched) when a split is missing or the two are reversed.
  std::int16_t of_get_pos(std::int32_t al_start_ind, std::int32_t al_stop_ind, std::int32_t& al_pos,
                          std::int16_t& ai_merge_cnt) const;
  // Length of interval al_col (between sorted positions al_col and al_col + 1), else -1.
  std::int32_t of_get_col_width(std::int32_t al_col) const;
  std::int16_t of_get_split_count() const;
  // Sorted steps from the first split to the second, or -1.
  std::int16_t of_get_splits_between(std::int32_t al_split_ind_from,
                                     std::int32_t al_split_ind_to) const;
  std::int32_t of_find_min_split() const;
  std::int32_t of_find_max_split() const;

 private:
  // Sorted positions (1-based) of two split indexes; 0 when not found.
  void find_sorted(std::int32_t al_start_ind, std::int32_t al_stop_ind, std::int32_t& start,
                   std::int32_t& stop) const;

  std::vector<std::int32_t> il_splitter;          // positions; element i-1 is split i
  std::vector<std::int32_t> il_splitter_ind_ord;  // split indexes in ascending position order
  std::int32_t il_split_count = 0;
};

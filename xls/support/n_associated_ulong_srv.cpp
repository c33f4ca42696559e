// Ordered key set with an index: the list keeps insertion order (positions), the map finds
// a key's first and last position and the smallest key from a bound without a scan.
#include "xls/support/n_associated_ulong_srv.h"

#include "runtime/result_codes.h"

// Keeps a key list and an ordered map in step: additions append to the list and record the
// position in the map, lookups read only the map, and sorting rebuilds both. Positions start at 1,
// which leaves 0 free to mean null or not found.
std::uint32_t n_associated_ulong_srv::of_add_key(std::optional<std::uint32_t> al_val) {
  if (!al_val) return 0;
  il_keys.push_back(*al_val);
  const auto position = static_cast<std::uint32_t>(il_keys.size());
  // An existing key keeps its first position and only last moves: adding 5, 9, 5 leaves 5 at {1,
  // 3}.
  auto [it, inserted] = index_.try_emplace(*al_val, positions{position, position});
  if (!inserted) it->second.last = position;
  return position;
}

std::uint32_t n_associated_ulong_srv::of_find_key(std::optional<std::uint32_t> al_val) const {
  return of_get_key_index(al_val);
}

std::uint32_t n_associated_ulong_srv::of_get_key_index(std::optional<std::uint32_t> al_val) const {
  if (!al_val) return 0;
  auto it = index_.find(*al_val);
  return it == index_.end() ? 0 : it->second.first;
}

std::uint32_t n_associated_ulong_srv::of_get_index_min_key(
    std::optional<std::uint32_t> al_from_key) const {
  if (!al_from_key) return 0;
  auto it = index_.lower_bound(*al_from_key);
  return it == index_.end() ? 0 : it->second.last;
}

// Renumbers positions, so arrays indexed by the old ones no longer match: 5, 9, 5 becomes 5, 9 at
// 1 and 2.
int n_associated_ulong_srv::of_sort_keys() {
  std::vector<std::uint32_t> sorted;
  sorted.reserve(index_.size());
  std::map<std::uint32_t, positions> index;
  for (const auto& [key, unused] : index_) {
    sorted.push_back(key);
    const auto position = static_cast<std::uint32_t>(sorted.size());
    index.emplace_hint(index.end(), key, positions{position, position});
  }
  il_keys = std::move(sorted);
  index_ = std::move(index);
  return rt::result::done;
}

std::optional<std::uint32_t> n_associated_ulong_srv::of_get_key(std::uint32_t al_index) const {
  // Zero is refused first because al_index - 1 would wrap around.
  if (al_index == 0 || al_index > il_keys.size()) return std::nullopt;
  return il_keys[al_index - 1];
}

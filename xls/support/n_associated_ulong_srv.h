// Unsigned 32-bit keys at 1-based positions in insertion order: owners use a key's position
// as the index into arrays of their own (a sparse row or column map). Duplicates are stored
// again (owners look a key up first). An index beside the list keeps every lookup
// logarithmic, so a sheet with a setting on each of 65,536 rows costs n log n, not n^2.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class n_associated_ulong_srv {
 public:
  // Stores the key at a new last position and returns it; 0 for a null key.
  std::uint32_t of_add_key(std::optional<std::uint32_t> al_val);
  // Position of the first key equal to al_val; 0 when absent (and for null).
  std::uint32_t of_find_key(std::optional<std::uint32_t> al_val) const;
  std::uint32_t of_get_key_index(std::optional<std::uint32_t> al_val) const;
  // Position of the smallest key not below al_from_key (the last of equal smallest keys);
  // 0 when none (and for null).
  std::uint32_t of_get_index_min_key(std::optional<std::uint32_t> al_from_key) const;
  // Keys ascending, each once (duplicates collapse); 1.
  int of_sort_keys();
  std::uint32_t of_get_keys_count() const { return static_cast<std::uint32_t>(il_keys.size()); }
  // The key at a position from 1; null outside 1 .. count.
  std::optional<std::uint32_t> of_get_key(std::uint32_t al_index) const;

 private:
  struct positions {
    std::uint32_t first;
    std::uint32_t last;
  };
  std::vector<std::uint32_t> il_keys;
  std::map<std::uint32_t, positions> index_;  // key -> its first and last position
};

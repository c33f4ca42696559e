// Entry of the string-keyed hash tables: chain link, full hash, a copy of the key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class n_cst_hash_entry {
 public:
  virtual ~n_cst_hash_entry() = default;
  const std::string& key() const { return is_key; }
  void set_key(std::string_view key) { is_key = std::string(key); }

  n_cst_hash_entry* invo_next = nullptr;
  std::uint32_t il_hash = 0;
  std::string is_key;
};

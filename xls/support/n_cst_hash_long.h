// Map from code-page text to a signed 32-bit value (the format registry's key -> XF index).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "xls/support/n_cst_hash.h"
#include "xls/support/n_cst_hash_long_entry.h"

class n_cst_hash_long : public n_cst_hash {
 public:
  // The key's value; null when the key is absent.
  std::optional<std::int32_t> of_get_value(std::string_view as_key) const;
  // Sets (or overwrites) the key's value; 1, or -1 when no entry could be had.
  int of_set_value(std::string_view as_key, std::int32_t al_value);

 public:
  std::unique_ptr<n_cst_hash_entry> of_create_entry() override;
};

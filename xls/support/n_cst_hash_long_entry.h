// Entry of n_cst_hash_long: a string key with a signed 32-bit value.
#pragma once

#include <cstdint>

#include "xls/support/n_cst_hash_entry.h"

class n_cst_hash_long_entry : public n_cst_hash_entry {
 public:
  std::int32_t il_value = 0;
};

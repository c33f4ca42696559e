// Entry of n_cst_unicode_hash_long: a UTF-16LE key with an unsigned 32-bit value.
#pragma once

#include <cstdint>

#include "xls/support/n_cst_hash_blob_entry.h"

class n_cst_unicode_hash_long_entry : public n_cst_hash_blob_entry {
 public:
  std::uint32_t il_value = 0;
};

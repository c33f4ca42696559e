// Entry of the byte-string-keyed hash tables: chain link, full hash, a copy of the key.
#pragma once

#include <cstdint>

#include "runtime/text/blob.h"

class n_cst_hash_blob_entry {
 public:
  virtual ~n_cst_hash_blob_entry() = default;
  const rt::blob& key() const { return ib_key; }
  void set_key(const rt::blob& key) { ib_key = key; }

  n_cst_hash_blob_entry* invo_next = nullptr;
  std::uint32_t il_hash = 0;
  rt::blob ib_key;
};

// Map from UTF-16LE text (compared as bytes) to an unsigned 32-bit value (the shared string
// table's text -> position).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "runtime/text/utf16le.h"
#include "xls/support/n_cst_hash_blob.h"
#include "xls/support/n_cst_unicode_hash_long_entry.h"

class n_cst_unicode_hash_long : public n_cst_hash_blob {
 public:
  using n_cst_hash_blob::of_key_exists;
  bool of_key_exists(const rt::utf16le& ab_key) const { return of_key_exists(ab_key.bytes()); }

  // Sets (or overwrites) the key's value; 1, or -1 when no entry could be had.
  int of_set_value(const rt::blob& ab_key, std::uint32_t al_value);
  int of_set_value(const rt::utf16le& ab_key, std::uint32_t al_value) {
    return of_set_value(ab_key.bytes(), al_value);
  }
  // The key's value, whole; null when the key is absent.
  std::optional<std::uint32_t> of_get_value(const rt::blob& ab_key) const;
  std::optional<std::uint32_t> of_get_value(const rt::utf16le& ab_key) const {
    return of_get_value(ab_key.bytes());
  }

 public:
  std::unique_ptr<n_cst_hash_blob_entry> of_create_entry() override;
};

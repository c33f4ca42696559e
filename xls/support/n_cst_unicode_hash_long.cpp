// UTF-16LE key -> unsigned 32-bit value.
#include "xls/support/n_cst_unicode_hash_long.h"

#include "runtime/result_codes.h"

int n_cst_unicode_hash_long::of_set_value(const rt::blob& ab_key, std::uint32_t al_value) {
  n_cst_hash_blob_entry* e = ue_get_hash_entry(ab_key);
  if (e == nullptr) return rt::result::failed;
  static_cast<n_cst_unicode_hash_long_entry*>(e)->il_value = al_value;
  return rt::result::done;
}

std::optional<std::uint32_t> n_cst_unicode_hash_long::of_get_value(const rt::blob& ab_key) const {
  const n_cst_hash_blob_entry* e = of_find_hash_entry(ab_key);
  if (e == nullptr) return std::nullopt;
  return static_cast<const n_cst_unicode_hash_long_entry*>(e)->il_value;
}

std::unique_ptr<n_cst_hash_blob_entry> n_cst_unicode_hash_long::of_create_entry() {
  return std::make_unique<n_cst_unicode_hash_long_entry>();
}

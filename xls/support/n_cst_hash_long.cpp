// String key -> signed 32-bit value.
#include "xls/support/n_cst_hash_long.h"

#include "runtime/result_codes.h"

// Values live in derived entries while the base table finds and links them by key; the downcasts
// hold because of_create_entry makes only n_cst_hash_long_entry objects.
std::optional<std::int32_t> n_cst_hash_long::of_get_value(std::string_view as_key) const {
  const n_cst_hash_entry* e = of_find_hash_entry(as_key);
  if (e == nullptr) return std::nullopt;
  return static_cast<const n_cst_hash_long_entry*>(e)->il_value;
}

int n_cst_hash_long::of_set_value(std::string_view as_key, std::int32_t al_value) {
  // May grow the table first; a new key's entry holds 0 until the assignment below.
  n_cst_hash_entry* e = of_get_hash_entry(as_key);
  if (e == nullptr) return rt::result::failed;
  static_cast<n_cst_hash_long_entry*>(e)->il_value = al_value;
  return rt::result::done;
}

std::unique_ptr<n_cst_hash_entry> n_cst_hash_long::of_create_entry() {
  return std::make_unique<n_cst_hash_long_entry>();
}

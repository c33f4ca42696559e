// The row and column settings a worksheet remembers, in both file versions: per row a
// height, a format and a hidden flag, per column a width (which may be absent), a format
// and a hidden flag. Each kind is its own sparse map: a row or column gets a slot the
// first time a value of that kind is stored for it, and the slot keeps the latest value;
// nothing is removed. The slots are the positions of an ordered key set, whose lookups are
// indexed, so a sheet of 65,536 rows is not quadratic to fill.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "xls/support/n_associated_ulong_srv.h"

class n_xls_format;

template <typename T>
class n_xls_sheet_keyed_values {
 public:
  // The value stored for the key, or nullptr when the key has no slot.
  const T* find(std::uint32_t key) const {
    if (iv_values.empty()) return nullptr;  // most sheets set nothing: no lookup per cell
    const std::uint32_t position = invo_keys.of_get_key_index(key);
    return position == 0 ? nullptr : &iv_values[position - 1].value;
  }
  void set(std::uint32_t key, T value) {
    const std::uint32_t position = invo_keys.of_get_key_index(key);
    if (position != 0) {
      iv_values[position - 1].value = std::move(value);
      return;
    }
    invo_keys.of_add_key(key);
    iv_values.push_back({std::move(value)});
  }
  std::size_t size() const { return iv_values.size(); }

 private:
  n_associated_ulong_srv invo_keys;  // position p holds its value in iv_values[p - 1]
  struct slot {
    T value;
  };
  std::vector<slot> iv_values;  // slots in order of first use
};

struct n_xls_sheet_settings {
  using format_ref = std::shared_ptr<n_xls_format>;

  n_xls_sheet_keyed_values<double> row_sizes;  // points, as given
  n_xls_sheet_keyed_values<format_ref> row_formats;
  n_xls_sheet_keyed_values<bool> row_hiddens;
  n_xls_sheet_keyed_values<std::optional<double>> col_sizes;  // characters, may be absent
  n_xls_sheet_keyed_values<format_ref> col_formats;
  n_xls_sheet_keyed_values<bool> col_hiddens;
};

// The row and column settings a worksheet remembers, in both file versions: per row a
// height, a format and a hidden flag, per column a width (which may be absent), a format
// and a hidden flag, and the list of column ranges that become COLINFO records at close.
// Each kind is its own sparse map: a row or column gets a slot the first time a value of
// that kind is stored for it, and the slot keeps the latest value; nothing is removed. The
// slots are the positions of an ordered key set, whose lookups are indexed, so a sheet of
// 65,536 rows is not quadratic to fill.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "runtime/text/blob.h"
#include "xls/support/n_associated_ulong_srv.h"
#include "xls/support/n_xls_colinfo.h"

class n_xls_format;
class n_xls_workbook;

namespace xls {

template <typename T>
class sheet_keyed_values {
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
  struct slot {
    T value;
  };
  n_associated_ulong_srv invo_keys;  // position p holds its value in iv_values[p - 1]
  std::vector<slot> iv_values;       // slots in order of first use
};

class sheet_settings {
 public:
  using format_ref = std::shared_ptr<n_xls_format>;

  // The settings of one column as stored, for the single-column setters.
  struct column {
    std::optional<double> width;
    format_ref format;
    std::optional<bool> hidden;
  };

  // XF index of a cell: its own format's, else its row's, else its column's, else 15;
  // the chosen format is registered with the workbook (none: 15).
  std::int32_t of_xf(n_xls_workbook* workbook, std::uint32_t row, std::uint32_t col,
                     const format_ref& format) const;

  // The ROW record for the row with the given settings, else the stored ones, else the
  // defaults; then stores the given ones. A setting not given is nullopt / null.
  rt::blob of_set_row(n_xls_workbook* workbook, std::uint32_t row, std::optional<double> height,
                      const format_ref& format, std::optional<bool> hidden);

  // Records a column range (first <= last) and stores its settings per column.
  void of_set_column(n_xls_workbook* workbook, std::uint16_t first, std::uint16_t last,
                     std::optional<double> width, const format_ref& format,
                     std::optional<bool> hidden);
  column of_get_column(std::uint16_t col) const;

  // The COLINFO records, last recorded range first; `reserved` tail bytes each.
  std::vector<rt::blob> of_colinfo_records(const n_xls_workbook* workbook, int reserved) const;
  bool has_columns() const { return !invo_colinfo.empty(); }

  // Pixel sizes from the stored widths and heights (64 and 17 without one).
  std::uint16_t of_size_col(std::uint32_t col) const;
  std::uint16_t of_size_row(std::uint32_t row) const;

 private:
  xls::sheet_keyed_values<double> row_sizes;  // points, as given
  xls::sheet_keyed_values<format_ref> row_formats;
  xls::sheet_keyed_values<bool> row_hiddens;
  xls::sheet_keyed_values<std::optional<double>> col_sizes;  // characters, may be absent
  xls::sheet_keyed_values<format_ref> col_formats;
  xls::sheet_keyed_values<bool> col_hiddens;
  std::vector<n_xls_colinfo> invo_colinfo;  // in the order recorded
};

}  // namespace xls

// The merged write of both worksheet versions: the value into the top-left cell, a blank
// with the same format into every other cell (row by row), then the MERGEDCELLS record.
// One cell is refused with "Can't merge single cell"; a range whose first cell lies off
// the sheet (negative positions included) gets -2 and writes nothing. Other cells outside
// the sheet are left out; the recorded range is clipped to the sheet's `rows` rows and 256
// columns and left out when one cell remains.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

#include "runtime/message/message_sink.h"
#include "runtime/result_codes.h"
#include "xls/n_xls_format.h"
#include "xls/sheet_limits.h"

namespace xls {

struct sheet_range {
  std::int32_t first_row, first_col, last_row, last_col;
};

template <typename WriteFirst, typename WriteBlank, typename WriteRange>
std::int16_t sheet_merge(xls::sheet_range range, const std::shared_ptr<n_xls_format>& format,
                         WriteFirst write_first, WriteBlank write_blank, WriteRange write_range,
                         std::uint32_t rows = xls::kRowsBiff8) {
  if (range.first_row == range.last_row && range.first_col == range.last_col) {
    rt::show_error("Can't merge single cell");
    return rt::result::failed;
  }
  if (range.last_row < range.first_row) std::swap(range.first_row, range.last_row);
  if (range.last_col < range.first_col) std::swap(range.first_col, range.last_col);
  constexpr std::int64_t kColumns = 256;
  // A range whose first cell lies off the sheet has no cell on it: refused, nothing written.
  if (range.first_row < 0 || range.first_col < 0 || range.first_row >= std::int64_t{rows} ||
      range.first_col >= kColumns) {
    return rt::result::outside_sheet;
  }
  if (format) format->of_set_merge_range();
  write_first(range.first_row, range.first_col);
  const std::int64_t last_row = std::min<std::int64_t>(range.last_row, std::int64_t{rows} - 1);
  const std::int64_t last_col = std::min<std::int64_t>(range.last_col, kColumns - 1);
  // 64-bit counters: a range ending at the sheet's last row ends.
  for (std::int64_t r = range.first_row; r <= last_row; ++r) {
    for (std::int64_t c = range.first_col; c <= last_col; ++c) {
      if (r == range.first_row && c == range.first_col) continue;
      write_blank(r, c);
    }
  }
  range.last_col = static_cast<std::int32_t>(last_col);
  range.last_row = static_cast<std::int32_t>(last_row);
  if (range.first_row != range.last_row || range.first_col != range.last_col) write_range(range);
  return rt::result::done;
}

}  // namespace xls

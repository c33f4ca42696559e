// The merged write of both worksheet versions: the value into the top-left cell, a blank
// with the same format into every other cell (row by row), then the MERGEDCELLS record.
// One cell is refused with "Can't merge single cell". Cells outside the sheet are left
// out; the recorded range is clipped to the sheet's `rows` rows and 256 columns and left
// out when one cell remains or its first cell lies outside.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

#include "runtime/message/message_sink.h"
#include "xls/n_xls_format.h"

struct n_xls_sheet_range {
  std::uint16_t first_row, first_col, last_row, last_col;
};

template <typename WriteFirst, typename WriteBlank, typename WriteRange>
std::int16_t n_xls_sheet_merge(n_xls_sheet_range range, const std::shared_ptr<n_xls_format>& format,
                               WriteFirst write_first, WriteBlank write_blank,
                               WriteRange write_range, std::uint32_t rows = 65536) {
  if (range.first_row == range.last_row && range.first_col == range.last_col) {
    rt::show_message("Error", "Can't merge single cell", rt::icon::stopsign);
    return -1;
  }
  if (range.last_row < range.first_row) std::swap(range.first_row, range.last_row);
  if (range.last_col < range.first_col) std::swap(range.first_col, range.last_col);
  if (format) format->of_set_merge_range();
  write_first(range.first_row, range.first_col);
  constexpr std::uint32_t kColumns = 256;
  // 32-bit counters: a range ending at row 65535 ends.
  for (std::uint32_t r = range.first_row; r <= range.last_row && r < rows; ++r) {
    for (std::uint32_t c = range.first_col; c <= range.last_col && c < kColumns; ++c) {
      if (r == range.first_row && c == range.first_col) continue;
      write_blank(r, c);
    }
  }
  if (range.first_col < kColumns && range.first_row < rows) {
    range.last_col = static_cast<std::uint16_t>(std::min<std::uint32_t>(range.last_col, kColumns - 1));
    range.last_row = static_cast<std::uint16_t>(std::min<std::uint32_t>(range.last_row, rows - 1));
    if (range.first_row != range.last_row || range.first_col != range.last_col) {
      write_range(range);
    }
  }
  return 1;
}

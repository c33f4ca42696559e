// The merged write both worksheet versions share: cell order, clipping to the sheet and
// the single-cell refusal, with recording callbacks in place of a sheet.
#include "xls/sheet_merge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/message/message_sink.h"

namespace {

struct merge_log {
  std::vector<std::string> cells;  // "v r c" for the value, "b r c" for a blank
  std::vector<std::string> ranges;
};

merge_log run(xls::sheet_range range, std::uint32_t rows, std::int16_t expected = 1) {
  merge_log log;
  const auto cell = [&](char kind, std::int64_t r, std::int64_t c) {
    log.cells.push_back(std::string(1, kind) + " " + std::to_string(r) + " " + std::to_string(c));
  };
  const std::int16_t result = xls::sheet_merge(
      range, nullptr, [&](std::int64_t r, std::int64_t c) { cell('v', r, c); },
      [&](std::int64_t r, std::int64_t c) { cell('b', r, c); },
      [&](const xls::sheet_range& m) {
        log.ranges.push_back(std::to_string(m.first_row) + "-" + std::to_string(m.last_row) + " " +
                             std::to_string(m.first_col) + "-" + std::to_string(m.last_col));
      },
      rows);
  EXPECT_EQ(result, expected);
  return log;
}

TEST(sheet_merge, ReversedCornersAreOrderedRowByRow) {
  const merge_log log = run({3, 4, 2, 3}, 65536);
  EXPECT_EQ(log.cells, (std::vector<std::string>{"v 2 3", "b 2 4", "b 3 3", "b 3 4"}));
  EXPECT_EQ(log.ranges, (std::vector<std::string>{"2-3 3-4"}));
}

TEST(sheet_merge, RangesAreClippedToTheSheet) {
  struct clip_case {
    xls::sheet_range range;
    std::uint32_t rows;
    std::size_t blanks;
    std::vector<std::string> ranges;
    std::int16_t result = 1;
  };
  const std::vector<clip_case> cases = {
      // The last rows and columns of a full sheet: counters stop at 65535 and 255.
      {{65534, 254, 65535, 255}, 65536, 3, {"65534-65535 254-255"}},
      {{10, 254, 10, 300}, 65536, 1, {"10-10 254-255"}},
      // Only the first cell is left on the sheet: no range.
      {{10, 255, 10, 300}, 65536, 0, {}},
      {{16383, 0, 16390, 0}, 16384, 0, {}},
      // The first cell lies off the sheet: refused, no cells, no range.
      {{10, 256, 12, 300}, 65536, 0, {}, -2},
      {{16384, 0, 16390, 3}, 16384, 0, {}, -2},
      {{65536, 0, 65537, 3}, 65536, 0, {}, -2},
      {{-1, 0, 3, 3}, 65536, 0, {}, -2},
      {{2, 3, 0, -1}, 65536, 0, {}, -2},
      // A smaller sheet clips the rows as well.
      {{16382, 254, 16390, 300}, 16384, 3, {"16382-16383 254-255"}},
  };
  for (const auto& c : cases) {
    const merge_log log = run(c.range, c.rows, c.result);
    if (c.result != 1) {
      EXPECT_TRUE(log.cells.empty()) << c.range.first_row;
    }
    std::size_t blanks = 0;
    for (const auto& cell : log.cells) blanks += cell[0] == 'b';
    EXPECT_EQ(blanks, c.blanks) << c.range.first_row << " " << c.range.first_col;
    EXPECT_EQ(log.ranges, c.ranges) << c.range.first_row << " " << c.range.first_col;
  }
}

TEST(sheet_merge, SingleCellIsRefusedWithAMessage) {
  rt::message_recorder messages;
  const merge_log log = run({5, 5, 5, 5}, 65536, -1);
  EXPECT_TRUE(log.cells.empty());
  EXPECT_TRUE(log.ranges.empty());
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(messages.messages()[0],
            (rt::message{"Error", "Can't merge single cell", rt::icon::stopsign}));
}

}  // namespace

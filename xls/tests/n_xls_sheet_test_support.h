// Test helpers the worksheet tests of both file versions share: a stream that keeps what a
// sheet writes, a record walker that checks the framing, and the position-limit check of
// every operation that takes a row or column.
#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/storage/storagestream.h"
#include "runtime/text/blob.h"
#include "runtime/text/utf16le.h"
#include "xls/n_xls_worksheet.h"

namespace n_xls_sheet_test {

// Collects what a sheet writes; `fail` makes every write fail.
class capture_stream : public rt::storagestream {
 public:
  long write(const rt::blob& bytes) override {
    if (fail) return -1;
    data += bytes;
    return static_cast<long>(bytes.size());
  }
  rt::blob data;
  bool fail = false;
};

struct record {
  std::uint16_t number;
  rt::blob data;
};

// Splits a substream into records, checking that every header's length fits the bytes and
// that no record is longer than `limit`.
inline std::vector<record> walk(const rt::blob& bytes, std::size_t limit) {
  std::vector<record> out;
  std::size_t at = 0;
  while (at < bytes.size()) {
    EXPECT_LE(at + 4, bytes.size()) << "truncated header at " << at;
    if (at + 4 > bytes.size()) break;
    const auto number = static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
    const auto length = static_cast<std::size_t>(bytes[at + 2] | bytes[at + 3] << 8);
    EXPECT_LE(at + 4 + length, bytes.size()) << "record " << number << " overruns the stream";
    EXPECT_LE(length, limit) << "record " << number << " beyond the record limit";
    out.push_back({number, bytes.mid(at + 4, length)});
    at += 4 + length;
  }
  return out;
}

// Closes a sheet and returns what it writes.
template <typename Sheet>
rt::blob closed_bytes(Sheet& sheet) {
  EXPECT_EQ(sheet.of_close(), 1);
  capture_stream stream;
  EXPECT_EQ(sheet.of_write_data(stream), 1);
  EXPECT_EQ(stream.data.size(), sheet.il_datasize);
  return stream.data;
}

// An operation given a row and a column; `writes` marks those that put a record at once.
struct position_call {
  const char* name;
  bool uses_row;
  bool uses_col;
  bool writes;
  std::function<std::int16_t(n_xls_worksheet&, std::int32_t, std::int32_t)> call;
};

// Every operation of the interface that takes a row or column.
inline std::vector<position_call> position_calls(const n_xls_worksheet::format_ref& f) {
  using namespace std::chrono;
  using ws = n_xls_worksheet;
  const xls_date date = year{2024} / March / 1;
  const xls_time time{hours{6}};
  const xls_datetime datetime{date, time};
  const rt::utf16le unicode = rt::utf16le::from_units(u"u");
  // A merged range from the position one cell down and right (up and left at the end).
  const auto far = [](std::int32_t p) { return p == INT32_MAX ? p - 1 : p + 1; };
  return {
      {"number", true, true, true, [](ws& s, auto r, auto c) { return s.of_write(r, c, 1.5); }},
      {"number+format", true, true, true,
       [f](ws& s, auto r, auto c) { return s.of_write(r, c, 1.5, f); }},
      {"zero", true, true, true, [](ws& s, auto r, auto c) { return s.of_write(r, c, 0); }},
      {"text", true, true, true,
       [](ws& s, auto r, auto c) { return s.of_write(r, c, std::string("t")); }},
      {"text+format", true, true, true,
       [f](ws& s, auto r, auto c) { return s.of_write(r, c, std::string("t"), f); }},
      {"unicode", true, true, true,
       [unicode](ws& s, auto r, auto c) { return s.of_write(r, c, unicode); }},
      {"unicode+format", true, true, true,
       [unicode, f](ws& s, auto r, auto c) { return s.of_write(r, c, unicode, f); }},
      {"date", true, true, true, [date](ws& s, auto r, auto c) { return s.of_write(r, c, date); }},
      {"date+format", true, true, true,
       [date, f](ws& s, auto r, auto c) { return s.of_write(r, c, date, f); }},
      {"time", true, true, true, [time](ws& s, auto r, auto c) { return s.of_write(r, c, time); }},
      {"time+format", true, true, true,
       [time, f](ws& s, auto r, auto c) { return s.of_write(r, c, time, f); }},
      {"datetime", true, true, true,
       [datetime](ws& s, auto r, auto c) { return s.of_write(r, c, datetime); }},
      {"datetime+format", true, true, true,
       [datetime, f](ws& s, auto r, auto c) { return s.of_write(r, c, datetime, f); }},
      {"blank", true, true, true, [](ws& s, auto r, auto c) { return s.of_write(r, c); }},
      {"blank+format", true, true, true, [f](ws& s, auto r, auto c) { return s.of_write(r, c, f); }},
      {"merge number", true, true, true,
       [f, far](ws& s, auto r, auto c) { return s.of_merge_write(r, c, far(r), far(c), 2.0, f); }},
      {"merge text", true, true, true,
       [f, far](ws& s, auto r, auto c) {
         return s.of_merge_write(r, c, far(r), far(c), std::string("m"), f);
       }},
      {"merge unicode", true, true, true,
       [f, far, unicode](ws& s, auto r, auto c) {
         return s.of_merge_write(r, c, far(r), far(c), unicode, f);
       }},
      {"merge date", true, true, true,
       [f, far, date](ws& s, auto r, auto c) {
         return s.of_merge_write(r, c, far(r), far(c), date, f);
       }},
      {"merge time", true, true, true,
       [f, far, time](ws& s, auto r, auto c) {
         return s.of_merge_write(r, c, far(r), far(c), time, f);
       }},
      {"merge datetime", true, true, true,
       [f, far, datetime](ws& s, auto r, auto c) {
         return s.of_merge_write(r, c, far(r), far(c), datetime, f);
       }},
      {"merge blank", true, true, true,
       [f, far](ws& s, auto r, auto c) { return s.of_merge_write(r, c, far(r), far(c), f); }},
      {"row height", true, false, true,
       [](ws& s, auto r, auto) { return s.of_set_row_height(r, 20.0); }},
      {"row height whole", true, false, true,
       [](ws& s, auto r, auto) { return s.of_set_row_height(r, std::int32_t{20}); }},
      {"row format", true, false, true, [f](ws& s, auto r, auto) { return s.of_set_row_format(r, f); }},
      {"row hidden", true, false, true,
       [](ws& s, auto r, auto) { return s.of_set_row_hidden(r, true); }},
      {"column width", false, true, false,
       [](ws& s, auto, auto c) { return s.of_set_column_width(c, 12.0); }},
      {"column format", false, true, false,
       [f](ws& s, auto, auto c) { return s.of_set_column_format(c, f); }},
      {"column hidden", false, true, false,
       [](ws& s, auto, auto c) { return s.of_set_column_hidden(c, true); }},
      {"columns", false, true, false,
       [f](ws& s, auto, auto c) { return s.of_set_column(c, c, 12.0, f, false); }},
      {"selection", true, true, false, [](ws& s, auto r, auto c) { return s.of_set_selection(r, c); }},
      {"selection range", true, true, false,
       [](ws& s, auto r, auto c) { return s.of_set_selection(0, 0, r, c); }},
      {"freeze", true, true, false,
       [](ws& s, auto r, auto c) { return s.of_freeze_panes(r, c, r, c); }},
      {"thaw", true, true, false,
       [](ws& s, auto r, auto c) { return s.of_thaw_panes(300.0, 200.0, r, c); }},
      {"repeat rows", true, false, false, [](ws& s, auto r, auto) { return s.of_repeat_rows(0, r); }},
      {"repeat columns", false, true, false,
       [](ws& s, auto, auto c) { return s.of_repeat_columns(0, c); }},
      {"print area", true, true, false,
       [](ws& s, auto r, auto c) { return s.of_print_area(0, 0, r, c); }},
      {"row break", true, false, false, [](ws& s, auto r, auto) { return s.of_add_h_pagebreak(r); }},
      {"column break", false, true, false,
       [](ws& s, auto, auto c) { return s.of_add_v_pagebreak(c); }},
  };
}

// The operations above at a sheet of `rows` rows and 256 columns: its last row and column
// are taken; one past either, a negative position, and row 65,536 (which a 16-bit row would
// wrap onto row 0) get -2 and write nothing. `accepted` takes the positions on the sheet,
// `refused` the others, and then closes to the same bytes as `untouched`.
template <typename Sheet>
void expect_position_limits(Sheet& accepted, Sheet& refused, Sheet& untouched, std::int32_t rows,
                            const n_xls_worksheet::format_ref& format) {
  struct position {
    std::int32_t row, col;
  };
  const std::vector<position> positions = {
      {rows - 1, 255}, {0, 0},      {rows, 0},       {0, 256},       {-1, 0},
      {0, -1},         {65536, 0},  {65536 + 3, 3},  {INT32_MIN, 0}, {0, INT32_MAX},
  };
  for (const position_call& op : position_calls(format)) {
    for (const position& p : positions) {
      const bool row_ok = p.row >= 0 && p.row < rows;
      const bool col_ok = p.col >= 0 && p.col < 256;
      const bool ok = (!op.uses_row || row_ok) && (!op.uses_col || col_ok);
      Sheet& sheet = ok ? accepted : refused;
      const std::uint32_t before = sheet.il_datasize;
      EXPECT_EQ(op.call(sheet, p.row, p.col), ok ? 1 : -2)
          << op.name << " at " << p.row << ", " << p.col;
      if (ok && op.writes) {
        EXPECT_GT(sheet.il_datasize, before) << op.name << " at " << p.row << ", " << p.col;
      } else if (!ok) {
        EXPECT_EQ(sheet.il_datasize, before) << op.name << " at " << p.row << ", " << p.col;
      }
    }
  }
  // A picture outside the sheet is refused before its file is read.
  for (const position& p : positions) {
    if (p.row >= 0 && p.row < rows && p.col >= 0 && p.col < 256) continue;
    EXPECT_EQ(refused.of_insert_bitmap(p.row, p.col, "no such file.bmp"), -2)
        << "picture at " << p.row << ", " << p.col;
  }
  EXPECT_EQ(closed_bytes(refused).to_hex(), closed_bytes(untouched).to_hex());
  EXPECT_FALSE(closed_bytes(accepted).empty());
}

}  // namespace n_xls_sheet_test

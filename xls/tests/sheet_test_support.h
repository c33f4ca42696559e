// Test helpers the worksheet tests of both file versions share: a stream that keeps what a
// sheet writes, record walkers of a sheet and of a whole workbook stream that check the
// framing, and the position-limit check of every operation that takes a row or column.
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

namespace sheet_test {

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

// Closes a sheet, writes it, checks the framing (records of at most `limit` data bytes, BOF
// first, an empty EOF last, il_datasize bytes in all) and returns its records.
template <typename Sheet>
std::vector<record> close_and_walk(Sheet& sheet, std::size_t limit) {
  std::vector<record> records = walk(closed_bytes(sheet), limit);
  EXPECT_FALSE(records.empty());
  if (!records.empty()) {
    EXPECT_EQ(records.front().number, 0x0809);
    EXPECT_EQ(records.back().number, 0x000A);
    EXPECT_TRUE(records.back().data.empty());
  }
  return records;
}

inline std::vector<std::uint16_t> numbers(const std::vector<record>& records) {
  std::vector<std::uint16_t> out;
  for (const auto& r : records) out.push_back(r.number);
  return out;
}

// The data of every record of one number, in hex.
inline std::vector<std::string> data_of(const std::vector<record>& records, std::uint16_t number) {
  std::vector<std::string> out;
  for (const auto& r : records) {
    if (r.number == number) out.push_back(r.data.to_hex());
  }
  return out;
}

// Hex text in the form blob::to_hex writes.
inline std::string hex(const char* text) { return rt::blob::from_hex(text).to_hex(); }

// A record of `length` bytes, header included, and the data lengths of the pieces a sheet
// cuts it into: the record's own and its CONTINUEs'.
struct split_case {
  std::size_t length;
  std::vector<std::size_t> pieces;
};

// Appends the case's record (number 0x007F, patterned data) to a new sheet whose records
// are cut above `limit` bytes: il_datasize counts exactly what the sheet keeps, the pieces
// have the case's lengths, CONTINUE after the first, and join to the record's data.
template <typename Sheet>
void expect_continue_split(const split_case& c, std::size_t limit) {
  Sheet s;
  rt::blob rec(c.length, 0);
  for (std::size_t i = 0; i < c.length; ++i) rec[i] = static_cast<std::uint8_t>(i * 7);
  rec[0] = 0x7F;
  rec[1] = 0x00;
  rec[2] = static_cast<std::uint8_t>((c.length - 4) & 0xFF);
  rec[3] = static_cast<std::uint8_t>((c.length - 4) >> 8);
  EXPECT_EQ(s.of_append_data(rec), 1);
  const rt::blob split = c.length <= limit ? rec : s.of_add_continue(rec);
  EXPECT_EQ(s.il_datasize, split.size()) << c.length;
  const auto records = walk(split, limit);
  ASSERT_EQ(records.size(), c.pieces.size()) << c.length;
  rt::blob joined;
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].number, i == 0 ? 0x007F : 0x003C) << c.length;
    EXPECT_EQ(records[i].data.size(), c.pieces[i]) << c.length << " piece " << i;
    joined += records[i].data;
  }
  EXPECT_EQ(joined, rec.mid(4)) << c.length;
}

// Re-parses a workbook stream: the globals up to their EOF, then each sheet from the
// offset its BOUNDSHEET gives to the next one (or the stream's end): BOF first, EOF last,
// every record inside its sheet and of at most `limit` data bytes. Returns the sheets'
// record numbers.
inline std::vector<std::vector<std::uint16_t>> walk_workbook(const rt::blob& stream,
                                                             std::size_t limit) {
  std::vector<std::size_t> offsets;
  std::size_t globals_end = 0;
  for (const record& r : walk(stream, limit)) {
    globals_end += 4 + r.data.size();
    if (r.number == 0x0085 && r.data.size() >= 4) {
      offsets.push_back(static_cast<std::size_t>(r.data[0] | r.data[1] << 8 | r.data[2] << 16 |
                                                 static_cast<std::uint32_t>(r.data[3]) << 24));
    }
    if (r.number == 0x000A) break;
  }
  std::vector<std::vector<std::uint16_t>> sheets;
  EXPECT_FALSE(offsets.empty());
  if (offsets.empty()) return sheets;
  EXPECT_EQ(offsets.front(), globals_end);
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    const std::size_t end = i + 1 < offsets.size() ? offsets[i + 1] : stream.size();
    EXPECT_LE(offsets[i], end) << "sheet " << i;
    if (offsets[i] > end) continue;
    const std::vector<std::uint16_t> sheet =
        numbers(walk(stream.mid(offsets[i], end - offsets[i]), limit));
    EXPECT_FALSE(sheet.empty());
    if (sheet.empty()) continue;
    EXPECT_EQ(sheet.front(), 0x0809) << "sheet " << i;
    EXPECT_EQ(sheet.back(), 0x000A) << "sheet " << i;
    sheets.push_back(sheet);
  }
  return sheets;
}

// The picture records among a sheet's record numbers: OBJ, IMDATA and CONTINUE.
inline std::vector<std::uint16_t> picture_records(const std::vector<std::uint16_t>& sheet) {
  std::vector<std::uint16_t> out;
  for (const std::uint16_t n : sheet) {
    if (n == 0x005D || n == 0x007F || n == 0x003C) out.push_back(n);
  }
  return out;
}

// Two pictures, OBJ then IMDATA each, the second's IMDATA continued `continues` times.
inline std::vector<std::uint16_t> two_pictures(std::size_t continues) {
  std::vector<std::uint16_t> out = {0x005D, 0x007F, 0x005D, 0x007F};
  out.insert(out.end(), continues, 0x003C);
  return out;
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
      {"blank+format", true, true, true,
       [f](ws& s, auto r, auto c) { return s.of_write(r, c, f); }},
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
      {"row format", true, false, true,
       [f](ws& s, auto r, auto) { return s.of_set_row_format(r, f); }},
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
      {"selection", true, true, false,
       [](ws& s, auto r, auto c) { return s.of_set_selection(r, c); }},
      {"selection range", true, true, false,
       [](ws& s, auto r, auto c) { return s.of_set_selection(0, 0, r, c); }},
      {"freeze", true, true, false,
       [](ws& s, auto r, auto c) { return s.of_freeze_panes(r, c, r, c); }},
      {"thaw", true, true, false,
       [](ws& s, auto r, auto c) { return s.of_thaw_panes(300.0, 200.0, r, c); }},
      {"repeat rows", true, false, false,
       [](ws& s, auto r, auto) { return s.of_repeat_rows(0, r); }},
      {"repeat columns", false, true, false,
       [](ws& s, auto, auto c) { return s.of_repeat_columns(0, c); }},
      {"print area", true, true, false,
       [](ws& s, auto r, auto c) { return s.of_print_area(0, 0, r, c); }},
      {"row break", true, false, false,
       [](ws& s, auto r, auto) { return s.of_add_h_pagebreak(r); }},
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
      {rows - 1, 255}, {0, 0},     {rows, 0},      {0, 256},       {-1, 0},
      {0, -1},         {65536, 0}, {65536 + 3, 3}, {INT32_MIN, 0}, {0, INT32_MAX},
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

}  // namespace sheet_test

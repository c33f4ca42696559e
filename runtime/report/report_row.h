// The rows of a report control, packed: a row is one block of 8 bytes of state, one 8-byte
// slot per column and one kind byte per column, followed by the texts that do not fit a slot.
// Numbers, dates and times sit in their slot, a text of up to 8 bytes too; a longer text is
// a pointer to its length and bytes. Rows are carved from an arena that belongs to the
// control and is freed all at once when its rows go, so a row costs no allocation of its own.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "runtime/report/report_value.h"

namespace rt {

// Memory for rows and their texts, handed out in order from blocks of 64 KiB and given back
// only all together. The C library keeps memory that is freed for reuse; where much of it
// was freed (the arena's own blocks, or the driver's copy of a large result read into it),
// the arena hands the free pages of the heap back to the system.
class row_arena {
 public:
  row_arena() = default;
  ~row_arena();
  row_arena(const row_arena&) = delete;
  row_arena& operator=(const row_arena&) = delete;

  std::byte* allocate(std::size_t bytes, std::size_t align);
  // Frees every block: every row carved from this arena is gone.
  void clear();
  // After a retrieval into this arena: when it grew by at least a MiB since the last call
  // (or clear), the memory that the retrieval freed beside it goes back to the system.
  void return_freed();

 private:
  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  std::size_t blocks_returned_ = 0;  // blocks_.size() at the last return_freed
  std::byte* next_ = nullptr;
  std::size_t left_ = 0;
};

struct report_row {
  // Retrieval or insert order, which a filter restores when rows come back.
  std::uint32_t seq = 0;
  bool is_new : 1 = false;
  bool modified : 1 = false;
  bool selected : 1 = false;
  // The control keeps the values as read and the changed columns of this row aside.
  bool edited : 1 = false;
  std::uint16_t columns = 0;
  static constexpr std::size_t max_columns = 65535;

  // A row of `columns` null values with room for `text_bytes` bytes of texts
  // (text_room() of each text that will be put in with put_text).
  static report_row* create(row_arena& arena, std::size_t columns, std::size_t text_bytes,
                            std::uint32_t seq);
  // The bytes a text of `size` bytes takes in a row's own room: none when it fits its slot.
  static std::size_t text_room(std::size_t size);

  // A cell as it is packed: its kind byte and its slot. Kept aside (the value a change
  // replaced), it reads back with unpack while the row's arena stands, since a change never
  // writes over the text or moment a slot points to.
  struct packed_cell {
    std::uint64_t slot = 0;
    unsigned char kind = 0;
  };
  packed_cell packed(std::size_t c) const;
  static report_value unpack(std::uint64_t slot, unsigned char kind);

  report_value get(std::size_t c) const;
  // Any value; a text that does not fit its slot is copied into the arena.
  void set(std::size_t c, const report_value& v, row_arena& arena);
  // A text into the room the row was created with; `room` moves past what it took.
  void put_text(std::size_t c, std::string_view text, std::byte*& room);
  // The start of the row's own room for texts.
  std::byte* room();

  bool is_null(std::size_t c) const { return kind_at(c) == 0; }
  // The text of column c when it holds one.
  std::optional<std::string_view> text_at(std::size_t c) const;
  // Equality as report_value's, without building the values.
  bool same_value(std::size_t c, const report_row& other) const;
  // The order of two non-null values as compare_values gives it.
  std::optional<std::strong_ordering> compare(std::size_t c, const report_row& other) const;
  // A whole number that orders the value of column c as compare does among values of the
  // same `kind` (an integer, a date, a time, or a decimal of one scale); null for others.
  std::optional<std::int64_t> order_key(std::size_t c, unsigned char& kind) const;

  report_row(const report_row&) = delete;
  report_row& operator=(const report_row&) = delete;

 private:
  report_row() = default;
  unsigned char kind_at(std::size_t c) const;
  // The value a packed cell of kind `k` with slot `s` holds.
  static report_value value_at(unsigned char k, const std::byte* s);
  std::byte* slot(std::size_t c) { return reinterpret_cast<std::byte*>(this + 1) + c * 8; }
  const std::byte* slot(std::size_t c) const {
    return reinterpret_cast<const std::byte*>(this + 1) + c * 8;
  }
  unsigned char* kinds() { return reinterpret_cast<unsigned char*>(slot(columns)); }
  const unsigned char* kinds() const {
    return reinterpret_cast<const unsigned char*>(slot(columns));
  }
  void put_text_at(std::size_t c, std::string_view text, std::byte* where);
};
static_assert(sizeof(report_row) == 8);

using row_ptr = report_row*;

}  // namespace rt

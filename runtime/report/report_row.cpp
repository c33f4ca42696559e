// Packed rows: see report_row.h.
#include "runtime/report/report_row.h"

#include <malloc.h>

#include <cstring>
#include <new>

namespace rt {
namespace {

// Kind bytes. A short text keeps its length in the kind; a decimal its scale.
constexpr unsigned char k_null = 0;
constexpr unsigned char k_short = 1;  // 1..9: a text of 0..8 bytes in the slot
constexpr unsigned char k_text = 10;  // the slot points to the length and bytes
constexpr unsigned char k_long = 11;
constexpr unsigned char k_double = 12;
constexpr unsigned char k_date = 13;
constexpr unsigned char k_datetime = 14;  // the slot points to a date and a time
constexpr unsigned char k_time = 15;
// Decimals take the top of the byte's range: is_decimal accepts each kind from 32 up, so a new
// kind needs a number in 16..31.
constexpr unsigned char k_decimal = 32;  // 32 + scale
constexpr std::size_t slot_bytes = 8;
constexpr std::size_t block_bytes = 64 * 1024;
// Blocks whose memory, freed, is worth returning to the system (1 MiB): below it the C
// library's own trimming of the heap's top does.
constexpr std::size_t return_blocks = 16;

// Gives every whole free page of the heap back to the system.
void return_free_pages() { malloc_trim(0); }

// The range takes in k_text as well, so code that derives a length from the kind has to deal with
// k_text first.
bool is_text(unsigned char k) { return k >= k_short && k <= k_text; }
bool is_decimal(unsigned char k) { return k >= k_decimal; }
// Kinds whose slot is one whole number that orders and equals as the values do (among values
// of the same kind).
bool is_word(unsigned char k) { return k == k_long || k == k_date || k == k_time || is_decimal(k); }

// Copies the bytes instead of casting the pointer, because the eight-byte length of a long text
// follows its marker byte directly and may be unaligned.
template <typename T>
T load(const std::byte* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The argument's type decides how many bytes are written, so whole numbers have to arrive 64 bits
// wide, as load<std::int64_t> reads them back.
template <typename T>
void store(std::byte* p, T v) {
  std::memcpy(p, &v, sizeof v);
}

// A date as year, month and day in one word that orders as the dates do, whether or not the
// date is a valid one.
std::int64_t date_word(date_value d) {
  // Month and day each fit in 8 bits: 2024-03-15 becomes 2024 * 65536 + 3 * 256 + 15 = 132645647.
  return static_cast<std::int64_t>(static_cast<int>(d.year())) * 65536 +
         static_cast<unsigned>(d.month()) * 256 + static_cast<unsigned>(d.day());
}

date_value word_date(std::int64_t w) {
  // The division rounds down, not towards zero, so `rest` stays in 0..65535 for negative years
  // too. For January 1 of year -1, w is -65279, y comes out as -1 and rest as 257, which is month
  // 1, day 1.
  std::int64_t y = w >= 0 ? w / 65536 : -((-w + 65535) / 65536);
  auto rest = static_cast<unsigned>(w - y * 65536);
  return date_value{std::chrono::year(static_cast<int>(y)), std::chrono::month(rest / 256),
                    std::chrono::day(rest % 256)};
}

// A long text: its length (one byte below 255, else 255 and eight bytes), then its bytes.
std::size_t prefix_bytes(std::size_t size) { return size < 255 ? 1 : 9; }

// The caller provides prefix_bytes(size) + size bytes at `where`. The result is the position after
// the last byte written.
std::byte* write_text(std::byte* where, std::string_view text) {
  if (text.size() < 255) {
    *where++ = static_cast<std::byte>(text.size());
  } else {
    *where++ = std::byte{255};
    store<std::uint64_t>(where, text.size());
    where += 8;
  }
  if (!text.empty()) std::memcpy(where, text.data(), text.size());
  return where + text.size();
}

// The view points into the packed bytes, so it lasts only as long as the arena block that holds
// them.
std::string_view read_text(const std::byte* p) {
  std::size_t size = static_cast<unsigned char>(*p++);
  if (size == 255) {
    size = static_cast<std::size_t>(load<std::uint64_t>(p));
    p += 8;
  }
  return {reinterpret_cast<const char*>(p), size};
}

template <typename T>
std::strong_ordering order_of(T a, T b) {
  return a < b ? std::strong_ordering::less
               : (b < a ? std::strong_ordering::greater : std::strong_ordering::equal);
}

}  // namespace

std::byte* row_arena::allocate(std::size_t bytes, std::size_t align) {
  // Bytes needed to bring next_ up to a multiple of `align`, which must be a power of two: address
  // 13 with align 8 needs 3.
  auto pad = [&] {
    return static_cast<std::size_t>(-reinterpret_cast<std::uintptr_t>(next_) & (align - 1));
  };
  // Tested in two steps so that the unsigned subtraction cannot wrap when fewer than `bytes` are
  // left.
  if (left_ < bytes || left_ - bytes < pad()) {
    // Starting a new block gives up what is left of the current one; sending pieces above 8192
    // bytes elsewhere bounds that loss.
    if (bytes > block_bytes / 8) {
      // A large piece gets a block of its own; the current block stays in use.
      blocks_.emplace_back(new std::byte[bytes]);
      return blocks_.back().get();
    }
    blocks_.emplace_back(new std::byte[block_bytes]);
    next_ = blocks_.back().get();
    left_ = block_bytes;
  }
  // Computed again because next_ may have moved to a new block.
  const std::size_t skip = pad();
  std::byte* p = next_ + skip;
  next_ = p + bytes;
  left_ -= skip + bytes;
  return p;
}

row_arena::~row_arena() { clear(); }

void row_arena::clear() {
  // Has to be read before the blocks go, since the size is 0 afterwards.
  const bool much = blocks_.size() >= return_blocks;
  blocks_.clear();
  blocks_returned_ = 0;
  next_ = nullptr;
  left_ = 0;
  if (much) return_free_pages();
}

void row_arena::return_freed() {
  const bool grown = blocks_.size() >= blocks_returned_ + return_blocks;
  // The mark moves on every call, whether or not memory was returned: with 10 blocks at the first
  // call and 20 at the second, each growth is 10, below 16, and neither call trims the heap.
  blocks_returned_ = blocks_.size();
  if (grown) return_free_pages();
}

report_row* report_row::create(row_arena& arena, std::size_t columns, std::size_t text_bytes,
                               std::uint32_t seq) {
  // State, then 9 bytes per column, then the texts: 3 columns with 20 bytes of text take 8 + 27 +
  // 20 = 55 bytes. The alignment serves the slots, which start right after the state.
  std::byte* p = arena.allocate(sizeof(report_row) + columns * (slot_bytes + 1) + text_bytes,
                                alignof(std::uint64_t));
  auto* r = new (p) report_row();
  r->seq = seq;
  // Must be set before kinds() is used, because kinds() locates the kind bytes from `columns`. The
  // cast keeps the count only up to max_columns.
  r->columns = static_cast<std::uint16_t>(columns);
  // The kind byte alone makes a cell null; the slots stay unwritten until a value is put in.
  std::memset(r->kinds(), k_null, columns);
  return r;
}

std::size_t report_row::text_room(std::size_t size) {
  // A text of 8 bytes needs no room, one of 9 needs 10 and one of 300 needs 309.
  return size <= slot_bytes ? 0 : prefix_bytes(size) + size;
}

std::byte* report_row::room() { return reinterpret_cast<std::byte*>(kinds() + columns); }

unsigned char report_row::kind_at(std::size_t c) const { return kinds()[c]; }

report_value report_row::get(std::size_t c) const { return value_at(kind_at(c), slot(c)); }

report_row::packed_cell report_row::packed(std::size_t c) const {
  return {load<std::uint64_t>(slot(c)), kind_at(c)};
}

report_value report_row::unpack(std::uint64_t slot, unsigned char kind) {
  std::byte s[slot_bytes];
  store(s, slot);
  return value_at(kind, s);
}

report_value report_row::value_at(unsigned char k, const std::byte* s) {
  // Tested before is_text, which also accepts k_text; there k - k_short would give 9, one byte
  // more than the slot has.
  if (k == k_text) return report_value::text(std::string(read_text(load<const std::byte*>(s))));
  if (is_text(k))
    return report_value::text(std::string(reinterpret_cast<const char*>(s), k - k_short));
  // The scale comes from the kind: kind 34 with 150 in the slot is 1.50.
  if (is_decimal(k)) return report_value::of_decimal(decimal(load<std::int64_t>(s), k - k_decimal));
  switch (k) {
    case k_long:
      return report_value::of_long(load<std::int64_t>(s));
    case k_double:
      return report_value::of_double(load<double>(s));
    case k_date:
      return report_value::of_date(word_date(load<std::int64_t>(s)));
    case k_time:
      return report_value::of_time(time_value{load<std::int64_t>(s)});
    case k_datetime: {
      const auto* p = load<const std::byte*>(s);
      return report_value::of_datetime(
          {word_date(load<std::int64_t>(p)), time_value{load<std::int64_t>(p + 8)}});
    }
    default:
      return report_value();
  }
}

void report_row::put_text_at(std::size_t c, std::string_view text, std::byte* where) {
  write_text(where, text);
  store(slot(c), static_cast<const std::byte*>(where));
  kinds()[c] = k_text;
}

void report_row::put_text(std::size_t c, std::string_view text, std::byte*& room) {
  if (text.size() <= slot_bytes) {
    // Bytes of the slot after the text keep their earlier content, so texts have to be compared
    // through text_at and not as whole slots.
    if (!text.empty()) std::memcpy(slot(c), text.data(), text.size());
    kinds()[c] = static_cast<unsigned char>(k_short + text.size());
    return;
  }
  put_text_at(c, text, room);
  room += text_room(text.size());
}

void report_row::set(std::size_t c, const report_value& v, row_arena& arena) {
  using kind = report_value::kind;
  std::byte* s = slot(c);
  switch (v.type()) {
    case kind::null:
      kinds()[c] = k_null;
      return;
    case kind::text: {
      const std::string& text = v.as_text();
      std::byte* room =
          text.size() <= slot_bytes ? nullptr : arena.allocate(text_room(text.size()), 1);
      // For a short text `room` is null, and put_text returns before using it.
      put_text(c, text, room);
      return;
    }
    case kind::decimal: {
      const decimal d = v.as_decimal();
      store(s, d.units());
      kinds()[c] = static_cast<unsigned char>(k_decimal + d.scale());
      return;
    }
    case kind::long_:
      store(s, v.as_long());
      kinds()[c] = k_long;
      return;
    case kind::double_:
      store(s, v.as_double());
      kinds()[c] = k_double;
      return;
    case kind::date:
      store(s, date_word(v.as_date()));
      kinds()[c] = k_date;
      return;
    case kind::time:
      store(s, v.as_time().micros);
      kinds()[c] = k_time;
      return;
    case kind::datetime: {
      // Each change takes a new 16 bytes, so a packed_cell kept from before still points to its
      // own date and time.
      std::byte* p = arena.allocate(16, alignof(std::int64_t));
      store(p, date_word(v.as_datetime().date));
      store(p + 8, v.as_datetime().time.micros);
      store(s, static_cast<const std::byte*>(p));
      kinds()[c] = k_datetime;
      return;
    }
  }
}

// The view of a short text points into the slot itself, so setting the cell again overwrites what
// it shows; that of a long text points to bytes that a change leaves alone.
std::optional<std::string_view> report_row::text_at(std::size_t c) const {
  const unsigned char k = kind_at(c);
  if (k == k_text) return read_text(load<const std::byte*>(slot(c)));
  if (!is_text(k)) return std::nullopt;
  return std::string_view(reinterpret_cast<const char*>(slot(c)), k - k_short);
}

// Two texts are compared by content even when their kinds differ. Doubles go through get because
// equal values can differ in their bits, as 0.0 and -0.0 do.
bool report_row::same_value(std::size_t c, const report_row& other) const {
  const unsigned char a = kind_at(c);
  const unsigned char b = other.kind_at(c);
  if (is_text(a) && is_text(b)) return *text_at(c) == *other.text_at(c);
  if (a == b && a == k_null) return true;
  if (a == b && is_word(a)) return load<std::int64_t>(slot(c)) == load<std::int64_t>(other.slot(c));
  return get(c) == other.get(c);
}

std::optional<std::strong_ordering> report_row::compare(std::size_t c,
                                                        const report_row& other) const {
  const unsigned char a = kind_at(c);
  const unsigned char b = other.kind_at(c);
  if (is_text(a) && is_text(b)) {
    const int r = text_at(c)->compare(*other.text_at(c));
    return r < 0 ? std::strong_ordering::less
                 : (r > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
  }
  // Decimals need equal scales here: 2.0 is stored as 20 and 1.50 as 150, so the raw words would
  // order them the wrong way round.
  if (a == b && is_word(a))
    return order_of(load<std::int64_t>(slot(c)), load<std::int64_t>(other.slot(c)));
  return compare_values(get(c), other.get(c));
}

// `kind` is set even when the result is null. A caller has to compare kinds before keys, as keys
// of different kinds have no common order.
std::optional<std::int64_t> report_row::order_key(std::size_t c, unsigned char& kind) const {
  kind = kind_at(c);
  if (is_word(kind)) return load<std::int64_t>(slot(c));
  return std::nullopt;
}

}  // namespace rt

// The one way the writer builds its records: a record is opened with its number (from
// record_numbers.h) and its fields follow in field order, one call per field, little-endian:
//
//   xls::biff_record(record_number::kScl).v(zoom).v(100).take();
//
// The 4-byte header (number, data length) comes first and the length is filled in from the
// bytes when the record is taken, so no builder writes a length of its own. biff_record
// grows as it goes; fixed_record<N> is the same builder over N bytes in place, for the cell
// records written once a cell (it never allocates, and it must be filled exactly).
//
// Also here: the CONTINUE split of a record longer than a version's record limit.
#pragma once

#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "runtime/text/blob.h"

namespace xls {

// The field calls both builders share; Derived appends raw bytes through put().
template <class Derived>
class record_fields {
 public:
  Derived& v(std::uint32_t value) {  // 16 bits, the low bits of the value
    const std::uint8_t b[2] = {static_cast<std::uint8_t>(value),
                               static_cast<std::uint8_t>(value >> 8)};
    return self().put(b, 2);
  }
  Derived& V(std::uint32_t value) {  // 32 bits
    const std::uint8_t b[4] = {
        static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
        static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    return self().put(b, 4);
  }
  Derived& C(std::uint32_t value) {  // 8 bits, the low bits of the value
    const std::uint8_t b = static_cast<std::uint8_t>(value);
    return self().put(&b, 1);
  }
  Derived& d(double value) {  // IEEE 754, low word first
    const auto bits = std::bit_cast<std::uint64_t>(value);
    V(static_cast<std::uint32_t>(bits));
    return V(static_cast<std::uint32_t>(bits >> 32));
  }
  Derived& raw(std::span<const std::uint8_t> data) { return self().put(data.data(), data.size()); }
  Derived& raw(const rt::blob& data) { return self().put(data.data(), data.size()); }

 protected:
  // The header's two fields; the length is a placeholder until the record is complete.
  void open(std::uint16_t number) { v(number).v(0); }

 private:
  Derived& self() { return static_cast<Derived&>(*this); }
};

class biff_record : public record_fields<biff_record> {
 public:
  using bytes = rt::blob;

  explicit biff_record(std::uint16_t ai_number);
  // Builds into `into`, which is cleared first and keeps its capacity: writers of many
  // records of one kind reuse one buffer instead of allocating a record each.
  biff_record(std::uint16_t ai_number, bytes& into);
  biff_record(const biff_record&) = delete;
  biff_record& operator=(const biff_record&) = delete;

  biff_record& zeros(std::size_t count);

  // The whole record. The length field holds the data byte count; a record longer than
  // 65535 data bytes keeps the low 16 bits (only picture data comes near, and it is split
  // into CONTINUE records, which rewrites the first piece's length).
  bytes take();
  // The whole record, left in the buffer it was built in.
  const bytes& finish();

  biff_record& put(const std::uint8_t* data, std::size_t size) {
    ib_record.append(data, size);
    return *this;
  }

 private:
  bytes ib_own;
  bytes& ib_record;
};

// N bytes, header included, built in place. Every field must land inside the N bytes and
// the record is complete only when all N are written.
template <std::size_t N>
class fixed_record : public record_fields<fixed_record<N>> {
 public:
  static_assert(N >= 4 && N - 4 <= 0xFFFF, "a record has a header and at most 65535 data bytes");

  explicit fixed_record(std::uint16_t ai_number) {
    this->open(ai_number);
    ib_bytes[2] = static_cast<std::uint8_t>(N - 4);
    ib_bytes[3] = static_cast<std::uint8_t>((N - 4) >> 8);
  }

  fixed_record& put(const std::uint8_t* data, std::size_t size) {
    assert(il_at + size <= N && "a field beyond the record's fixed size");
    std::memcpy(ib_bytes.data() + il_at, data, size);  // a store of the field's width, inlined
    il_at += size;
    return *this;
  }

  // The complete record.
  const std::uint8_t* data() const {
    assert(il_at == N && "a fixed record taken before all its fields were written");
    return ib_bytes.data();
  }
  static constexpr std::size_t size() { return N; }

 private:
  std::array<std::uint8_t, N> ib_bytes{};
  std::size_t il_at = 0;
};

// A record of more than `limit` bytes (header included) as a first piece of `limit` bytes,
// whose length field is rewritten to limit - 4, and CONTINUE records of at most `limit` data
// bytes each. A record within the limit, or a limit that leaves no room for data, gives the
// record back unchanged.
rt::blob continued(const rt::blob& record, std::size_t limit);

}  // namespace xls

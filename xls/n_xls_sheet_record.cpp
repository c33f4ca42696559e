// Record builder shared by the worksheets of both file versions.
#include "xls/n_xls_sheet_record.h"

#include <cstring>
#include <utility>

namespace {

// Emits the low `width` bytes of the value, lowest first, whatever the byte order of the host:
// 0x1234 with width 2 gives 34 12. Bits above the width are dropped, so v() keeps 16 bits and C()
// keeps 8 of their 32-bit argument.
void append_le(rt::blob& out, std::uint64_t value, int width) {
  for (int i = 0; i < width; ++i) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    value >>= 8;
  }
}

}  // namespace

n_xls_sheet_record::n_xls_sheet_record(std::uint16_t ai_number) {
  append_le(ib_record, ai_number, 2);
  // Holds the place of the body length until take() fills it in.
  append_le(ib_record, 0, 2);
}

n_xls_sheet_record& n_xls_sheet_record::v(std::uint32_t value) {
  append_le(ib_record, value, 2);
  return *this;
}

n_xls_sheet_record& n_xls_sheet_record::V(std::uint32_t value) {
  append_le(ib_record, value, 4);
  return *this;
}

n_xls_sheet_record& n_xls_sheet_record::C(std::uint32_t value) {
  append_le(ib_record, value, 1);
  return *this;
}

n_xls_sheet_record& n_xls_sheet_record::d(double value) {
  std::uint64_t bits = 0;
  static_assert(sizeof bits == sizeof value);
  std::memcpy(&bits, &value, sizeof bits);
  append_le(ib_record, bits, 8);
  return *this;
}

n_xls_sheet_record& n_xls_sheet_record::raw(std::span<const std::uint8_t> data) {
  ib_record.append(data.data(), data.size());
  return *this;
}

n_xls_sheet_record& n_xls_sheet_record::zeros(std::size_t count) {
  ib_record.resize(ib_record.size() + count, 0);
  return *this;
}

n_xls_sheet_record::bytes n_xls_sheet_record::take() {
  // The length leaves out the four header bytes: after v(1).V(2) the buffer has 10 bytes and the
  // field gets 6. The buffer is then moved out, so the builder must not be used again.
  const std::size_t length = ib_record.size() - 4;
  ib_record[2] = static_cast<std::uint8_t>(length & 0xFF);
  ib_record[3] = static_cast<std::uint8_t>((length >> 8) & 0xFF);
  return std::move(ib_record);
}

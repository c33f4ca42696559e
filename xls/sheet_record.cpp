// Record builder shared by the worksheets of both file versions.
#include "xls/sheet_record.h"

#include <bit>
#include <utility>

#include "xls/support/n_xls_subroutines_v5.h"

namespace {

// Every field goes through the one packer of the writer (stateless).
const n_xls_subroutines_v5 kPacker;
const n_xls_subroutines_v5& packer() { return kPacker; }

}  // namespace

xls::sheet_record::sheet_record(std::uint16_t ai_number) : ib_record(ib_own) {
  packer().append(ib_record, 'v', ai_number);
  packer().append(ib_record, 'v', 0);
}

xls::sheet_record::sheet_record(std::uint16_t ai_number, bytes& into) : ib_record(into) {
  ib_record.clear();
  packer().append(ib_record, 'v', ai_number);
  packer().append(ib_record, 'v', 0);
}

xls::sheet_record& xls::sheet_record::v(std::uint32_t value) {
  packer().append(ib_record, 'v', value);
  return *this;
}

xls::sheet_record& xls::sheet_record::V(std::uint32_t value) {
  packer().append(ib_record, 'V', value);
  return *this;
}

xls::sheet_record& xls::sheet_record::C(std::uint32_t value) {
  packer().append(ib_record, 'C', value);
  return *this;
}

xls::sheet_record& xls::sheet_record::d(double value) {
  // The IEEE 754 bits as two 32-bit fields, low word first: the bytes of of_pack('d')
  // without the temporary blob that form returns.
  const auto bits = std::bit_cast<std::uint64_t>(value);
  packer().append(ib_record, 'V', static_cast<std::uint32_t>(bits));
  packer().append(ib_record, 'V', static_cast<std::uint32_t>(bits >> 32));
  return *this;
}

xls::sheet_record& xls::sheet_record::raw(std::span<const std::uint8_t> data) {
  ib_record.append(data.data(), data.size());
  return *this;
}

xls::sheet_record& xls::sheet_record::zeros(std::size_t count) {
  ib_record.resize(ib_record.size() + count, 0);
  return *this;
}

const xls::sheet_record::bytes& xls::sheet_record::finish() {
  const std::size_t length = ib_record.size() - 4;
  ib_record[2] = static_cast<std::uint8_t>(length & 0xFF);
  ib_record[3] = static_cast<std::uint8_t>((length >> 8) & 0xFF);
  return ib_record;
}

xls::sheet_record::bytes xls::sheet_record::take() {
  finish();
  return std::move(ib_record);
}

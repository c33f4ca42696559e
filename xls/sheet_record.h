// One worksheet record being built: the 4-byte header (record number, data length)
// followed by its fields, each appended in field order. The data length is filled in
// when the record is taken, so a builder never writes a wrong length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "runtime/text/blob.h"

namespace xls {

class sheet_record {
 public:
  using bytes = rt::blob;

  explicit sheet_record(std::uint16_t ai_number);
  // Builds into `into`, which is cleared first and keeps its capacity: the cell writers
  // reuse one such buffer instead of allocating a record per cell.
  sheet_record(std::uint16_t ai_number, bytes& into);
  sheet_record(const sheet_record&) = delete;
  sheet_record& operator=(const sheet_record&) = delete;

  sheet_record& v(std::uint32_t value);  // 16 bits, low bits of the value
  sheet_record& V(std::uint32_t value);  // 32 bits
  sheet_record& C(std::uint32_t value);  // 8 bits, low bits of the value
  sheet_record& d(double value);         // IEEE 754 double
  sheet_record& raw(std::span<const std::uint8_t> data);
  sheet_record& zeros(std::size_t count);

  // The whole record. The data length field holds the data byte count; a record longer
  // than 65535 data bytes keeps the low 16 bits (only pictures come near, and they are
  // split into CONTINUE records by the sheet, which rewrites the first piece's length).
  bytes take();
  // The whole record, left in the buffer it was built in.
  const bytes& finish();

 private:
  bytes ib_own;
  bytes& ib_record;
};

}  // namespace xls

// The record builder and the CONTINUE split; see biff_record.h.
#include "xls/support/biff_record.h"

#include <algorithm>
#include <utility>

#include "xls/support/record_numbers.h"

xls::biff_record::biff_record(std::uint16_t ai_number) : ib_record(ib_own) {
  ib_record.reserve(32);  // most records are short: one allocation, not one per doubling
  open(ai_number);
}

xls::biff_record::biff_record(std::uint16_t ai_number, bytes& into) : ib_record(into) {
  ib_record.clear();
  open(ai_number);
}

xls::biff_record& xls::biff_record::zeros(std::size_t count) {
  ib_record.resize(ib_record.size() + count, 0);
  return *this;
}

const xls::biff_record::bytes& xls::biff_record::finish() {
  const std::size_t length = ib_record.size() - 4;
  ib_record[2] = static_cast<std::uint8_t>(length & 0xFF);
  ib_record[3] = static_cast<std::uint8_t>((length >> 8) & 0xFF);
  return ib_record;
}

xls::biff_record::bytes xls::biff_record::take() {
  finish();
  return std::move(ib_record);
}

rt::blob xls::continued(const rt::blob& record, std::size_t limit) {
  if (record.size() <= limit || limit <= 4) return record;
  rt::blob out = record.mid(0, limit);
  const std::size_t first_length = limit - 4;
  out[2] = static_cast<std::uint8_t>(first_length & 0xFF);
  out[3] = static_cast<std::uint8_t>(first_length >> 8);
  for (std::size_t at = limit; at < record.size(); at += limit) {
    const std::size_t length = std::min(limit, record.size() - at);
    out += biff_record(record_number::kContinue).raw(std::span(record.data() + at, length)).take();
  }
  return out;
}

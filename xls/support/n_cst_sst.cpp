// Shared string table: distinct texts through the text store, then the SST/CONTINUE records
// with the EXTSST buckets collected on the way, one record at a time.
#include "xls/support/n_cst_sst.h"

#include <algorithm>
#include <cassert>

#include "xls/support/biff_record.h"
#include "xls/support/record_numbers.h"

namespace {

namespace rn = xls::record_number;

constexpr std::size_t max_text_units = 32767;
constexpr std::size_t kMaxBuckets = 128;  // EXTSST's 8-byte buckets within one record

// Bytes of the text that are stored: whole code units, at most max_text_units of them,
// never ending between the two halves of a surrogate pair.
std::size_t storable_size(const rt::utf16le& text) {
  std::size_t units = text.units();
  if (units > max_text_units) {
    units = max_text_units;
    const char16_t last = text.unit(units - 1);
    if (last >= 0xD800 && last <= 0xDBFF) --units;
  }
  return units * 2;
}

// The running state of one SST build: one record at a time in a buffer that is handed to
// the sink when the record is complete (no sink: the records are only counted). It puts
// its headers itself rather than through biff_record, since it also runs without any
// buffer, counting what the records take before the sheets' offsets are placed, and it cuts
// its own CONTINUE records between characters.
class sst_builder {
 public:
  sst_builder(const n_cst_sst::record_sink& sink, std::uint32_t offset, std::uint32_t limit,
              std::uint32_t total_in_doc, std::uint32_t total_unique)
      : sink_(sink), limit_(limit), absolute_pos_(offset + 12) {
    if (sink_) record_.reserve(limit_);
    put_u16(rn::kSst);
    put_u16(0);  // length, set when the record is complete
    put_u32(total_in_doc);
    put_u32(total_unique);
  }

  // Adds one entry (character count, option byte, text); `starts_bucket` records its
  // bucket entry where its count field lands.
  void add(const std::uint8_t* entry, std::size_t entry_size, bool starts_bucket,
           std::vector<st_extsst_item>& items) {
    const std::uint8_t* text = entry + 3;
    const std::uint32_t length = static_cast<std::uint32_t>(entry_size - 3);
    // A text that does not fit is split only when a whole character fits before the cut;
    // otherwise it starts the next record.
    if (relative_pos_ + 3 + length > limit_ && first_part(text, length) == 0) close_record(true);
    if (starts_bucket) items.push_back({absolute_pos_, static_cast<std::uint16_t>(relative_pos_)});
    if (relative_pos_ + 3 + length <= limit_) {
      put_bytes(entry, 3 + length);
      return;
    }
    // Split: the first part fills the record with whole characters, the rest continues in
    // CONTINUE records, each opened by the option byte.
    const std::uint32_t part = first_part(text, length);
    put_bytes(entry, 3 + part);
    std::uint32_t pos = part;
    while (pos < length) {
      close_record(true);
      const std::uint32_t take = whole_characters(text, length, pos, limit_ - relative_pos_ - 1);
      put_bytes(entry + 2, 1);  // the option byte
      put_bytes(text + pos, take);
      pos += take;
    }
  }

  // Bytes of the text from `from` that fit in `room` bytes, cut between characters: an
  // even count, and never between the two halves of a surrogate pair (readers decode
  // each record's piece on its own).
  static std::uint32_t whole_characters(const std::uint8_t* text, std::uint32_t length,
                                        std::uint32_t from, std::uint32_t room) {
    std::uint32_t take = std::min(length - from, room);
    take -= take % 2;
    if (from + take < length && take >= 2) {
      const std::uint32_t last = from + take - 2;
      const auto unit = static_cast<char16_t>(text[last] | text[last + 1] << 8);
      if (unit >= 0xD800 && unit <= 0xDBFF) take -= 2;
    }
    return take;
  }

  // Bytes of a text that does not fit that go into the open record; 0 when the record
  // has no room for its entry header and one character.
  std::uint32_t first_part(const std::uint8_t* text, std::uint32_t length) const {
    const std::uint32_t room = limit_ - relative_pos_;
    if (room <= 4) return 0;
    return whole_characters(text, length, 0, room - 3);
  }

  // Completes the last record; the total size of all records.
  std::uint32_t finish() {
    if (has_entries_ || first_) close_record(false);
    return total_;
  }

  bool ok() const { return ok_; }

 private:
  void put_u16(std::uint32_t value) {
    const std::uint8_t b[2] = {static_cast<std::uint8_t>(value),
                               static_cast<std::uint8_t>(value >> 8)};
    put_raw(b, 2);
  }
  void put_u32(std::uint32_t value) {
    put_u16(value & 0xFFFF);
    put_u16(value >> 16);
  }
  void put_raw(const std::uint8_t* data, std::size_t count) {
    if (sink_) record_.append(data, count);
    size_ += static_cast<std::uint32_t>(count);
  }
  // Entry bytes: they move both positions.
  void put_bytes(const std::uint8_t* data, std::uint32_t count) {
    put_raw(data, count);
    has_entries_ = true;
    relative_pos_ += count;
    absolute_pos_ += count;
  }

  void close_record(bool open_next) {
    const std::uint32_t data_length = size_ - 4;
    if (sink_) {
      record_[2] = static_cast<std::uint8_t>(data_length);
      record_[3] = static_cast<std::uint8_t>(data_length >> 8);
      if (!sink_(record_.data(), record_.size())) ok_ = false;
      record_.clear();
    }
    total_ += size_;
    size_ = 0;
    has_entries_ = false;
    first_ = false;
    if (!open_next) return;
    put_u16(rn::kContinue);
    put_u16(0);
    relative_pos_ = 4;
    absolute_pos_ += 4;
  }

  const n_cst_sst::record_sink& sink_;
  const std::uint32_t limit_;
  rt::blob record_;         // the open record (only with a sink)
  std::uint32_t size_ = 0;  // bytes of the open record, header included
  std::uint32_t total_ = 0;
  bool has_entries_ = false;
  bool first_ = true;
  bool ok_ = true;
  std::uint32_t relative_pos_ = 12;  // header and the two counts of the SST record
  std::uint32_t absolute_pos_;
};

}  // namespace

std::uint32_t n_cst_sst::of_add_string(std::string_view as_value) {
  return of_add_string(invo_unicode.of_ansi2unicode(as_value));
}

std::uint32_t n_cst_sst::of_add_string(const rt::utf16le& ab_value) {
  ++il_total_in_doc;
  bool added = false;
  const std::uint32_t number =
      invo_texts.find_or_add(ab_value.bytes().data(), storable_size(ab_value), added);
  if (added) ++il_total_unique;
  return number;
}

rt::blob n_cst_sst::of_get_sst(std::uint32_t al_offset) {
  rt::blob out;
  bool ok = true;
  of_write_sst(
      al_offset,
      [&out](const std::uint8_t* data, std::size_t size) {
        out.append(data, size);
        return true;
      },
      ok);
  return out;
}

std::uint32_t n_cst_sst::of_write_sst(std::uint32_t al_offset, const record_sink& sink, bool& ok) {
  // Buckets grow with the table so that EXTSST always fits one record (at most 128 buckets).
  ii_string_per_extsst =
      static_cast<std::uint16_t>(std::max<std::uint32_t>(8, il_total_unique / kMaxBuckets + 1));
  i_extsst_items.clear();
  sst_builder builder(sink, al_offset, il_limit, il_total_in_doc, il_total_unique);
  std::uint32_t k = 0;
  invo_texts.for_each_entry([&](const std::uint8_t* entry, std::size_t size) {
    builder.add(entry, size, k % ii_string_per_extsst == 0, i_extsst_items);
    ++k;
  });
  const std::uint32_t total = builder.finish();
  ok = builder.ok();
  return total;
}

rt::blob n_cst_sst::of_get_extsst() const {
  assert(i_extsst_items.size() <= kMaxBuckets && "EXTSST no longer fits one record");
  xls::biff_record record(rn::kExtsst);
  record.v(ii_string_per_extsst);
  for (const st_extsst_item& item : i_extsst_items) {
    record.V(item.il_absolute_pos).v(item.ii_relative_pos).v(0);  // reserved
  }
  return record.take();
}

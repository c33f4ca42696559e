// Shared string table: distinct texts through the hash map, then the SST/CONTINUE records
// with the EXTSST buckets collected on the way.
#include "xls/support/n_cst_sst.h"

#include <algorithm>

namespace {

constexpr std::size_t max_text_units = 32767;

// Cuts a text to whole code units and at most max_text_units, never between a surrogate pair.
rt::utf16le storable(const rt::utf16le& text) {
  std::size_t units = text.units();
  if (units > max_text_units) {
    units = max_text_units;
    const char16_t last = text.unit(units - 1);
    if (last >= 0xD800 && last <= 0xDBFF) --units;
  }
  if (units * 2 == text.size()) return text;
  return rt::utf16le(text.bytes().mid(0, units * 2));
}

// The running state of one SST build.
class sst_builder {
 public:
  sst_builder(const n_xls_subroutines_v97& sub, std::uint32_t offset, std::uint32_t limit,
              std::uint32_t total_in_doc, std::uint32_t total_unique)
      : sub_(sub),
        limit_(limit),
        total_in_doc_(total_in_doc),
        total_unique_(total_unique),
        absolute_pos_(offset + 12) {}

  // Adds one text; `starts_bucket` records its bucket entry where its count field lands.
  void add(const rt::blob& text, bool starts_bucket, std::vector<st_extsst_item>& items) {
    const std::uint32_t length = static_cast<std::uint32_t>(text.size());
    // A text that does not fit is split only when a whole character fits before the cut;
    // otherwise it starts the next record.
    if (relative_pos_ + 3 + length > limit_ && first_part(text) == 0) close_record(true);
    if (starts_bucket) items.push_back({absolute_pos_, static_cast<std::uint16_t>(relative_pos_)});
    if (relative_pos_ + 3 + length <= limit_) {
      put_header(length);
      put_bytes(text, 0, length);
      return;
    }
    // Split: the first part fills the record with whole characters, the rest continues in
    // CONTINUE records, each opened by the option byte.
    const std::uint32_t part = first_part(text);
    put_header(length);
    put_bytes(text, 0, part);
    std::uint32_t pos = part;
    while (pos < length) {
      close_record(true);
      const std::uint32_t take = whole_characters(text, pos, limit_ - relative_pos_ - 1);
      put_option();
      put_bytes(text, pos, take);
      pos += take;
    }
  }

  // Bytes of the text from `from` that fit in `room` bytes, cut between characters: an
  // even count, and never between the two halves of a surrogate pair (readers decode
  // each record's piece on its own).
  static std::uint32_t whole_characters(const rt::blob& text, std::uint32_t from,
                                        std::uint32_t room) {
    std::uint32_t take = std::min(static_cast<std::uint32_t>(text.size()) - from, room);
    take -= take % 2;
    if (from + take < text.size() && take >= 2) {
      const std::uint32_t last = from + take - 2;
      const auto unit = static_cast<char16_t>(text[last] | text[last + 1] << 8);
      if (unit >= 0xD800 && unit <= 0xDBFF) take -= 2;
    }
    return take;
  }

  // Bytes of a text that does not fit that go into the open record; 0 when the record
  // has no room for its entry header and one character.
  std::uint32_t first_part(const rt::blob& text) const {
    const std::uint32_t room = limit_ - relative_pos_;
    if (room <= 4) return 0;
    return whole_characters(text, 0, room - 3);
  }

  rt::blob finish() {
    if (!entries_.empty() || first_) close_record(false);
    return std::move(out_);
  }

 private:
  void put_header(std::uint32_t length) {
    sub_.append(entries_, 'v', length / 2);  // character count of the whole text
    put_option();
    relative_pos_ += 2;
    absolute_pos_ += 2;
  }
  void put_option() {
    entries_.push_back(0x01);  // uncompressed UTF-16
    relative_pos_ += 1;
    absolute_pos_ += 1;
  }
  void put_bytes(const rt::blob& text, std::uint32_t from, std::uint32_t count) {
    entries_.append(text.data() + from, count);
    relative_pos_ += count;
    absolute_pos_ += count;
  }

  void close_record(bool open_next) {
    if (first_) {
      sub_.append(out_, 'v', 0x00FC);
      sub_.append(out_, 'v', entries_.size() + 8);
      sub_.append(out_, 'V', total_in_doc_);
      sub_.append(out_, 'V', total_unique_);
    } else {
      sub_.append(out_, 'v', 0x003C);
      sub_.append(out_, 'v', entries_.size());
    }
    out_ += entries_;
    entries_.clear();
    first_ = false;
    if (!open_next) return;
    relative_pos_ = 4;
    absolute_pos_ += 4;
  }

  const n_xls_subroutines_v97& sub_;
  const std::uint32_t limit_;
  const std::uint32_t total_in_doc_;
  const std::uint32_t total_unique_;
  rt::blob out_;
  rt::blob entries_;
  bool first_ = true;
  std::uint32_t relative_pos_ = 12;  // header and the two counts of the SST record
  std::uint32_t absolute_pos_;
};

}  // namespace

std::uint32_t n_cst_sst::of_add_string(std::string_view as_value) {
  return of_add_string(invo_unicode.of_ansi2unicode(as_value));
}

std::uint32_t n_cst_sst::of_add_string(const rt::utf16le& ab_value) {
  ++il_total_in_doc;
  const rt::utf16le text = storable(ab_value);
  if (auto position = invo_hash.of_get_value(text)) return *position - 1;
  ++il_total_unique;
  ib_st.push_back(text);
  invo_hash.of_set_value(text, il_total_unique);
  return il_total_unique - 1;
}

rt::blob n_cst_sst::of_get_sst(std::uint32_t al_offset) {
  // Buckets grow with the table so that EXTSST always fits one record (at most 128 buckets).
  ii_string_per_extsst =
      static_cast<std::uint16_t>(std::max<std::uint32_t>(8, il_total_unique / 128 + 1));
  i_extsst_items.clear();
  sst_builder builder(invo_sub, al_offset, il_limit, il_total_in_doc, il_total_unique);
  for (std::uint32_t k = 0; k < il_total_unique; ++k) {
    builder.add(ib_st[k].bytes(), k % ii_string_per_extsst == 0, i_extsst_items);
  }
  return builder.finish();
}

rt::blob n_cst_sst::of_get_extsst() const {
  rt::blob out;
  out.reserve(6 + 8 * i_extsst_items.size());
  invo_sub.append(out, 'v', 0x00FF);
  invo_sub.append(out, 'v', 8 * i_extsst_items.size() + 2);
  invo_sub.append(out, 'v', ii_string_per_extsst);
  for (const st_extsst_item& item : i_extsst_items) {
    invo_sub.append(out, 'V', item.il_absolute_pos);
    invo_sub.append(out, 'v', item.ii_relative_pos);
    invo_sub.append(out, 'v', 0);
  }
  return out;
}

// Shared string texts: block storage of the SST entries and the open-addressing index.
#include "xls/support/sst_texts.h"

#include <cassert>
#include <cstring>

namespace {

constexpr std::size_t min_capacity = 64;

std::uint64_t load64(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

std::uint64_t mix(std::uint64_t h) {
  h ^= h >> 32;
  h *= 0xD6E8FEB86659FD93ull;
  h ^= h >> 32;
  return h;
}

}  // namespace

std::uint64_t xls::sst_texts::hash_of(const std::uint8_t* bytes, std::size_t size) {
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ (size * 0xC2B2AE3D27D4EB4Full);
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) h = (h ^ load64(bytes + i)) * 0xFF51AFD7ED558CCDull;
  if (i < size) {
    std::uint64_t tail = 0;
    std::memcpy(&tail, bytes + i, size - i);
    h = (h ^ tail) * 0xFF51AFD7ED558CCDull;
  }
  return mix(h);
}

const std::uint8_t* xls::sst_texts::entry_at(std::uint32_t number) const {
  const std::uint64_t at = marks_[number / mark_every];
  std::size_t block = static_cast<std::size_t>(at >> 32);
  const std::uint8_t* p = blocks_[block].get() + static_cast<std::uint32_t>(at);
  for (std::uint32_t k = number % mark_every; k > 0; --k) {
    p += entry_size(p);
    // An entry that did not fit its block's rest starts the next block.
    if (p == blocks_[block].get() + block_used_[block]) p = blocks_[++block].get();
  }
  return p;
}

bool xls::sst_texts::same_text(std::uint32_t number, const std::uint8_t* bytes,
                               std::size_t size) const {
  const std::uint8_t* entry = entry_at(number);
  // An empty text may come without storage: no pointer is handed on for it.
  return entry_size(entry) == 3 + size && (size == 0 || std::memcmp(entry + 3, bytes, size) == 0);
}

std::uint32_t xls::sst_texts::find_or_add(const std::uint8_t* bytes, std::size_t size,
                                          bool& added) {
  if (indexed_ != count_) rebuild_index();
  // At most 7 of 10 slots in use, so every probe run ends at an empty slot.
  if ((static_cast<std::size_t>(count_) + 1) * 10 > slots_.size() * 7) {
    grow_index(slots_.empty() ? min_capacity : slots_.size() * 2);
  }
  assert((static_cast<std::size_t>(count_) + 1) * 10 <= slots_.size() * 7 &&
         "the text index is fuller than 7 of 10 slots");
  const std::uint32_t tag = static_cast<std::uint32_t>(hash_of(bytes, size) >> 32);
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = tag & mask;
  for (; slots_[i].ref != 0; i = (i + 1) & mask) {
    if (slots_[i].tag == tag && same_text(slots_[i].ref - 1, bytes, size)) {
      added = false;
      return slots_[i].ref - 1;
    }
  }
  store(bytes, size);
  slots_[i] = {tag, count_ + 1};
  added = true;
  ++indexed_;
  return count_++;
}

void xls::sst_texts::store(const std::uint8_t* bytes, std::size_t size) {
  const std::size_t entry = 3 + size;
  if (blocks_.empty() || block_size - block_used_.back() < entry) {
    // Left uninitialised: only the bytes written are ever touched.
    blocks_.emplace_back(new std::uint8_t[block_size]);
    block_used_.push_back(0);
  }
  const std::size_t block = blocks_.size() - 1;
  std::uint8_t* p = blocks_[block].get() + block_used_[block];
  p[0] = static_cast<std::uint8_t>(size / 2);
  p[1] = static_cast<std::uint8_t>(size / 2 >> 8);
  p[2] = 0x01;  // uncompressed UTF-16
  if (size > 0) std::memcpy(p + 3, bytes, size);
  if (count_ % mark_every == 0) {
    marks_.push_back(static_cast<std::uint64_t>(block) << 32 | block_used_[block]);
  }
  block_used_[block] += static_cast<std::uint32_t>(entry);
}

void xls::sst_texts::place(std::uint32_t tag, std::uint32_t ref) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = tag & mask;
  while (slots_[i].ref != 0) i = (i + 1) & mask;
  slots_[i] = {tag, ref};
}

void xls::sst_texts::grow_index(std::size_t capacity) {
  std::vector<slot> old(capacity);
  old.swap(slots_);
  for (const slot& s : old) {
    if (s.ref != 0) place(s.tag, s.ref);
  }
}

void xls::sst_texts::release_index() {
  std::vector<slot>().swap(slots_);
  std::vector<std::uint64_t>().swap(marks_);
  indexed_ = 0;
}

void xls::sst_texts::rebuild_index() {
  release_index();
  std::size_t capacity = min_capacity;
  while ((static_cast<std::size_t>(count_) + 1) * 10 > capacity * 7) capacity *= 2;
  slots_.resize(capacity);
  std::uint32_t number = 0;
  for (std::size_t b = 0; b < blocks_.size(); ++b) {
    for (std::uint32_t at = 0; at < block_used_[b];) {
      const std::uint8_t* entry = blocks_[b].get() + at;
      if (number % mark_every == 0) marks_.push_back(static_cast<std::uint64_t>(b) << 32 | at);
      const std::size_t size = entry_size(entry);
      ++number;
      place(static_cast<std::uint32_t>(hash_of(entry + 3, size - 3) >> 32), number);
      at += static_cast<std::uint32_t>(size);
    }
  }
  indexed_ = count_;
}

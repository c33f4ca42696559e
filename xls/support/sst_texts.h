// The distinct texts of a shared string table, each stored once as the bytes of its SST
// entry (character count, option byte 0x01, UTF-16LE), back to back in fixed-size blocks
// that never move. An open-addressing index of (hash tag, text number) slots finds a
// text's number without a scan and without a copy of the key; it can be released once no
// more texts come and is rebuilt from the stored texts if one does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace xls {

class sst_texts {
 public:
  // Bytes of the longest entry: a 32767-character text and its 3-byte head.
  static constexpr std::size_t max_entry_size = 3 + 2 * 32767;

  // The 0-based number (order of first appearance) of the UTF-16LE text of `size` bytes
  // (even, at most 65534); `added` tells whether it was new and has just been stored.
  std::uint32_t find_or_add(const std::uint8_t* bytes, std::size_t size, bool& added);

  std::uint32_t count() const { return count_; }

  // Calls f(entry, entry_size) for every stored entry in order of first appearance.
  template <class F>
  void for_each_entry(F&& f) const {
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
      const std::uint8_t* p = blocks_[b].get();
      const std::uint8_t* end = p + block_used_[b];
      while (p < end) {
        const std::size_t size = entry_size(p);
        f(p, size);
        p += size;
      }
    }
  }

  // Frees the index and the kept text positions.
  void release_index();

  static std::size_t entry_size(const std::uint8_t* entry) {
    return 3 + 2 * (static_cast<std::size_t>(entry[0]) | static_cast<std::size_t>(entry[1]) << 8);
  }

 private:
  static constexpr std::size_t block_size = std::size_t{1} << 18;
  // One start position is kept for every mark_every-th text; a text is reached from the
  // mark before it by stepping over at most mark_every - 1 neighbouring entries.
  static constexpr std::uint32_t mark_every = 8;

  struct slot {
    std::uint32_t tag = 0;  // high half of the text's hash; its low bits give the home slot
    std::uint32_t ref = 0;  // text number + 1; 0 = empty
  };

  static std::uint64_t hash_of(const std::uint8_t* bytes, std::size_t size);
  const std::uint8_t* entry_at(std::uint32_t number) const;
  bool same_text(std::uint32_t number, const std::uint8_t* bytes, std::size_t size) const;
  void store(const std::uint8_t* bytes, std::size_t size);
  void place(std::uint32_t tag, std::uint32_t ref);
  void grow_index(std::size_t capacity);
  void rebuild_index();

  std::vector<std::unique_ptr<std::uint8_t[]>> blocks_;
  std::vector<std::uint32_t> block_used_;
  // Where every mark_every-th text's entry starts: block << 32 | offset in the block.
  std::vector<std::uint64_t> marks_;
  std::vector<slot> slots_;
  std::uint32_t count_ = 0;
  std::uint32_t indexed_ = 0;  // texts the index and marks cover
};

}  // namespace xls

// Append-only byte buffer of a workbook substream, kept in chunks of at most 4048 bytes and
// written chunk by chunk into a stream. Invariant (asserted): every chunk but the last holds
// exactly 4048 bytes and only the last one is partly filled, so chunk boundaries fall at
// multiples of 4048 of the contents whatever the sizes of the appends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/storage/storagestream.h"
#include "runtime/text/blob.h"

class n_xls_data {
 public:
  // Opens a new, empty chunk behind a full one (only of_append calls it); 1.
  int of_add_item();
  // Appends the bytes (nothing for an empty blob); 1. The argument is left unchanged.
  int of_append(const rt::blob& ab_data);
  int of_append(const std::uint8_t* data, std::size_t size);
  // Writes the chunks in order, one write per chunk, then releases them and resets the
  // counters so the buffer can be filled again. 1, or -1 when a write failed (the remaining
  // chunks are still written, the buffer is emptied all the same).
  int of_write(rt::storagestream& ai_stream);

  // The chunks so far, in order (for tests and owners that inspect their bytes).
  const std::vector<rt::blob>& chunks() const { return ib_arr; }
  std::uint32_t chunk_count() const { return il_count; }
  std::uint16_t current_size() const { return ii_current_size; }
  // Bytes appended since creation or the last of_write.
  std::uint64_t total_size() const { return il_total_size; }

 private:
  static constexpr std::uint16_t ii_max_current_size = 4048;
  std::vector<rt::blob> ib_arr;
  std::uint32_t il_count = 0;
  std::uint16_t ii_current_size = ii_max_current_size;
  std::uint64_t il_total_size = 0;
};

// Chunked output buffer: appends fill the current chunk to 4048 bytes before opening the next.
#include "xls/support/n_xls_data.h"

#include <algorithm>
#include <cassert>

#include "runtime/result_codes.h"

int n_xls_data::of_add_item() {
  // A chunk is opened only behind a full one: all chunks but the last hold 4048 bytes.
  assert((ib_arr.empty() || ib_arr.back().size() == ii_max_current_size) &&
         "a chunk opened before the last one is full");
  ++il_count;
  ii_current_size = 0;
  ib_arr.emplace_back();
  ib_arr.back().reserve(ii_max_current_size);
  return rt::result::done;
}

int n_xls_data::of_append(const rt::blob& ab_data) {
  return of_append(ab_data.data(), ab_data.size());
}

int n_xls_data::of_append(const std::uint8_t* data, std::size_t size) {
  il_total_size += size;
  while (size > 0) {
    if (ii_current_size == ii_max_current_size) of_add_item();
    const std::size_t room = ii_max_current_size - ii_current_size;
    const std::size_t n = std::min(room, size);
    ib_arr.back().append(data, n);
    ii_current_size = static_cast<std::uint16_t>(ii_current_size + n);
    data += n;
    size -= n;
  }
  assert(il_count == ib_arr.size() && (ib_arr.empty() || ib_arr.back().size() == ii_current_size) &&
         ii_current_size <= ii_max_current_size && "the chunks and their counters disagree");
  return rt::result::done;
}

int n_xls_data::of_write(rt::storagestream& ai_stream) {
  int result = rt::result::done;
  for (const rt::blob& chunk : ib_arr) {
    if (ai_stream.write(chunk) != static_cast<long>(chunk.size())) result = rt::result::failed;
  }
  ib_arr.clear();
  il_count = 0;
  ii_current_size = ii_max_current_size;
  il_total_size = 0;
  return result;
}

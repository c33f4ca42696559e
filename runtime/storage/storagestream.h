// A named stream of a storagefile, opened for writing. The bytes of the stream are exactly the
// concatenation of the writes in call order. One stream of a file is open at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/text/blob.h"

namespace rt {

class storagefile;

class storagestream {
 public:
  storagestream() = default;
  virtual ~storagestream();  // closes the stream if still open
  storagestream(const storagestream&) = delete;
  storagestream& operator=(const storagestream&) = delete;

  // Creates the stream `name` (code-page text, 1 to 31 characters) in the open file.
  // 0 on success; negative when the file is not open, another of its streams is open, the
  // name is empty, too long or already used, or this stream is already open. A failed open
  // closes the file (unless another of its streams is open), so that no lock and no open file
  // are left behind.
  int open(storagefile& file, std::string_view name);

  // Appends the bytes at the stream's end; the number of bytes written, or negative on failure
  // (stream not open, write error).
  virtual long write(const blob& bytes);
  long write(const std::uint8_t* data, std::size_t size);

  // 0 on success; negative when the stream was not open or the write-out failed.
  int close();

  bool is_open() const { return file_ != nullptr; }

 private:
  storagefile* file_ = nullptr;
};

}  // namespace rt

// UTF-16LE text: 2 bytes per code unit, low byte first, no terminator, no byte-order mark.
// Kept apart from code-page text (std::string) so that the two forms of an operation cannot be
// confused. It holds bytes, so an odd trailing byte that arrives from outside is kept as given;
// conversions ignore it.
#pragma once

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/text/blob.h"

namespace rt {

class utf16le {
 public:
  utf16le() = default;
  explicit utf16le(blob bytes) : bytes_(std::move(bytes)) {}
  // From code units, e.g. utf16le::from_units(u"AB") gives 41 00 42 00.
  static utf16le from_units(std::u16string_view units);
  // From UTF-8 text; invalid UTF-8 sequences become U+FFFD.
  static utf16le from_utf8(std::string_view utf8);

  const blob& bytes() const { return bytes_; }
  blob& bytes() { return bytes_; }
  std::size_t size() const { return bytes_.size(); }       // in bytes
  std::size_t units() const { return bytes_.size() / 2; }  // whole code units
  bool empty() const { return bytes_.empty(); }
  bool odd() const { return bytes_.size() % 2 != 0; }

  // Code unit i (0-based, i < units()).
  char16_t unit(std::size_t i) const {
    return static_cast<char16_t>(bytes_[2 * i] | (bytes_[2 * i + 1] << 8));
  }
  std::u16string to_units() const;
  // UTF-8 form; unpaired surrogates become U+FFFD, an odd trailing byte is ignored.
  std::string to_utf8() const;

  utf16le& operator+=(const utf16le& other) {
    bytes_ += other.bytes_;
    return *this;
  }

  bool operator==(const utf16le&) const = default;
  auto operator<=>(const utf16le&) const = default;

 private:
  blob bytes_;
};

}  // namespace rt

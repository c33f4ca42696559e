// Byte string helpers: hex text in and out, sub-ranges.
#include "runtime/text/blob.h"

#include <algorithm>

namespace rt {

namespace {

// Hex text is parsed digit by digit, two digits making a byte, and written back as spaced pairs;
// sub-ranges are returned as copies. Malformed hex gives an empty blob, never the bytes read so
// far.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

blob blob::from_hex(std::string_view hex) {
  blob out;
  int high = -1;
  for (char c : hex) {
    if (c == ' ' || c == '\n' || c == '\t' || c == ',') continue;
    int d = hex_digit(c);
    if (d < 0) return {};
    // high is -1 while no digit waits for its partner; for FC it holds 15, then 15 * 16 + 12 gives
    // 252.
    if (high < 0) {
      high = d;
      continue;
    }
    out.push_back(static_cast<std::uint8_t>(high * 16 + d));
    high = -1;
  }
  if (high >= 0) return {};
  return out;
}

blob blob::from_string(std::string_view bytes) {
  return blob(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

std::string blob::to_hex() const {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes_.size() * 3);
  for (std::uint8_t b : bytes_) {
    if (!out.empty()) out.push_back(' ');
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 0x0F]);
  }
  return out;
}

blob blob::mid(std::size_t pos, std::size_t count) const {
  if (pos >= bytes_.size()) return {};
  // pos is below the size here, so the subtraction cannot wrap, and a huge count is cut to the
  // bytes left.
  std::size_t n = std::min(count, bytes_.size() - pos);
  return blob(bytes_.data() + pos, n);
}

}  // namespace rt

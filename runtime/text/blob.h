// The runtime's byte string: record bytes, stream chunks and the bytes of a UTF-16LE text.
// A value type distinct from std::string, which always holds code-page text.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class blob {
 public:
  blob() = default;
  blob(std::initializer_list<std::uint8_t> bytes) : bytes_(bytes) {}
  blob(const std::uint8_t* data, std::size_t size) : bytes_(data, data + size) {}
  blob(std::size_t size, std::uint8_t fill) : bytes_(size, fill) {}
  explicit blob(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  // Bytes from hexadecimal text such as "FC 00 14 00" (blanks ignored); for tests and tables.
  // Any other character than a hex digit or blank, or an odd number of digits, gives an empty blob.
  static blob from_hex(std::string_view hex);
  // Bytes copied from a character string (code-page text taken byte by byte).
  static blob from_string(std::string_view bytes);

  // Upper-case hex pairs separated by one blank: "FC 00 14 00".
  std::string to_hex() const;
  // The bytes as a std::string (for writing to files and comparisons in tests).
  std::string to_string() const { return std::string(bytes_.begin(), bytes_.end()); }

  std::size_t size() const { return bytes_.size(); }
  bool empty() const { return bytes_.empty(); }
  const std::uint8_t* data() const { return bytes_.data(); }
  std::uint8_t* data() { return bytes_.data(); }
  std::uint8_t operator[](std::size_t i) const { return bytes_[i]; }
  std::uint8_t& operator[](std::size_t i) { return bytes_[i]; }
  auto begin() const { return bytes_.begin(); }
  auto end() const { return bytes_.end(); }

  void clear() { bytes_.clear(); }
  void reserve(std::size_t n) { bytes_.reserve(n); }
  void resize(std::size_t n, std::uint8_t fill = 0) { bytes_.resize(n, fill); }
  void push_back(std::uint8_t b) { bytes_.push_back(b); }
  blob& append(const std::uint8_t* data, std::size_t size) {
    bytes_.insert(bytes_.end(), data, data + size);
    return *this;
  }
  blob& operator+=(const blob& other) { return append(other.data(), other.size()); }
  friend blob operator+(blob left, const blob& right) { return left += right; }

  // Bytes [pos, pos + count) clipped to the end; an empty blob when pos lies beyond the end.
  blob mid(std::size_t pos, std::size_t count = static_cast<std::size_t>(-1)) const;

  const std::vector<std::uint8_t>& vector() const { return bytes_; }

  bool operator==(const blob&) const = default;
  auto operator<=>(const blob&) const = default;

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace rt

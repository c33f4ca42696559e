// UTF-16LE text: construction from code units and the UTF-8 edge.
#include "runtime/text/utf16le.h"

namespace rt {

namespace {

constexpr char32_t replacement = 0xFFFD;

void put_unit(blob& out, char16_t u) {
  out.push_back(static_cast<std::uint8_t>(u & 0xFF));
  out.push_back(static_cast<std::uint8_t>(u >> 8));
}

void put_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Decodes one UTF-8 character at s[i]; advances i past it (one byte for an invalid sequence).
char32_t next_utf8(std::string_view s, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b0 = byte(i);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  std::size_t len = 0;
  char32_t c = 0;
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, c = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, c = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, c = b0 & 0x07, min = 0x10000;
  } else {
    ++i;
    return replacement;
  }
  if (i + len > s.size()) {
    ++i;
    return replacement;
  }
  for (std::size_t k = 1; k < len; ++k) {
    unsigned char b = byte(i + k);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return replacement;
    }
    c = (c << 6) | (b & 0x3F);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return replacement;
  }
  i += len;
  return c;
}

}  // namespace

utf16le utf16le::from_units(std::u16string_view units) {
  blob out;
  out.reserve(units.size() * 2);
  for (char16_t u : units) put_unit(out, u);
  return utf16le(std::move(out));
}

utf16le utf16le::from_utf8(std::string_view utf8) {
  blob out;
  out.reserve(utf8.size() * 2);
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t c = next_utf8(utf8, i);
    if (c < 0x10000) {
      put_unit(out, static_cast<char16_t>(c));
      continue;
    }
    c -= 0x10000;
    put_unit(out, static_cast<char16_t>(0xD800 + (c >> 10)));
    put_unit(out, static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  }
  return utf16le(std::move(out));
}

std::u16string utf16le::to_units() const {
  std::u16string out;
  out.reserve(units());
  for (std::size_t i = 0; i < units(); ++i) out.push_back(unit(i));
  return out;
}

std::string utf16le::to_utf8() const {
  std::string out;
  out.reserve(size());
  const std::size_t n = units();
  for (std::size_t i = 0; i < n; ++i) {
    char16_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n) {
      char16_t low = unit(i + 1);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        put_utf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    put_utf8(out, (u >= 0xD800 && u <= 0xDFFF) ? replacement : u);
  }
  return out;
}

}  // namespace rt

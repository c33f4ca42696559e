// Code page conversion through iconv. iconv stops at the first byte it cannot convert; the
// loops below emit the replacement for that byte or character, step past it and go on, so
// every input converts whole and no input can stall a loop.
#include "runtime/text/codepage.h"

#include <iconv.h>

#include <atomic>
#include <cerrno>
#include <map>
#include <string>
#include <utility>

namespace rt {

namespace {

std::atomic<std::uint16_t> g_ansi_codepage{gb18030_codepage};

constexpr char16_t bad_byte_unit = u'?';

std::uint16_t resolve(std::uint16_t codepage) {
  return codepage == 0 ? g_ansi_codepage.load() : codepage;
}

std::string iconv_name(std::uint16_t codepage) {
  if (codepage == 65001) return "UTF-8";
  if (codepage == gb18030_codepage) return "GB18030";
  return "CP" + std::to_string(codepage);
}

// The five bytes that code page 1252 leaves undefined; Windows maps them to the C1 controls of
// the same value both ways, iconv refuses them.
bool cp1252_hole(unsigned value) {
  return value == 0x81 || value == 0x8D || value == 0x8F || value == 0x90 || value == 0x9D;
}

// One iconv descriptor per direction and code page, opened once per thread.
class descriptor_cache {
 public:
  ~descriptor_cache() {
    for (auto& [key, cd] : cds_) {
      if (cd != invalid()) iconv_close(cd);
    }
  }
  static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }

  // Returns a reset descriptor, or invalid() for an unknown code page.
  iconv_t get(std::uint16_t codepage, bool to_unicode) {
    auto key = std::make_pair(codepage, to_unicode);
    auto it = cds_.find(key);
    if (it == cds_.end()) {
      std::string name = iconv_name(codepage);
      iconv_t cd =
          to_unicode ? iconv_open("UTF-16LE", name.c_str()) : iconv_open(name.c_str(), "UTF-16LE");
      it = cds_.emplace(key, cd).first;
    }
    if (it->second != invalid()) iconv(it->second, nullptr, nullptr, nullptr, nullptr);
    return it->second;
  }

 private:
  std::map<std::pair<std::uint16_t, bool>, iconv_t> cds_;
};

descriptor_cache& cache() {
  thread_local descriptor_cache c;
  return c;
}

// Runs iconv over [in, in + in_left) appending to out; returns the errno that stopped it
// (0 when all input was converted).
int convert_run(iconv_t cd, const char*& in, std::size_t& in_left, std::string& out) {
  while (in_left > 0) {
    char buffer[4096];
    char* dst = buffer;
    std::size_t dst_left = sizeof buffer;
    char* src = const_cast<char*>(in);
    std::size_t rc = iconv(cd, &src, &in_left, &dst, &dst_left);
    in = src;
    out.append(buffer, static_cast<std::size_t>(dst - buffer));
    if (rc != static_cast<std::size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    return errno;
  }
  // Flush any shift state.
  char buffer[64];
  char* dst = buffer;
  std::size_t dst_left = sizeof buffer;
  iconv(cd, nullptr, nullptr, &dst, &dst_left);
  out.append(buffer, static_cast<std::size_t>(dst - buffer));
  return 0;
}

void append_unit(std::string& out, char16_t u) {
  out.push_back(static_cast<char>(u & 0xFF));
  out.push_back(static_cast<char>(u >> 8));
}

char16_t unit_at(const char* p) {
  return static_cast<char16_t>(static_cast<unsigned char>(p[0]) |
                               (static_cast<unsigned char>(p[1]) << 8));
}

}  // namespace

std::uint16_t ansi_codepage() { return g_ansi_codepage.load(); }

std::uint16_t set_ansi_codepage(std::uint16_t codepage) {
  return g_ansi_codepage.exchange(codepage == 0 ? gb18030_codepage : codepage);
}

bool codepage_known(std::uint16_t codepage) {
  return cache().get(resolve(codepage), true) != descriptor_cache::invalid();
}

utf16le to_utf16le(std::string_view text, std::uint16_t codepage) {
  if (text.empty()) return {};
  const std::uint16_t cp = resolve(codepage);
  iconv_t cd = cache().get(cp, true);
  if (cd == descriptor_cache::invalid()) return {};

  std::string out;
  out.reserve(text.size() * 2);
  const char* in = text.data();
  std::size_t in_left = text.size();
  while (in_left > 0) {
    int err = convert_run(cd, in, in_left, out);
    if (err == 0) break;
    // EILSEQ or EINVAL: the byte at `in` starts no valid character (or a truncated one).
    unsigned value = static_cast<unsigned char>(*in);
    append_unit(out,
                cp == 1252 && cp1252_hole(value) ? static_cast<char16_t>(value) : bad_byte_unit);
    ++in;
    --in_left;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return utf16le(blob::from_string(out));
}

std::string from_utf16le(const utf16le& text, std::uint16_t codepage, char default_char) {
  const std::size_t length = text.units() * 2;  // an odd trailing byte is ignored
  if (length == 0) return {};
  const std::uint16_t cp = resolve(codepage);
  iconv_t cd = cache().get(cp, false);
  if (cd == descriptor_cache::invalid()) return {};

  std::string out;
  out.reserve(length);
  const char* in = reinterpret_cast<const char*>(text.bytes().data());
  std::size_t in_left = length;
  while (in_left > 0) {
    int err = convert_run(cd, in, in_left, out);
    if (err == 0) break;
    // The code unit at `in` is unmappable, an unpaired surrogate, or a high surrogate cut off
    // at the end: one default character for the whole character, then go on after it.
    char16_t u = unit_at(in);
    std::size_t skip = 2;
    if (u >= 0xD800 && u <= 0xDBFF && in_left >= 4) {
      char16_t low = unit_at(in + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) skip = 4;
    }
    out.push_back(cp == 1252 && cp1252_hole(u) ? static_cast<char>(u) : default_char);
    in += skip;
    in_left -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return out;
}

std::string convert_codepage(std::string_view text, std::uint16_t from, std::uint16_t to,
                             char default_char) {
  if (resolve(from) == resolve(to)) return std::string(text);
  return from_utf16le(to_utf16le(text, from), to, default_char);
}

std::size_t char_bytes(std::string_view text, std::size_t i, std::uint16_t codepage) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
  const auto in = [](unsigned c, unsigned lo, unsigned hi) { return c >= lo && c <= hi; };
  const std::size_t left = text.size() - i;
  const unsigned c = at(0);
  switch (resolve(codepage)) {
    case gb18030_codepage:
      if (!in(c, 0x81, 0xFE) || left < 2) return 1;
      if (left >= 4 && in(at(1), 0x30, 0x39) && in(at(2), 0x81, 0xFE) && in(at(3), 0x30, 0x39))
        return 4;
      return 2;
    case 932:
      return (in(c, 0x81, 0x9F) || in(c, 0xE0, 0xFC)) && left >= 2 ? 2 : 1;
    case 936:
    case 949:
    case 950:
      return in(c, 0x81, 0xFE) && left >= 2 ? 2 : 1;
    default:
      return 1;
  }
}

bool gb18030_round_trip(const utf16le& text) {
  const std::size_t n = text.units();
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t u = text.unit(i);
    if (u < 0xD800) continue;
    if (u >= 0xE000 && u <= 0xF8FF) return false;
    if (u >= 0xDC00 && u <= 0xDFFF) return false;  // a low surrogate without its high one
    if (u <= 0xDBFF) {
      if (i + 1 >= n) return false;
      const char16_t low = text.unit(i + 1);
      if (low < 0xDC00 || low > 0xDFFF) return false;
      ++i;
    }
  }
  return !text.odd();
}

std::string codepage_to_utf8(std::string_view text, std::uint16_t codepage) {
  return to_utf16le(text, codepage).to_utf8();
}

std::string utf8_to_codepage(std::string_view utf8, std::uint16_t codepage, char default_char) {
  return from_utf16le(utf16le::from_utf8(utf8), codepage, default_char);
}

}  // namespace rt

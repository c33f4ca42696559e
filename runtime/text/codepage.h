// Code-page text <-> UTF-16LE, the platform's MultiByteToWideChar / WideCharToMultiByte.
// Code page 0 means the program's ANSI code page: 936 unless a setting selects another
// (tests select 1252 to match byte examples). Conversions never fail loudly:
// - an unknown code page gives an empty result;
// - a byte sequence that is not valid in the code page (a bad or truncated double-byte
//   character) gives U+003F '?' per bad byte and conversion goes on after it;
// - a character the code page cannot show becomes the default character ('?' unless given);
//   a valid surrogate pair is one character, an unpaired surrogate is one unmappable character;
// - an odd trailing byte of UTF-16LE input is ignored; empty input gives empty output.
// Lengths are not limited to 16 bits: texts of any length convert whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/text/utf16le.h"

namespace rt {

// The code page of the report's text that the export reads (GBK).
inline constexpr std::uint16_t kReportCodepage = 936;

// True when `c` opens a two-byte character of the double-byte code page (932, 936, 949,
// 950); false in every other code page.
bool is_lead_byte(std::uint16_t codepage, unsigned char c);
// The bytes of the character at `i` of code-page text: 2 for a lead byte with a byte after
// it, else 1.
std::size_t char_size(std::uint16_t codepage, std::string_view text, std::size_t i);

// The ANSI code page that code page 0 stands for; 936 by default.
std::uint16_t ansi_codepage();
// Selects the ANSI code page; returns the one it replaces.
std::uint16_t set_ansi_codepage(std::uint16_t codepage);

// Selects an ANSI code page for its lifetime (tests).
class scoped_ansi_codepage {
 public:
  explicit scoped_ansi_codepage(std::uint16_t codepage) : previous_(set_ansi_codepage(codepage)) {}
  ~scoped_ansi_codepage() { set_ansi_codepage(previous_); }
  scoped_ansi_codepage(const scoped_ansi_codepage&) = delete;
  scoped_ansi_codepage& operator=(const scoped_ansi_codepage&) = delete;

 private:
  std::uint16_t previous_;
};

// True when the code page (0 = the ANSI code page) can be converted.
bool codepage_known(std::uint16_t codepage);

// Code-page text to UTF-16LE; empty for empty text or an unknown code page.
utf16le to_utf16le(std::string_view text, std::uint16_t codepage = 0);

// UTF-16LE to code-page text; unmappable characters become default_char.
std::string from_utf16le(const utf16le& text, std::uint16_t codepage = 0, char default_char = '?');

// The edge to the UTF-8 world (Qt, SQLite, file names): code-page text <-> UTF-8.
std::string codepage_to_utf8(std::string_view text, std::uint16_t codepage = 0);
std::string utf8_to_codepage(std::string_view utf8, std::uint16_t codepage = 0,
                             char default_char = '?');

}  // namespace rt

// Code-page text <-> UTF-16LE, the platform's MultiByteToWideChar / WideCharToMultiByte.
// Code page 0 means the program's ANSI code page: GB18030 (54936) unless a setting selects
// another (tests select 1252 or 936 to match byte examples). GB18030 holds every Unicode
// character, and its bytes equal code page 936's for every character 936 holds except the
// euro sign (936: 80, GB18030: A2 E3), so text carried in it loses nothing on the way from
// the database to the workbook. Conversions never fail loudly:
// - an unknown code page gives an empty result;
// - a byte sequence that is not valid in the code page (a bad or truncated double-byte
//   character) gives U+003F '?' per bad byte and conversion goes on after it;
// - a character the code page cannot show becomes the default character ('?' unless given);
//   a valid surrogate pair is one character, an unpaired surrogate is one unmappable character;
// - an odd trailing byte of UTF-16LE input is ignored; empty input gives empty output.
// Lengths are not limited to 16 bits: texts of any length convert whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/text/utf16le.h"

namespace rt {

// GB18030, the program's ANSI code page by default.
inline constexpr std::uint16_t gb18030_codepage = 54936;

// The ANSI code page that code page 0 stands for; GB18030 by default.
std::uint16_t ansi_codepage();
// Selects the ANSI code page (0: the default); returns the one it replaces.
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

// Text of one code page in another (through UTF-16); characters the target lacks become
// default_char, one per character.
std::string convert_codepage(std::string_view text, std::uint16_t from, std::uint16_t to,
                             char default_char = '?');

// Bytes of the character that starts at text[i] in the code page (0 = the ANSI code page):
// 4 for a GB18030 four-byte sequence (lead 81-FE, 30-39, 81-FE, 30-39), 2 for a lead byte of
// a double-byte code page with a byte after it, else 1. Cuts and scans of code-page text
// step by it so that they never split a character. i must be below text.size().
std::size_t char_bytes(std::string_view text, std::size_t i, std::uint16_t codepage = 0);

// True when UTF-16LE text comes back unchanged through GB18030, that is
// to_utf16le(from_utf16le(text, 54936), 54936) == text: every character does except a lone
// surrogate and the private-use characters E000-F8FF (some of which GB18030 carries one way
// only). Text that does can skip the code page on its way to a UTF-16 workbook.
bool gb18030_round_trip(const utf16le& text);

// The edge to the UTF-8 world (Qt, SQLite, file names): code-page text <-> UTF-8.
std::string codepage_to_utf8(std::string_view text, std::uint16_t codepage = 0);
std::string utf8_to_codepage(std::string_view utf8, std::uint16_t codepage = 0,
                             char default_char = '?');

}  // namespace rt

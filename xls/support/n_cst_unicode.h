// Conversion between code-page text and UTF-16LE (the platform's MultiByteToWideChar /
// WideCharToMultiByte, runtime/text). Code page 0 is the program's ANSI code page. Stateless.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/text/utf16le.h"

class n_cst_unicode {
 public:
  // UTF-16LE without terminator; empty for empty text or an unknown code page. A byte that
  // starts no valid character of the code page gives "?" and conversion goes on.
  rt::utf16le of_ansi2unicode(std::string_view as_value) const;
  rt::utf16le of_ansi2unicode(std::string_view as_value, std::uint16_t ai_codepage) const;

  // Code-page text; unmappable characters become "?" or the caller's default character; an
  // odd last byte is ignored.
  std::string of_unicode2ansi(const rt::utf16le& a_value) const;
  std::string of_unicode2ansi(const rt::utf16le& a_value, std::uint16_t ai_codepage) const;
  std::string of_unicode2ansi(const rt::utf16le& a_value, std::uint16_t ai_codepage,
                              char ac_default_char) const;
};

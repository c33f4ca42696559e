// Code-page text <-> UTF-16LE through the runtime's converter.
#include "xls/support/n_cst_unicode.h"

#include "runtime/text/codepage.h"

// Shorter overloads forward to longer ones, filling in code page 0 or '?', so both directions
// reach the runtime converter through a single call each.
rt::utf16le n_cst_unicode::of_ansi2unicode(std::string_view as_value) const {
  return of_ansi2unicode(as_value, 0);
}

rt::utf16le n_cst_unicode::of_ansi2unicode(std::string_view as_value,
                                           std::uint16_t ai_codepage) const {
  return rt::to_utf16le(as_value, ai_codepage);
}

// Passes through two overloads, picking up code page 0 here and '?' in the next.
std::string n_cst_unicode::of_unicode2ansi(const rt::utf16le& a_value) const {
  return of_unicode2ansi(a_value, 0);
}

std::string n_cst_unicode::of_unicode2ansi(const rt::utf16le& a_value,
                                           std::uint16_t ai_codepage) const {
  return of_unicode2ansi(a_value, ai_codepage, '?');
}

// ac_default_char is handed on unchanged, so callers needing a substitute other than '?' must name
// a code page too.
std::string n_cst_unicode::of_unicode2ansi(const rt::utf16le& a_value, std::uint16_t ai_codepage,
                                           char ac_default_char) const {
  return rt::from_utf16le(a_value, ai_codepage, ac_default_char);
}

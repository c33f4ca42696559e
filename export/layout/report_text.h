// report_text: the report runtime's text functions that the layout reads report
// replies with: the number test, integer conversions, blank trimming and lower-casing of
// code-page text (multi-byte characters are left whole, so positions keep).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace report_text {

// Numeric: optional blanks, an optional sign, digits with at most one decimal point (at least
// one digit) and an optional exponent. Empty and null texts are never numeric.
bool is_number(const std::optional<std::string>& text);
// The value of a numeric text truncated toward zero, kept to the low 32 / 16 bits; 0 for a
// text that is not numeric.
std::int32_t to_long(const std::optional<std::string>& text);
std::int16_t to_integer(const std::optional<std::string>& text);
// Leading and trailing blanks (character 32) removed.
std::string trim(const std::string& text);
// ASCII letters lower-cased; the bytes of double-byte characters unchanged.
std::string lower(const std::string& text);
// Whether the single-byte character c occurs (the trail byte of a double-byte character, which
// may equal an ASCII character such as "@", never matches), and the text with every such
// occurrence replaced by `with`.
bool contains_char(const std::string& text, char c);
// Byte position of the first occurrence of `needle` that starts at a character (not inside a
// double-byte character), or npos.
std::size_t find_text(const std::string& text, const std::string& needle);
std::string replace_char(const std::string& text, char c, const std::string& with);
}  // namespace report_text

// report_text: number test and conversions of report replies.
#include "export/layout/report_text.h"

#include <charconv>
#include <cmath>

#include "runtime/text/codepage.h"

namespace report_text {
namespace {

// Turns report replies into numbers and edits code-page text. The conversions run is_number first,
// so what reaches the parser is already trimmed and well formed, and to_integer narrows what
// to_long returns. The text functions step by whole characters through char_size, so a trail byte
// is never taken for a character of its own; their loops rely on that size being at least 1.
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Bytes of one character starting at i in the program's code page.
std::size_t char_size(const std::string& text, std::size_t i) { return rt::char_bytes(text, i); }

}  // namespace

bool is_number(const std::optional<std::string>& text) {
  if (!text) return false;
  const std::string t = trim(*text);
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < t.size() && is_digit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && is_digit(t[i])) ++i, ++digits;
  }
  // Rejects a lone sign or point, while "5." and ".5" pass.
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t exp_digits = 0;
    while (i < t.size() && is_digit(t[i])) ++i, ++exp_digits;
    if (exp_digits == 0) return false;
  }
  // Whatever is left over, such as a unit or a second point, makes the text non-numeric.
  return i == t.size();
}

std::int32_t to_long(const std::optional<std::string>& text) {
  if (!is_number(text)) return 0;
  // Read with a point whatever the process locale; from_chars takes no '+'.
  std::string t = trim(*text);
  // t[0] exists here because is_number has found at least one digit.
  if (t[0] == '+') t.erase(0, 1);
  double parsed = 0;
  std::from_chars(t.data(), t.data() + t.size(), parsed);
  const double value = std::trunc(parsed);
  // A value too large for a double leaves parsed at 0; one such as 1e19 is stopped here, before a
  // cast to 64 bits that could not hold it.
  if (!std::isfinite(value) || std::fabs(value) > 9.0e18) return 0;
  // The unsigned step keeps the low 32 bits: 4294967297 becomes 1 and 3000000000 becomes
  // -1294967296.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(value)));
}

std::int16_t to_integer(const std::optional<std::string>& text) {
  // 70000 becomes 4464, which is 70000 - 65536.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(to_long(text)));
}

std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string lower(const std::string& text) {
  std::string result = text;
  for (std::size_t i = 0; i < result.size(); i += char_size(result, i)) {
    const auto c = static_cast<unsigned char>(result[i]);
    // Lead bytes are the ones tested; a trail byte in the range A to Z is skipped by the step, so
    // its character survives.
    if (c >= 'A' && c <= 'Z') result[i] = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

bool contains_char(const std::string& text, char c) {
  for (std::size_t i = 0; i < text.size(); i += char_size(text, i)) {
    if (text[i] == c) return true;
  }
  return false;
}

std::size_t find_text(const std::string& text, const std::string& needle) {
  for (std::size_t i = 0; i < text.size(); i += char_size(text, i)) {
    // An empty needle matches at 0, except in an empty text, where the loop never runs and the
    // result is npos.
    if (text.compare(i, needle.size(), needle) == 0) return i;
  }
  return std::string::npos;
}

std::string replace_char(const std::string& text, char c, const std::string& with) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t size = char_size(text, i);
    if (text[i] == c) {
      // The replacement is not scanned again, so it may itself contain c.
      result += with;
    } else {
      result.append(text, i, size);
    }
    i += size;
  }
  return result;
}

}  // namespace report_text

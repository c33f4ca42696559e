// The string service of the report export; see n_dwr_string.h. Case conversion changes
// the ASCII letters only and passes over every byte of a multi-byte character, so a
// text keeps its length and positions found in a converted copy hold in the original.
#include "export/services/n_dwr_string.h"

#include <cstddef>

#include "runtime/result_codes.h"
#include "runtime/text/codepage.h"

namespace {

using text = n_dwr_string::text;
// The searches here return this for "not found"; passed as a length to substr or append it means
// "up to the end", and several methods use it both ways.
constexpr std::size_t npos = std::string::npos;

// Works on its own by-value copy, so the caller's text is never changed. A byte that is no letter,
// or already has the wanted case, fails both range tests and stays: "aB1" to upper gives "AB1".
std::string convert_case(std::string source, bool to_upper) {
  for (std::size_t i = 0; i < source.size(); ++i) {
    const auto c = static_cast<unsigned char>(source[i]);
    // The step is size - 1 because the loop's own ++i adds the last byte.
    if (const std::size_t size = rt::char_bytes(source, i); size > 1) {
      i += size - 1;  // the trail bytes belong to the character, not to the ASCII letters
      continue;
    }
    if (to_upper && c >= 'a' && c <= 'z') source[i] = static_cast<char>(c - 'a' + 'A');
    if (!to_upper && c >= 'A' && c <= 'Z') source[i] = static_cast<char>(c - 'A' + 'a');
  }
  return source;
}

std::string lower(const std::string& source) { return convert_case(source, false); }
std::string upper(const std::string& source) { return convert_case(source, true); }

// 0-based position of `target` at or after `from`; an empty target is never found.
std::size_t find(const std::string& source, const std::string& target, std::size_t from) {
  // std::string::find reports an empty target as a match of length zero at `from`; a loop that
  // advances by the target's size would then never move on.
  if (target.empty() || from > source.size()) return npos;
  return source.find(target, from);
}

// Stores `value` as the 1-based element `index`, growing the array as needed.
void set_element(n_dwr_string::text_array& array, std::size_t index, std::string value) {
  // The array only grows, so elements left from an earlier use stay behind the new ones. `index`
  // must be at least 1, as 0 would wrap in `index - 1`.
  if (array.size() < index) array.resize(index);
  array[index - 1] = std::move(value);
}

// Also true for "", which holds no byte that could differ from a space.
bool only_spaces(const std::string& source) { return source.find_first_not_of(' ') == npos; }

std::string trim_spaces(const std::string& source) {
  const std::size_t first = source.find_first_not_of(' ');
  if (first == npos) return std::string();
  // A non-space byte is known to exist here, so the search from the end must succeed. For "  a b "
  // first is 2 and last is 4, giving 3 bytes, "a b".
  return source.substr(first, source.find_last_not_of(' ') - first + 1);
}

// The shared rule of the byte-class tests: null stays null, "" is false, else every
// byte must pass.
template <typename Pred>
std::optional<bool> every_byte(const text& source, Pred pass) {
  if (!source) return std::nullopt;
  // Needs a case of its own, since the loop below would let an empty text through as true.
  if (source->empty()) return false;
  for (char c : *source) {
    if (!pass(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool in(unsigned char c, unsigned char low, unsigned char high) { return c >= low && c <= high; }
// The space (32) counts as printable; tabs, line ends and all bytes from 127 up do not.
bool printable(unsigned char c) { return in(c, 32, 126); }

// Whether a trim with the two flags removes the byte.
bool trimmed(unsigned char c, bool spaces, bool nonprint) {
  // The space lies inside the printable range, so removing both kinds means starting the kept
  // range at 33 instead of 32.
  if (spaces && nonprint) return !in(c, 33, 126);
  if (nonprint) return !printable(c);
  return spaces && c == ' ';
}

// The fill of a symbol pad: `length` bytes repeating `symbol` from its first byte.
std::string fill_of(const std::string& symbol, std::size_t length) {
  // `symbol` must not be empty, or the loop would add nothing and never end; both symbol pads test
  // this before calling. The last repeat is cut to fit: "ab" to 5 bytes gives "ababa".
  std::string fill;
  fill.reserve(length);
  while (fill.size() < length) fill += symbol.substr(0, length - fill.size());
  return fill;
}

}  // namespace

// Splits at each delimiter, ignoring ASCII case, and returns the number of elements written. The
// array is not cleared, so elements past that count may be old ones and the caller must go by the
// count. A blank source gives 0 and leaves the array as it was.
std::optional<std::int32_t> n_dwr_string::of_parsetoarray(const text& as_source,
                                                          const text& as_delimiter,
                                                          text_array& as_array) const {
  if (!as_source || !as_delimiter) return std::nullopt;
  if (only_spaces(*as_source)) return 0;
  // The upper-case copies serve only to find positions; the pieces are cut from the original and
  // keep their case.
  const std::string source = upper(*as_source);
  const std::string delimiter = upper(*as_delimiter);
  std::size_t at = find(source, delimiter, 0);
  if (at == npos) {
    set_element(as_array, 1, *as_source);
    return 1;
  }
  std::size_t count = 0;
  std::size_t start = 0;
  while (at != npos) {
    set_element(as_array, ++count, as_source->substr(start, at - start));
    start = at + delimiter.size();
    at = find(source, delimiter, start);
  }
  // A delimiter at the very end adds no empty last element, while two in a row give an empty one
  // between them: "a,,b," with "," gives "a", "", "b" and a count of 3.
  if (start < as_source->size()) set_element(as_array, ++count, as_source->substr(start));
  return static_cast<std::int32_t>(count);
}

// Cuts the first token off the front of `as_source` and returns it, so repeated calls walk through
// the text. With "a;b" and ";" the result is "a" and "b" remains. The separator is matched with
// exact case.
text n_dwr_string::of_gettoken(text& as_source, const text& as_separator) const {
  if (!as_source || !as_separator) return std::nullopt;
  const std::size_t at = find(*as_source, *as_separator, 0);
  if (at == npos) {
    std::string token = std::move(*as_source);
    // The last token leaves "" and not null, so a further call returns "" instead of null; callers
    // need to test for the empty text to know when to stop.
    as_source = std::string();
    return token;
  }
  std::string token = as_source->substr(0, at);
  as_source = as_source->substr(at + as_separator->size());
  return token;
}

// Unlike of_parsetoarray it empties the result first, even when it then returns null or 0, and it
// matches the separator with exact case. A null source counts as an empty one and gives 0.
std::optional<std::int16_t> n_dwr_string::of_stringtoarray(const text& as_source,
                                                           const text& as_separator,
                                                           text_array& as_result) const {
  as_result.clear();
  if (!as_source || as_source->empty()) return 0;
  if (!as_separator) return std::nullopt;
  // The tokens of of_gettoken, taken in place: the rest of the text is never copied.
  const std::string& source = *as_source;
  std::size_t from = 0;
  std::int16_t count = 0;
  // The count is 16 bits wide, so splitting stops at 32767 elements, before ++count could
  // overflow; the rest of the text is then left out. A separator at the end of the text adds no
  // empty element.
  while (from < source.size() && count < INT16_MAX) {
    const std::size_t at = find(source, *as_separator, from);
    // An empty separator also comes here, as find never matches it, and the whole text becomes one
    // element.
    if (at == npos) {
      as_result.push_back(source.substr(from));
      from = source.size();
    } else {
      as_result.push_back(source.substr(from, at - from));
      from = at + as_separator->size();
    }
    ++count;
  }
  return count;
}

// Joins the elements that are neither null nor empty. On failure, which means a null delimiter or
// an array without elements, `as_ref_string` keeps its old content.
std::int32_t n_dwr_string::of_arraytostring(const nullable_array& as_source,
                                            const text& as_delimiter,
                                            std::string& as_ref_string) const {
  if (!as_delimiter || as_source.empty()) return rt::result::failed;
  as_ref_string.clear();
  for (const text& element : as_source) {
    if (!element || element->empty()) continue;
    // Only non-empty elements are ever added, so an empty result means that this is the first one.
    // Thus "a", "", "b" with "," gives "a,b", with no doubled delimiter.
    if (!as_ref_string.empty()) as_ref_string += *as_delimiter;
    as_ref_string += *element;
  }
  return rt::result::done;
}

std::int32_t n_dwr_string::of_arraytostring(const text_array& as_source, const text& as_delimiter,
                                            std::string& as_ref_string) const {
  // The elements are copied into a nullable array, so both overloads share one set of rules.
  return of_arraytostring(nullable_array(as_source.begin(), as_source.end()), as_delimiter,
                          as_ref_string);
}

// Returns the 1-based position of the last match that begins at or before `al_start`, or 0 if
// there is none. The match may reach past the start: in "abcabc" a search for "bc" gives 5 from
// start 0 and 2 from start 4.
std::optional<std::int32_t> n_dwr_string::of_lastpos(const text& as_source, const text& as_target,
                                                     std::optional<std::int32_t> al_start) const {
  if (!as_source || !as_target || !al_start) return std::nullopt;
  if (as_source->empty() || as_target->empty()) return 0;
  const auto length = static_cast<std::int64_t>(as_source->size());
  // Zero stands for the end of the text and a larger start is cut to the length; a negative one
  // skips the loop and gives 0.
  std::int64_t start = *al_start == 0 ? length : *al_start;
  if (start > length) start = length;
  for (std::int64_t p = start; p >= 1; --p) {
    // Near the end compare sees fewer bytes than the target has, which counts as unequal, so no
    // separate bounds test is needed.
    if (as_source->compare(static_cast<std::size_t>(p - 1), as_target->size(), *as_target) == 0) {
      return static_cast<std::int32_t>(p);
    }
  }
  return 0;
}

std::optional<std::int32_t> n_dwr_string::of_lastpos(const text& as_source,
                                                     const text& as_target) const {
  // The null test must come before the size is read for the default start.
  if (!as_source || !as_target) return std::nullopt;
  return of_lastpos(as_source, as_target, static_cast<std::int32_t>(as_source->size()));
}

// Replaces from left to right without overlap. Inserted text is never searched, so `as_new` may
// contain `as_old` without the loop running on. An empty `as_old` is never found and the source
// comes back unchanged.
text n_dwr_string::of_globalreplace(const text& as_source, const text& as_old, const text& as_new,
                                    std::optional<bool> ab_ignorecase) const {
  if (!as_source || !as_old || !as_new || !ab_ignorecase) return std::nullopt;
  // The text after the last replacement is never changed, so the search copy of the
  // whole source serves for every search; the result is built in one pass.
  const std::string copy = *ab_ignorecase ? lower(*as_source) : *as_source;
  const std::string old = *ab_ignorecase ? lower(*as_old) : *as_old;
  std::string result;
  std::size_t start = 0;
  for (std::size_t at = find(copy, old, 0); at != npos; at = find(copy, old, start)) {
    // Positions come from the search copy, the bytes from the original. For "AbcABC" with "bc" to
    // "x", ignoring case, matches at 1 and 4 give "AxAx".
    result.append(*as_source, start, at - start);
    result += *as_new;
    start = at + old.size();
  }
  result.append(*as_source, start, npos);
  return result;
}

text n_dwr_string::of_globalreplace(const text& as_source, const text& as_old,
                                    const text& as_new) const {
  // Case is ignored by default; a caller that needs exact matching must pass false.
  return of_globalreplace(as_source, as_old, as_new, true);
}

// Counts matches that do not overlap, as each search goes on behind the previous match: "aa"
// occurs once in "aaa". An empty target gives 0.
std::optional<std::int32_t> n_dwr_string::of_countoccurrences(
    const text& as_source, const text& as_target, std::optional<bool> ab_ignorecase) const {
  if (!as_source || !as_target || !ab_ignorecase) return std::nullopt;
  const std::string source = *ab_ignorecase ? lower(*as_source) : *as_source;
  const std::string target = *ab_ignorecase ? lower(*as_target) : *as_target;
  std::int32_t count = 0;
  for (std::size_t at = find(source, target, 0); at != npos;
       at = find(source, target, at + target.size())) {
    ++count;
  }
  return count;
}

std::optional<std::int32_t> n_dwr_string::of_countoccurrences(const text& as_source,
                                                              const text& as_target) const {
  return of_countoccurrences(as_source, as_target, true);
}

// Returns the value of the first keyword occurrence that is followed by "=", with spaces allowed
// before the sign. In "a=1; b = 2 " with "b" and ";" the keyword is at 5 and "=" at 7; no
// separator follows, so " 2 " is trimmed to "2". A keyword that is not found gives "", the same as
// an empty value.
text n_dwr_string::of_getkeyvalue(const text& as_source, const text& as_keyword,
                                  const text& as_separator) const {
  if (!as_source || !as_keyword || !as_separator) return std::nullopt;
  // The working text is the source from `from` on; one lower-case copy serves every search.
  const std::string& source = *as_source;
  const std::string lowered = lower(source);
  const std::string keyword = lower(*as_keyword);
  std::size_t from = 0;
  for (std::size_t at = find(lowered, keyword, from); at != npos;
       at = find(lowered, keyword, from)) {
    // An occurrence without "=" is passed over, and the next search begins at the byte found here;
    // if only spaces are left, nothing can follow and the loop ends.
    from = source.find_first_not_of(' ', at + keyword.size());
    if (from == npos) break;
    if (source[from] == '=') {
      // The separator is searched in the original, so its case matters, unlike that of the
      // keyword.
      const std::size_t end = find(source, *as_separator, from + 1);
      return trim_spaces(source.substr(from + 1, end == npos ? npos : end - from - 1));
    }
  }
  return std::string();
}

// Replaces the value behind every keyword occurrence followed by "=", not just the first, and
// changes `as_source` itself. With "a=1;b=2", "a", "10" and ";" the text becomes "a=10;b=2". If no
// occurrence fits, the text stays as it is, no pair is added, and the result is
// rt::result::failed.
std::optional<std::int16_t> n_dwr_string::of_setkeyvalue(text& as_source, const text& as_keyword,
                                                         const text& as_keyvalue,
                                                         const text& as_separator) const {
  if (!as_source || !as_keyword || !as_keyvalue || !as_separator) return std::nullopt;
  const std::string keyword = lower(*as_keyword);
  std::string& source = *as_source;
  std::string lowered = lower(source);  // made again only when the source changes
  std::int16_t result = rt::result::failed;
  std::size_t start = 0;
  for (std::size_t at = find(lowered, keyword, start); at != npos;
       at = find(lowered, keyword, start)) {
    // Set before the test below, so that `continue` always moves the search on by at least one
    // byte.
    start = at + 1;
    const std::size_t after = source.find_first_not_of(' ', at + keyword.size());
    if (after == npos || source[after] != '=') continue;
    const std::size_t equals = source.find('=', at + 1);
    const std::size_t separator = find(source, *as_separator, equals + 1);
    // All between "=" and the separator goes, spaces included; without a separator the value runs
    // to the end of the text.
    std::string changed = source.substr(0, equals + 1) + *as_keyvalue;
    if (separator != npos) changed += source.substr(separator);
    source = std::move(changed);
    // The positions must fit the changed source, so the copy is made again before the next search.
    lowered = lower(source);
    result = rt::result::done;
    // Go on behind the inserted value, so that a value holding the keyword ends the loop.
    start = equals + 1 + as_keyvalue->size();
  }
  return result;
}

// Cuts trailing spaces from each line and drops the empty lines at the end; empty lines before the
// last content stay. The text "a  \r\n\r\nb \r\n  " becomes "a\r\n\r\nb", without a closing line
// break. Null gives "".
std::string n_dwr_string::of_remove_last_spaces_and_empty_rows(const text& as_source) const {
  text_array lines;
  const std::int32_t count = of_parsetoarray(as_source, std::string("\r\n"), lines).value_or(0);
  // Makes the array agree with the returned count, on which the backward loop and pop_back rely.
  lines.resize(static_cast<std::size_t>(count));
  bool content_met = false;
  for (std::size_t i = lines.size(); i-- > 0;) {
    lines[i] = *of_righttrim(lines[i]);
    if (!content_met && lines[i].empty()) {
      // Until content is met, line i is the last element, so pop_back removes exactly this line.
      // The dereference above is valid because the trim gets non-null text and flags.
      lines.pop_back();
      continue;
    }
    content_met = true;
  }
  std::string joined;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) joined += "\r\n";
    joined += lines[i];
  }
  return joined;
}

std::string n_dwr_string::of_remove_last_spaces_empty_rows(const text& as_source) const {
  return of_remove_last_spaces_and_empty_rows(as_source);
}

std::string n_dwr_string::of_text_for_expression(const text& a_str) const {
  // The tilde must go first: the later steps insert tildes of their own, which this step would
  // otherwise multiply.
  text result = of_globalreplace(a_str, std::string("~"), std::string("~~~~"));
  result = of_globalreplace(result, std::string("\""), std::string("~\""));
  result = of_globalreplace(result, std::string("'"), std::string("~~'"));
  // Null runs through all three replacements as null and becomes "" only here; of_text_for_text
  // keeps it null.
  return result.value_or(std::string());
}

text n_dwr_string::of_text_for_text(const text& a_str) const {
  // As above, tildes are doubled before the quotes get theirs. "A&B's" becomes "A&&B~'s".
  text result = of_globalreplace(a_str, std::string("&"), std::string("&&"));
  result = of_globalreplace(result, std::string("~"), std::string("~~"));
  result = of_globalreplace(result, std::string("'"), std::string("~'"));
  return of_globalreplace(result, std::string("\""), std::string("~\""));
}

text n_dwr_string::of_quote(const text& as_source) const {
  if (!as_source) return std::nullopt;
  return "\"" + *as_source + "\"";
}

// Shifts two byte ranges: 192-239 down by 64 to 128-175, and 240-255 down by 16 to 224-239. All
// other bytes stay.
std::string n_dwr_string::of_win2dos(const std::string& str) const {
  std::string result = str;
  for (char& c : result) {
    const auto code = static_cast<unsigned char>(c);
    // Both tests read `code`, the byte as it was, so a byte shifted by the first is not shifted
    // again by the second.
    if (in(code, 192, 239)) c = static_cast<char>(code - 64);
    if (in(code, 240, 255)) c = static_cast<char>(code - 16);
  }
  return result;
}

// Reverses the shifts of of_win2dos: 192 becomes 128 there and 192 again here, 250 becomes 234 and
// then 250.
std::string n_dwr_string::of_dos2win(const std::string& str) const {
  std::string result = str;
  for (char& c : result) {
    const auto code = static_cast<unsigned char>(c);
    if (in(code, 128, 175)) c = static_cast<char>(code + 64);
    if (in(code, 224, 239)) c = static_cast<char>(code + 16);
  }
  return result;
}

std::optional<bool> n_dwr_string::of_iswhitespace(const text& as_source) const {
  // Codes 8 to 13 take in backspace, tab and the line ends; of_removewhitespace removes the same
  // set, so the two should change together.
  return every_byte(as_source, [](unsigned char c) { return in(c, 8, 13) || c == 32; });
}

std::optional<bool> n_dwr_string::of_isalpha(const text& as_source) const {
  return every_byte(as_source, [](unsigned char c) { return in(c, 65, 90) || in(c, 97, 122); });
}

std::optional<bool> n_dwr_string::of_isalphanum(const text& as_source) const {
  return every_byte(
      as_source, [](unsigned char c) { return in(c, 48, 57) || in(c, 65, 90) || in(c, 97, 122); });
}

std::optional<bool> n_dwr_string::of_isnum(const text& as_source) const {
  return every_byte(as_source, [](unsigned char c) { return in(c, 48, 57); });
}

std::optional<bool> n_dwr_string::of_isprintable(const text& as_source) const {
  return every_byte(as_source, printable);
}

std::optional<bool> n_dwr_string::of_isformat(const text& as_source) const {
  // The printable codes without the space, the digits and the letters.
  return every_byte(as_source, [](unsigned char c) {
    return in(c, 33, 47) || in(c, 58, 64) || in(c, 91, 96) || in(c, 123, 126);
  });
}

std::optional<bool> n_dwr_string::of_ispunctuation(const text& as_source) const {
  // The accepted characters are ! " ' , . : ; and ?
  return every_byte(as_source, [](unsigned char c) {
    return c == 33 || c == 34 || c == 39 || c == 44 || c == 46 || c == 58 || c == 59 || c == 63;
  });
}

std::optional<bool> n_dwr_string::of_iscomparisonoperator(const text& as_source) const {
  // Codes 60 to 62 are <, = and >. Each byte is tested alone, so "<=" passes, but so does any
  // other mix of the three.
  return every_byte(as_source, [](unsigned char c) { return in(c, 60, 62); });
}

std::optional<bool> n_dwr_string::of_isarithmeticoperator(const text& as_source) const {
  // The accepted characters are ( ) * + - / and ^
  return every_byte(as_source, [](unsigned char c) {
    return c == 40 || c == 41 || c == 42 || c == 43 || c == 45 || c == 47 || c == 94;
  });
}

std::optional<bool> n_dwr_string::of_isspace(const text& as_source) const {
  return every_byte(as_source, [](unsigned char c) { return c == 32; });
}

// True when lowering changes nothing, so a text without letters, such as "12" or "", is both lower
// and upper case. The byte-class tests differ: they give false for "".
std::optional<bool> n_dwr_string::of_islower(const text& as_source) const {
  if (!as_source) return std::nullopt;
  return *as_source == lower(*as_source);
}

std::optional<bool> n_dwr_string::of_isupper(const text& as_source) const {
  if (!as_source) return std::nullopt;
  return *as_source == upper(*as_source);
}

// Null counts as empty here, so the answer is a plain bool. A text of spaces is not empty.
bool n_dwr_string::of_isempty(const text& as_source) const {
  return !as_source || as_source->empty();
}

text n_dwr_string::of_lefttrim(const text& as_source) const {
  return of_lefttrim(as_source, true, false);
}

text n_dwr_string::of_lefttrim(const text& as_source, std::optional<bool> ab_remove_spaces) const {
  return of_lefttrim(as_source, ab_remove_spaces, false);
}

// A null flag gives null, not a default. If every byte is removed, `first` equals the size, for
// which substr still validly returns "".
text n_dwr_string::of_lefttrim(const text& as_source, std::optional<bool> ab_remove_spaces,
                               std::optional<bool> ab_remove_nonprint) const {
  if (!as_source || !ab_remove_spaces || !ab_remove_nonprint) return std::nullopt;
  std::size_t first = 0;
  while (first < as_source->size() && trimmed(static_cast<unsigned char>((*as_source)[first]),
                                              *ab_remove_spaces, *ab_remove_nonprint)) {
    ++first;
  }
  return as_source->substr(first);
}

text n_dwr_string::of_righttrim(const text& as_source) const {
  return of_righttrim(as_source, true, false);
}

text n_dwr_string::of_righttrim(const text& as_source, std::optional<bool> ab_remove_spaces) const {
  return of_righttrim(as_source, ab_remove_spaces, false);
}

text n_dwr_string::of_righttrim(const text& as_source, std::optional<bool> ab_remove_spaces,
                                std::optional<bool> ab_remove_nonprint) const {
  if (!as_source || !ab_remove_spaces || !ab_remove_nonprint) return std::nullopt;
  std::size_t end = as_source->size();
  // The test end > 0 must come first, as it guards the read at end - 1.
  while (end > 0 && trimmed(static_cast<unsigned char>((*as_source)[end - 1]), *ab_remove_spaces,
                            *ab_remove_nonprint)) {
    --end;
  }
  return as_source->substr(0, end);
}

text n_dwr_string::of_trim(const text& as_source) const { return of_trim(as_source, true, false); }

text n_dwr_string::of_trim(const text& as_source, std::optional<bool> ab_remove_spaces) const {
  return of_trim(as_source, ab_remove_spaces, false);
}

text n_dwr_string::of_trim(const text& as_source, std::optional<bool> ab_remove_spaces,
                           std::optional<bool> ab_remove_nonprint) const {
  // Null from the left trim, whether caused by the text or a flag, passes through the right trim
  // as null.
  return of_righttrim(of_lefttrim(as_source, ab_remove_spaces, ab_remove_nonprint),
                      ab_remove_spaces, ab_remove_nonprint);
}

// Drops bytes outside 32-126 anywhere in the text, so tabs and line breaks go and spaces stay.
text n_dwr_string::of_removenonprint(const text& as_source) const {
  if (!as_source) return std::nullopt;
  std::string result;
  for (char c : *as_source) {
    if (printable(static_cast<unsigned char>(c))) result += c;
  }
  return result;
}

text n_dwr_string::of_removewhitespace(const text& as_source) const {
  if (!as_source) return std::nullopt;
  std::string result;
  for (char c : *as_source) {
    const auto code = static_cast<unsigned char>(c);
    if (!in(code, 8, 13) && code != 32) result += c;
  }
  return result;
}

// Makes the first letter of each word a capital and the others small. Any byte that is no ASCII
// letter ends a word, digits and apostrophes too: "hELLO 3rd" becomes "Hello 3Rd".
text n_dwr_string::of_wordcap(const text& as_source) const {
  if (!as_source) return std::nullopt;
  std::string result;
  result.reserve(as_source->size());
  bool capital = true;
  for (std::size_t i = 0; i < as_source->size(); ++i) {
    const char c = (*as_source)[i];
    const auto code = static_cast<unsigned char>(c);
    if (const std::size_t size = rt::char_bytes(*as_source, i); size > 1) {
      // A multi-byte character is one unit: kept whole, and it ends a word.
      result.append(*as_source, i, size);
      i += size - 1;
      capital = true;
      continue;
    }
    if (in(code, 'A', 'Z') || in(code, 'a', 'z')) {
      // Setting bit 0x20 turns an ASCII capital into its small letter and leaves a small one
      // alone; this holds only because the range test has let nothing but letters through.
      const char small = static_cast<char>(code | 0x20);
      result += capital ? static_cast<char>(small - 'a' + 'A') : small;
      capital = false;
    } else {
      result += c;
      capital = true;
    }
  }
  return result;
}

text n_dwr_string::of_padleft(const text& as_source, std::optional<std::int32_t> al_length) const {
  if (!as_source || !al_length) return std::nullopt;
  // A text that is already long enough is returned whole, never cut. Comparing as signed 64-bit
  // also sends a negative length this way, before the cast to size_t could make it huge.
  if (static_cast<std::int64_t>(as_source->size()) >= *al_length) return as_source;
  return std::string(static_cast<std::size_t>(*al_length) - as_source->size(), ' ') + *as_source;
}

text n_dwr_string::of_padright(const text& as_source, std::optional<std::int32_t> al_length) const {
  if (!as_source || !al_length) return std::nullopt;
  if (static_cast<std::int64_t>(as_source->size()) >= *al_length) return as_source;
  return *as_source + std::string(static_cast<std::size_t>(*al_length) - as_source->size(), ' ');
}

// Unlike the two-argument form, a null length gives back the source, not null; so does a null or
// empty symbol, which fill_of could not handle.
text n_dwr_string::of_padleft(const text& as_source, std::optional<std::int32_t> al_length,
                              const text& as_symbol) const {
  if (!as_source || !al_length || !as_symbol || as_symbol->empty()) return as_source;
  if (static_cast<std::int64_t>(as_source->size()) >= *al_length) return as_source;
  const auto length = static_cast<std::size_t>(*al_length);
  // The pattern starts at the left edge: "abc" to 6 with "12" gives "121abc".
  return fill_of(*as_symbol, length).substr(0, length - as_source->size()) + *as_source;
}

text n_dwr_string::of_padright(const text& as_source, std::optional<std::int32_t> al_length,
                               const text& as_symbol) const {
  if (!as_source || !al_length || !as_symbol || as_symbol->empty()) return as_source;
  if (static_cast<std::int64_t>(as_source->size()) >= *al_length) return as_source;
  const auto length = static_cast<std::size_t>(*al_length);
  // The fill is laid out over the full length and its front part skipped, so the pattern counts
  // from the start of the result, not from the end of the source: "abc" to 6 with "12" gives
  // "abc212".
  return *as_source + fill_of(*as_symbol, length).substr(as_source->size());
}

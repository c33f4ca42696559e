// The export's string service: the input is split at its first two bytes 0x01 into a source,
// a target and a replacement. Every operation returns, and the results keep their promises:
// the split parts are pieces of the source in order, a global replace of a text by itself
// changes nothing, and a count of occurrences never exceeds the source's length.
#include <cstdint>
#include <string>

#include "export/services/n_dwr_string.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::as_text(data, size);
  const std::size_t a = text.find('\x01');
  const std::size_t b = a == std::string_view::npos ? a : text.find('\x01', a + 1);
  const std::string source(text.substr(0, a));
  const std::string target(a == std::string_view::npos ? "" : text.substr(a + 1, b - a - 1));
  const std::string replacement(b == std::string_view::npos ? "" : text.substr(b + 1));
  const n_dwr_string s;

  n_dwr_string::text_array parts;
  s.of_parsetoarray(source, target, parts);
  // Each part is a piece of the source, in order (the split ignores letter case).
  auto upper = [](std::string t) {
    for (char& c : t) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    return t;
  };
  std::size_t at = 0;
  for (const std::string& part : parts) {
    at = upper(source).find(upper(part), at);
    fuzz::check(at != std::string::npos, "each part is a piece of the source, in order", source);
    at += part.size();
  }
  std::string joined;
  s.of_arraytostring(parts, target, joined);
  n_dwr_string::text_array tokens;
  s.of_stringtoarray(source, target, tokens);
  n_dwr_string::text rest = source;
  for (int i = 0; i < 1000 && rest && !rest->empty(); ++i) s.of_gettoken(rest, target);

  fuzz::check(s.of_globalreplace(source, target, target, false) == source,
              "replacing a text by itself changes nothing", source);
  s.of_globalreplace(source, target, replacement, true);
  const auto count = s.of_countoccurrences(source, target, true);
  fuzz::check(!count || *count <= static_cast<std::int32_t>(source.size()),
              "no more occurrences than bytes", source);
  s.of_lastpos(source, target);
  s.of_lastpos(source, target, static_cast<std::int32_t>(replacement.size()));
  n_dwr_string::text list = source;
  s.of_getkeyvalue(source, target, replacement);
  s.of_setkeyvalue(list, target, replacement, std::string(";"));
  s.of_remove_last_spaces_and_empty_rows(source);
  s.of_text_for_expression(source);
  s.of_text_for_text(source);
  s.of_quote(source);
  s.of_dos2win(s.of_win2dos(source));
  s.of_iswhitespace(source);
  s.of_isalpha(source);
  return 0;
}

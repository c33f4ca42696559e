// The text form of a report definition: one entry per line,
//   keyword(name=value name=value ...)
// A value is bare (no blank, quote or tilde; parentheses only in pairs, as in "decimal(2)"),
// a parenthesised list kept as
// written ("by=(日期 当日序号)"), or double-quoted with tilde escapes: ~" quote, ~~ tilde,
// ~t tab, ~r carriage return, ~n line feed (any other ~x stays as the two characters, so
// expressions keep their own ~' escapes). Blank lines and lines starting with "//" are
// skipped. A property value holding a tab is "default<TAB>expression".
// One parser and one printer: print(parse(text)) parses back to the same entries.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/report/property_map.h"

namespace rt {

struct syntax_entry {
  std::string keyword;
  property_map props;
  int line = 0;  // 1-based line in the source; 0 when made in memory

  bool operator==(const syntax_entry& o) const { return keyword == o.keyword && props == o.props; }
};

class report_syntax {
 public:
  // Parses a whole text. On failure returns null and sets `error` to
  // "<source>:<line>: <what is wrong>".
  static std::optional<std::vector<syntax_entry>> parse(std::string_view text,
                                                        std::string_view source,
                                                        std::string& error);
  // One line per entry, joined by `eol` (CR LF for Describe, LF for files).
  static std::string print(const std::vector<syntax_entry>& entries, std::string_view eol);
  static std::string print_entry(const syntax_entry& entry);
  // A value as it is written: bare, list or quoted.
  static std::string quote_value(std::string_view value);
  // Whether `name` prints as a property name that parses back: not empty, and no blank,
  // line break, '=' or ')' (where the parser ends a name).
  static bool name_ok(std::string_view name);
};

}  // namespace rt

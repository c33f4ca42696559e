// What a column accepts: only a value that the database gives back unchanged. The one rule
// for every kind, applied where values come in (SetItem, SetItemText, typed text, initial
// values) and again before Update writes them:
// - char(n): at most n bytes (code page 936 for the characters it holds, GB18030 for the
//   others), and no NUL, which the database's text would end at. Other texts: no NUL.
// - decimal(s): at most 15 significant digits, so |value| <= 10^(15-s) - 10^-s
//   (9,999,999,999,999.99 for two places). The tables declare decimals with SQLite's numeric
//   affinity, which keeps a decimal bound as text as a double: 15 digits come back exactly,
//   more do not. Values already stored with more digits are still read as they come.
// - long: a signed 32-bit integer.
// - number: a finite double that its 15-digit text gives back (the driver hands doubles over
//   through that text), so at most 15 significant digits.
// - date, datetime: real calendar dates of the years 0000 to 9999, the range the engine prints
//   and parses; time: 00:00:00 to 23:59:59.999999.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/report/report_definition.h"
#include "runtime/report/report_value.h"

namespace rt {

// A value as a column keeps it, or the reason for the operator why the column cannot.
struct accepted_value {
  std::optional<report_value> value;
  std::string refusal;  // when `value` is empty: "不是有效的数字", "最多 50 个字节"...
};

class value_rule {
 public:
  static constexpr int max_decimal_digits = 15;
  static constexpr std::int64_t min_long = -2147483648LL;
  static constexpr std::int64_t max_long = 2147483647LL;

  // `v` converted to a column of type `t` (a text parsed, a decimal rounded to the column's
  // places, a date and time cut to its date...), refused when the database would not give it
  // back unchanged. Null is always taken.
  static accepted_value accept(const report_value& v, const column_type& t);
  // A value as typed ("12.50", "2011-04-01"). Empty text is null, except in a char column,
  // where it stays an empty string.
  static accepted_value accept_text(std::string_view text, const column_type& t);
  // A value held for a column of type `t` is one the column accepts as it stands.
  static bool keeps(const report_value& v, const column_type& t);

  // The length a char(n) column counts (see above).
  static std::size_t char_length(std::string_view utf8);
  // The largest decimal a decimal(s) column keeps (9999999999999.99 for s = 2).
  static decimal decimal_limit(int scale);
};

}  // namespace rt

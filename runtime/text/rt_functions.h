// The runtime's text, number and date functions the scripts call. Every argument may be
// null, and a null argument gives a null result. Text is UTF-8; positions and lengths count
// characters (1-based, as the scripts count them), never bytes inside a character.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

using date = std::chrono::year_month_day;

// The local calendar date of now.
date Today();

std::optional<std::int32_t> Year(const std::optional<date>& d);

// A date in the default date text "yyyy-mm-dd".
std::optional<std::string> String(const std::optional<date>& d);
// A date in a format of the codes yyyy, yy, mmmm (month name), mmm (month abbreviation),
// mm, m, dddd (weekday name), ddd (weekday abbreviation), dd, d; any other character is
// copied. An empty format gives the default date text.
std::optional<std::string> String(const std::optional<date>& d,
                                  const std::optional<std::string>& format);
// A whole number in decimal digits.
std::optional<std::string> String(const std::optional<std::int64_t>& n);

// The date a text names: "yyyy-mm-dd", "yyyy/mm/dd" or "yyyy.mm.dd" with one- or two-digit
// month and day, blanks around allowed. A text that is no valid date gives 1900-01-01.
std::optional<date> Date(const std::optional<std::string>& text);
// The date of a year, month and day; an impossible date gives 1900-01-01.
std::optional<date> Date(const std::optional<std::int32_t>& year,
                         const std::optional<std::int32_t>& month,
                         const std::optional<std::int32_t>& day);

// The whole number a text begins with after blanks ("12", "-3", "+7", "12.9" -> 12); 0 for a
// text that holds no number or one outside the 32-bit range.
std::optional<std::int32_t> Long(const std::optional<std::string>& text);

// Position of the first `search` in `s` at or after character `start`; 0 when not found
// (also for an empty search text or a start beyond the text).
std::optional<std::int64_t> Pos(const std::optional<std::string>& s,
                                const std::optional<std::string>& search,
                                const std::optional<std::int64_t>& start = 1);

// `length` characters of `s` from character `start` (to the end without a length); empty
// when `start` is beyond the text or `start` or `length` is below 1.
std::optional<std::string> Mid(const std::optional<std::string>& s,
                               const std::optional<std::int64_t>& start,
                               const std::optional<std::int64_t>& length = INT64_MAX);

// `s` without its leading and trailing blanks (the space character only).
std::optional<std::string> Trim(const std::optional<std::string>& s);

// `s` with the letters A-Z made lower case; other characters unchanged.
std::optional<std::string> Lower(const std::optional<std::string>& s);

}  // namespace rt

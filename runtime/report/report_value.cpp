// Value conversions, comparison and the default texts of dates and times.
#include "runtime/report/report_value.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace rt {
namespace {

// Takes at most max_digits digits and leaves i at the first character not taken; a further digit
// is left for the caller's next check. The callers ask for 6 digits at most, which keeps v well
// inside an int. No sign is accepted.
bool read_int(std::string_view s, std::size_t& i, int max_digits, int& out) {
  int n = 0;
  int v = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9' && n < max_digits) {
    v = v * 10 + (s[i] - '0');
    ++i;
    ++n;
  }
  out = v;
  return n > 0;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Reads "yyyy-mm-dd" at the start; i is left after it.
std::optional<date_value> read_date(std::string_view s, std::size_t& i) {
  int y = 0;
  int m = 0;
  int d = 0;
  if (!read_int(s, i, 4, y)) return std::nullopt;
  if (i >= s.size() || (s[i] != '-' && s[i] != '/')) return std::nullopt;
  // The second separator must equal the first, so "2024-03/15" is refused. Month and day may have
  // one digit.
  char sep = s[i++];
  if (!read_int(s, i, 2, m)) return std::nullopt;
  if (i >= s.size() || s[i] != sep) return std::nullopt;
  ++i;
  if (!read_int(s, i, 2, d)) return std::nullopt;
  date_value v{std::chrono::year(y), std::chrono::month(static_cast<unsigned>(m)),
               std::chrono::day(static_cast<unsigned>(d))};
  // Turns away dates outside the calendar, such as February 30.
  if (!v.ok()) return std::nullopt;
  return v;
}

// Reads hours and minutes, then optional seconds with an optional fraction, leaving i after them.
// The callers decide whether more text may follow.
std::optional<time_value> read_time(std::string_view s, std::size_t& i) {
  int h = 0;
  int m = 0;
  int sec = 0;
  int us = 0;
  if (!read_int(s, i, 2, h)) return std::nullopt;
  if (i >= s.size() || s[i] != ':') return std::nullopt;
  ++i;
  if (!read_int(s, i, 2, m)) return std::nullopt;
  if (i < s.size() && s[i] == ':') {
    ++i;
    if (!read_int(s, i, 2, sec)) return std::nullopt;
    if (i < s.size() && s[i] == '.') {
      ++i;
      std::size_t start = i;
      int frac = 0;
      if (!read_int(s, i, 6, frac)) return std::nullopt;
      // Scales the fraction to microseconds by the digits read: ".5" reads 5 from one digit and is
      // multiplied by 10 five times, giving 500000. Digits after the sixth are skipped below
      // without rounding.
      for (std::size_t k = i - start; k < 6; ++k) frac *= 10;
      us = frac;
      while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    }
  }
  if (h > 23 || m > 59 || sec > 59) return std::nullopt;
  return time_value::of(h, m, sec, us);
}

}  // namespace

// Only the three numeric kinds convert; a text gives null even when it spells a number.
std::optional<decimal> report_value::to_decimal() const {
  switch (type()) {
    case kind::decimal:
      return as_decimal();
    case kind::long_:
      return decimal::of_long(as_long());
    case kind::double_:
      return decimal::of_double(as_double(), 6).normalized();
    default:
      return std::nullopt;
  }
}

std::optional<double> report_value::to_double() const {
  switch (type()) {
    case kind::decimal:
      return as_decimal().to_double();
    case kind::long_:
      return static_cast<double>(as_long());
    case kind::double_:
      return as_double();
    default:
      return std::nullopt;
  }
}

// Null gives an empty optional, which a caller can tell from an empty text.
std::optional<std::string> report_value::to_text() const {
  switch (type()) {
    case kind::null:
      return std::nullopt;
    case kind::text:
      return as_text();
    case kind::decimal:
      return as_decimal().to_string();
    case kind::long_:
      return std::to_string(as_long());
    case kind::double_: {
      // 15 significant digits with a point, whatever the process locale.
      char buf[64];
      // Limiting the digits hides binary rounding noise: 0.1 + 0.2 prints as 0.3. The text may
      // therefore not read back as exactly the same double.
      const auto end =
          std::to_chars(buf, buf + sizeof buf, as_double(), std::chars_format::general, 15).ptr;
      return std::string(buf, end);
    }
    case kind::date:
      return date_text(as_date());
    case kind::datetime:
      return date_text(as_datetime().date) + " " + time_text(as_datetime().time);
    case kind::time:
      return time_text(as_time());
  }
  return std::nullopt;
}

// Stricter than compare_values about kinds and looser about nulls: a long never equals a decimal
// here, even where compare_values finds them equal, and two nulls are equal although
// compare_values gives them no order.
bool report_value::operator==(const report_value& o) const {
  if (type() != o.type()) return false;
  if (is_null()) return true;
  auto c = compare_values(*this, o);
  return c && *c == std::strong_ordering::equal;
}

std::optional<std::strong_ordering> compare_values(const report_value& a, const report_value& b) {
  using k = report_value::kind;
  if (a.is_null() || b.is_null()) return std::nullopt;
  if (a.is_number() && b.is_number()) {
    // One double is enough to compare both sides as doubles. Longs beyond 2^53 may be rounded on
    // the way, so 9007199254740993 compares equal to the double 9007199254740992.
    if (a.type() == k::double_ || b.type() == k::double_) {
      double x = *a.to_double();
      double y = *b.to_double();
      return x < y ? std::strong_ordering::less
                   : (x > y ? std::strong_ordering::greater : std::strong_ordering::equal);
    }
    // Without a double, longs and decimals meet as decimals, which avoids binary rounding.
    return *a.to_decimal() <=> *b.to_decimal();
  }
  if (a.type() != b.type()) {
    // A date against a date and time compares the date and time of day at midnight.
    if (a.type() == k::date && b.type() == k::datetime)
      return datetime_value{a.as_date(), {}} <=> b.as_datetime();
    if (a.type() == k::datetime && b.type() == k::date)
      return a.as_datetime() <=> datetime_value{b.as_date(), {}};
    // Other mixed kinds, such as a text against a number, have no order; callers must handle the
    // empty result.
    return std::nullopt;
  }
  switch (a.type()) {
    case k::text: {
      // Compares bytes, without regard to language or letter case: "Z" comes before "a".
      int c = a.as_text().compare(b.as_text());
      return c < 0 ? std::strong_ordering::less
                   : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
    }
    case k::date:
      return a.as_date() <=> b.as_date();
    case k::datetime:
      return a.as_datetime() <=> b.as_datetime();
    case k::time:
      return a.as_time() <=> b.as_time();
    default:
      return std::nullopt;
  }
}

// Also accepts a date followed by one space or 'T' and a time. The time is dropped but must still
// be valid: "2024-03-15 25:00" gives null.
std::optional<date_value> parse_date(std::string_view text) {
  text = trim(text);
  std::size_t i = 0;
  auto d = read_date(text, i);
  if (!d) return std::nullopt;
  if (i == text.size()) return d;
  if (text[i] != ' ' && text[i] != 'T') return std::nullopt;
  ++i;
  if (!read_time(text, i) || i != text.size()) return std::nullopt;
  return d;
}

// The whole text has to be a time once outer spaces are trimmed; one with a date in front fails at
// the missing ':'.
std::optional<time_value> parse_time(std::string_view text) {
  text = trim(text);
  std::size_t i = 0;
  auto t = read_time(text, i);
  if (!t || i != text.size()) return std::nullopt;
  return t;
}

std::optional<datetime_value> parse_datetime(std::string_view text) {
  text = trim(text);
  std::size_t i = 0;
  auto d = read_date(text, i);
  if (!d) return std::nullopt;
  // A date alone stands for its midnight.
  if (i == text.size()) return datetime_value{*d, {}};
  if (text[i] != ' ' && text[i] != 'T') return std::nullopt;
  ++i;
  auto t = read_time(text, i);
  if (!t || i != text.size()) return std::nullopt;
  return datetime_value{*d, *t};
}

std::string date_text(date_value d) {
  char buf[32];
  // Pads the year to four digits, so year 24 prints as "0024"; read_date takes that back as 24.
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(d.year()),
                static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
  return buf;
}

std::string time_text(time_value t) {
  char buf[40];
  // The fraction appears only when it is not zero, and then with all six digits: 5 microseconds
  // print as ".000005", which read_time restores exactly.
  if (t.microsecond() != 0) {
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%06d", t.hour(), t.minute(), t.second(),
                  t.microsecond());
  } else {
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour(), t.minute(), t.second());
  }
  return buf;
}

// The date is that of the process's local time zone, so it can differ from the UTC date near
// midnight. localtime_r fills the caller's own buffer, so threads do not share one.
date_value today_date() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0: 124 and 2 stand for March 2024.
  return date_value{std::chrono::year(local.tm_year + 1900),
                    std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                    std::chrono::day(static_cast<unsigned>(local.tm_mday))};
}

}  // namespace rt

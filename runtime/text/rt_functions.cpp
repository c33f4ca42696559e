// Text, number and date functions of the runtime on UTF-8 text.
#include "runtime/text/rt_functions.h"

#include <charconv>
#include <ctime>
#include <limits>
#include <vector>

#include "runtime/text/ascii_case.h"

namespace rt {

namespace {

// What Date gives for text or numbers that name no date. It is a real value and not null, so bad
// input stays apart from null input, but a genuine 1900-01-01 looks the same.
constexpr date kNoDate{std::chrono::year{1900}, std::chrono::month{1}, std::chrono::day{1}};

// Indexed by month - 1; the three-letter abbreviations are cut from these names, so the first
// three letters matter too.
constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};
// Sunday must stay first: the index is the C weekday number, 0 for Sunday to 6 for Saturday.
constexpr const char* kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};

// Byte offsets where each character of UTF-8 text starts, plus the end.
std::vector<std::size_t> character_starts(std::string_view s) {
  // UTF-8 continuation bytes have the form 10xxxxxx; any other byte starts a character. For "a中"
  // the result is {0, 1, 4}, so size() - 1 is the character count, and empty text gives {0}.
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) starts.push_back(i);
  }
  starts.push_back(s.size());
  return starts;
}

std::string two_digits(unsigned v) {
  return std::string{static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)};
}

// c must be a lower-case letter; its capital counts too, so "yyYY" from index 0 is a run of 4.
std::size_t run_of(std::string_view f, std::size_t i, char c) {
  std::size_t n = 0;
  while (i + n < f.size() && (f[i + n] == c || f[i + n] == c - 'a' + 'A')) ++n;
  return n;
}

// Moves i past the digits it reads and stops after max_digits, which also keeps v from
// overflowing. A surplus digit stays at s[i], where the caller's separator or end test rejects it.
std::optional<unsigned> number_at(std::string_view s, std::size_t& i, std::size_t max_digits) {
  std::size_t b = i;
  unsigned v = 0;
  while (i < s.size() && i - b < max_digits && s[i] >= '0' && s[i] <= '9')
    v = v * 10 + static_cast<unsigned>(s[i++] - '0');
  if (i == b) return {};
  return v;
}

}  // namespace

date Today() {
  std::time_t now = std::time(nullptr);
  // localtime_r fills this local struct instead of a shared static one; tm_year counts from 1900
  // and tm_mon from 0, hence the additions below.
  std::tm local{};
  localtime_r(&now, &local);
  return date{std::chrono::year{local.tm_year + 1900},
              std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
              std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

std::optional<std::int32_t> Year(const std::optional<date>& d) {
  if (!d) return {};
  return static_cast<std::int32_t>(static_cast<int>(d->year()));
}

std::optional<std::string> String(const std::optional<date>& d) {
  return String(d, std::string("yyyy-mm-dd"));
}

std::optional<std::string> String(const std::optional<date>& d,
                                  const std::optional<std::string>& format) {
  if (!d || !format) return {};
  // f only views the text held by format or the literal, both of which outlive the loop.
  std::string_view f = format->empty() ? std::string_view("yyyy-mm-dd") : *format;
  const int y = static_cast<int>(d->year());
  const unsigned m = static_cast<unsigned>(d->month());
  const unsigned day = static_cast<unsigned>(d->day());
  const unsigned wd = std::chrono::weekday{std::chrono::sys_days{*d}}.c_encoding();
  std::string out;
  // Each pass handles one code or one plain byte and sets n to the bytes it used, at least 1, so
  // the loop always advances.
  for (std::size_t i = 0; i < f.size();) {
    char c = f[i];
    std::size_t n = 0;
    if (c == 'y' || c == 'Y') {
      n = run_of(f, i, 'y');
      std::string year = std::to_string(y);
      while (year.size() < 4) year.insert(0, 1, '0');
      // For 2024, yyyy gives 2024, while yy or a lone y gives 24. n is then cut to what was used,
      // so the rest of a longer run starts a new code: yyyyyy gives 202424.
      out += n >= 4 ? year : two_digits(static_cast<unsigned>(y % 100));
      n = n >= 4 ? 4 : std::min<std::size_t>(n, 2);
    } else if (c == 'm' || c == 'M') {
      // At most four letters form one code; a fifth m starts a new one, so mmmmm gives "March3" in
      // March.
      n = std::min<std::size_t>(run_of(f, i, 'm'), 4);
      // An impossible month (a date built by hand) has no name.
      const std::string name = m >= 1 && m <= 12 ? kMonths[m - 1] : "";
      if (n == 4)
        out += name;
      else if (n == 3)
        out += name.substr(0, 3);
      else if (n == 2)
        out += two_digits(m);
      else
        out += std::to_string(m);
    } else if (c == 'd' || c == 'D') {
      n = std::min<std::size_t>(run_of(f, i, 'd'), 4);
      if (n == 4)
        out += kWeekdays[wd];
      else if (n == 3)
        out += std::string(kWeekdays[wd]).substr(0, 3);
      else if (n == 2)
        out += two_digits(day);
      else
        out += std::to_string(day);
    } else {
      // Copied byte by byte; the bytes of a multi-byte UTF-8 character never equal an ASCII
      // letter, so such characters pass through whole.
      out += c;
      n = 1;
    }
    i += n;
  }
  return out;
}

std::optional<std::string> String(const std::optional<std::int64_t>& n) {
  if (!n) return {};
  return std::to_string(*n);
}

std::optional<date> Date(const std::optional<std::string>& text) {
  if (!text) return {};
  std::string_view s = *text;
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  std::size_t i = 0;
  auto y = number_at(s, i, 4);
  // The year needs exactly four digits: "24-1-5" stops at i = 2 and gives kNoDate.
  if (!y || i != 4 || i >= s.size()) return kNoDate;
  char sep = s[i];
  if (sep != '-' && sep != '/' && sep != '.') return kNoDate;
  ++i;
  auto m = number_at(s, i, 2);
  // The second separator must equal the first, so "2024-01/05" is no date.
  if (!m || i >= s.size() || s[i] != sep) return kNoDate;
  ++i;
  auto d = number_at(s, i, 2);
  // Anything left after the day, such as a time, makes the whole text no date.
  if (!d || i != s.size()) return kNoDate;
  return Date(static_cast<std::int32_t>(*y), static_cast<std::int32_t>(*m),
              static_cast<std::int32_t>(*d));
}

std::optional<date> Date(const std::optional<std::int32_t>& year,
                         const std::optional<std::int32_t>& month,
                         const std::optional<std::int32_t>& day) {
  if (!year || !month || !day) return {};
  // Checked before the chrono types are built, because month and day only hold small numbers
  // faithfully and a large argument could otherwise turn into a plausible one.
  if (*year < 1 || *year > 9999 || *month < 1 || *month > 12 || *day < 1 || *day > 31)
    return kNoDate;
  date d{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
         std::chrono::day{static_cast<unsigned>(*day)}};
  // ok() knows month lengths and leap years: 2023-02-29 passes the range test above but gives
  // kNoDate here.
  return d.ok() ? d : kNoDate;
}

std::optional<std::int32_t> Long(const std::optional<std::string>& text) {
  if (!text) return {};
  std::string_view s = *text;
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  // from_chars accepts a minus sign but not a plus sign, so the plus is removed first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  // Parsed in 64 bits so that 3000000000 is read and then refused by the range test; a number too
  // long even for 64 bits sets ec. Both give 0, as does text without digits.
  std::int64_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || v < std::numeric_limits<std::int32_t>::min() ||
      v > std::numeric_limits<std::int32_t>::max())
    return 0;
  (void)p;
  return static_cast<std::int32_t>(v);
}

std::optional<std::int64_t> Pos(const std::optional<std::string>& s,
                                const std::optional<std::string>& search,
                                const std::optional<std::int64_t>& start) {
  if (!s || !search || !start) return {};
  if (search->empty() || *start < 1) return 0;
  std::vector<std::size_t> starts = character_starts(*s);
  const auto chars = static_cast<std::int64_t>(starts.size() - 1);
  if (*start > chars) return 0;
  // start is a character position and find needs a byte offset; the test above keeps the index
  // inside the table.
  std::size_t from = starts[static_cast<std::size_t>(*start - 1)];
  std::size_t at = s->find(*search, from);
  // A match inside a character cannot happen in valid UTF-8 for a valid search text; skip one.
  while (at != std::string::npos && (static_cast<unsigned char>((*s)[at]) & 0xC0) == 0x80)
    at = s->find(*search, at + 1);
  if (at == std::string::npos) return 0;
  // Turns the byte offset back into a position. For "b" in "a中b" the starts are {0, 1, 4, 5} and
  // at is 4, so index stops at 2 and the result is 3.
  std::int64_t index = 0;
  while (starts[static_cast<std::size_t>(index)] < at) ++index;
  return index + 1;
}

std::optional<std::string> Mid(const std::optional<std::string>& s,
                               const std::optional<std::int64_t>& start,
                               const std::optional<std::int64_t>& length) {
  if (!s || !start || !length) return {};
  if (*start < 1 || *length < 1) return std::string();
  std::vector<std::size_t> starts = character_starts(*s);
  const auto chars = static_cast<std::int64_t>(starts.size() - 1);
  if (*start > chars) return std::string();
  // last is the 1-based position just after the cut. Comparing length with the characters that
  // remain avoids overflow in start + length when length is INT64_MAX. For "abcde", start 2 and
  // length 3 give last 5, bytes 1 to 4, "bcd".
  std::int64_t last = *length > chars - *start + 1 ? chars + 1 : *start + *length;
  std::size_t b = starts[static_cast<std::size_t>(*start - 1)];
  std::size_t e = starts[static_cast<std::size_t>(last - 1)];
  return s->substr(b, e - b);
}

std::optional<std::string> Trim(const std::optional<std::string>& s) {
  if (!s) return {};
  std::size_t b = s->find_first_not_of(' ');
  // Empty or all-blank text ends here; substr with b at npos would throw.
  if (b == std::string::npos) return std::string();
  std::size_t e = s->find_last_not_of(' ');
  return s->substr(b, e - b + 1);
}

std::optional<std::string> Lower(const std::optional<std::string>& s) {
  if (!s) return {};
  std::string out = *s;
  for (char& c : out) c = ascii_lower(c);
  return out;
}

}  // namespace rt

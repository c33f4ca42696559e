// The one rule for what a column accepts (see value_rule.h), with the operator's words for
// every refusal.
#include "runtime/report/value_rule.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "runtime/report/display_format.h"
#include "runtime/text/codepage.h"

namespace rt {
namespace {

// Decides whether a value may enter a column, answering with the value converted to the column's
// kind or with the words of the refusal. accept lets null through and branches on the column's
// type; accept_text wraps typed text as a value and hands it to accept, so typed and set values
// meet the same checks. Decimal and long columns are judged through an exact decimal, number
// columns through a double. keeps runs accept on a value already held and asks that it come out
// equal. Nothing is remembered between calls.
constexpr std::int64_t kDecimalUnitsLimit = 999'999'999'999'999;  // 15 digits
constexpr int kLastYear = 9999;
constexpr std::int64_t kMicrosADay = 86'400'000'000LL;

const char* const kNotANumber = "不是有效的数字";
const char* const kBadDate = "日期不正确";
const char* const kBadDateTime = "日期时间不正确";
const char* const kBadTime = "时间不正确";
const char* const kNul = "含有不能保存的字符";

// The empty optional is what marks a refusal. A null report_value passed to taken still fills the
// optional, so an accepted null and a refusal stay distinct.
accepted_value refused(std::string why) { return {std::nullopt, std::move(why)}; }
accepted_value taken(report_value v) { return {std::move(v), {}}; }

std::string range_text(const std::string& low, const std::string& high) {
  return "超出范围（" + low + " 至 " + high + "）";
}

// "[+-]digits[.digits][e[+-]digits]" between blanks: a number, whether or not it fits.
bool number_syntax(std::string_view s) {
  std::size_t i = 0;
  auto blank = [&] {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  };
  auto digits = [&] {
    const std::size_t from = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    return i - from;
  };
  blank();
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < s.size() && s[i] == '.') {
    ++i;
    mantissa += digits();
  }
  // Digits on either side of the point are enough: "5." and ".5" each count one, while "." or a
  // lone sign counts none and fails.
  if (mantissa == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  blank();
  return i == s.size();
}

// A number's text as a double, read the same in every locale. Null when it is no number;
// `out_of_range` when it is one past the doubles.
std::optional<double> double_of(std::string_view s, bool& out_of_range) {
  out_of_range = false;
  if (!number_syntax(s)) return std::nullopt;
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  // from_chars reads a leading minus but not a plus, which number_syntax has let through.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double x = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), x);
  if (ec == std::errc::result_out_of_range) {
    out_of_range = true;
    return std::nullopt;
  }
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return x;
}

// The double that the 15-digit text of `x` reads back as.
double through_fifteen_digits(double x) {
  char buf[64];
  const auto written = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general,
                                     value_rule::max_decimal_digits);
  double back = 0;
  const auto read = std::from_chars(buf, written.ptr, back);
  // Rounding to 15 digits can carry a value near the largest double past it, and reading back then
  // fails. The NaN makes accept_number refuse such a value as out of range.
  return read.ec == std::errc() ? back : std::nan("");
}

// A number of any kind (or a number's text) as an exact decimal; the refusal when it is none.
std::optional<decimal> decimal_of(const report_value& v, std::string& refusal) {
  using k = report_value::kind;
  if (v.type() == k::text) {
    if (auto d = decimal::parse(v.as_text())) return d;
    bool too_big = false;
    // Text such as "1e400" yields no double but is still a number, so too_big counts too. An empty
    // refusal beside an empty result tells accept_decimal and accept_long to answer with their own
    // range.
    const bool number = double_of(v.as_text(), too_big) || too_big;
    refusal = number ? "" : kNotANumber;  // a number past 18 digits: out of the column's range
    return std::nullopt;
  }
  if (v.type() == k::double_ && !std::isfinite(v.as_double())) {
    refusal = kNotANumber;
    return std::nullopt;
  }
  auto d = v.to_decimal();
  if (!d) refusal = kNotANumber;
  return d;
}

// ok() rejects days the month lacks, such as 30 February, but admits years beyond four digits,
// hence the separate bounds.
bool real_date(date_value d) {
  const int year = static_cast<int>(d.year());
  return d.ok() && year >= 0 && year <= kLastYear;
}

// The upper bound is exclusive: 23:59:59.999999 is 86399999999 microseconds and passes, one more
// is the next day.
bool real_time(time_value t) { return t.micros >= 0 && t.micros < kMicrosADay; }

// The words are made only for a refusal: a value taken (every value a save writes is checked
// again) costs no text.
accepted_value accept_decimal(const report_value& v, int declared) {
  const int scale = std::clamp(declared, 0, decimal::max_scale);
  const auto out_of_range = [scale] {
    const decimal limit = value_rule::decimal_limit(scale);
    return refused(range_text((-limit).to_string(), limit.to_string()));
  };
  std::string why;
  auto d = decimal_of(v, why);
  if (!d) return why.empty() ? out_of_range() : refused(why);
  // Rounding comes before the range check, because it can add a digit: at scale 2,
  // 9999999999999.995 becomes 1000000000000000 units, one past the limit. The units compare with
  // the limit only at the column's own scale, so any other resulting scale is refused as well.
  const decimal r = d->rescaled(scale);
  if (r.scale() != scale || r.units() > kDecimalUnitsLimit || r.units() < -kDecimalUnitsLimit)
    return out_of_range();
  return taken(report_value::of_decimal(r));
}

accepted_value accept_long(const report_value& v) {
  const auto out_of_range = [] {
    return refused(
        range_text(std::to_string(value_rule::min_long), std::to_string(value_rule::max_long)));
  };
  std::string why;
  auto d = decimal_of(v, why);
  if (!d) return why.empty() ? out_of_range() : refused(why);
  // A fraction is rounded, not refused: 3.7 is taken as 4. The limits apply to the rounded number,
  // so 2147483647.5 is out of range.
  const decimal whole = d->rescaled(0);
  if (whole.units() < value_rule::min_long || whole.units() > value_rule::max_long)
    return out_of_range();
  return taken(report_value::of_long(whole.units()));
}

accepted_value accept_number(const report_value& v) {
  using k = report_value::kind;
  const char* const range = "超出范围";
  std::optional<double> x;
  if (v.type() == k::text) {
    bool too_big = false;
    x = double_of(v.as_text(), too_big);
    if (!x) return refused(too_big ? range : kNotANumber);
  } else {
    x = v.to_double();
    if (!x || std::isnan(*x)) return refused(kNotANumber);
  }
  if (!std::isfinite(*x)) return refused(range);
  // 0.1 survives the trip through 15 digits. 123456789.123456789 comes back as 123456789.123457, a
  // different double, and is refused rather than silently shortened.
  const double back = through_fifteen_digits(*x);
  if (!std::isfinite(back)) return refused(range);
  if (back != *x) return refused("最多 15 位有效数字");
  return taken(report_value::of_double(*x));
}

accepted_value accept_text_value(const report_value& v, const column_type& t) {
  using k = report_value::kind;
  std::string s = v.type() == k::text ? v.as_text() : general_text(v);
  if (s.find('\0') != std::string::npos) return refused(kNul);
  // A size of 0 means no limit. The size counts code page bytes, not characters: five Chinese
  // characters of two bytes each fill a char(10).
  if (t.kind == column_type::base::char_ && t.size > 0 &&
      value_rule::char_length(s) > static_cast<std::size_t>(t.size))
    return refused("最多 " + std::to_string(t.size) + " 个字节");
  return taken(report_value::text(std::move(s)));
}

}  // namespace

// The same 15 digits serve every scale, only the point moves: 999999999999999 at scale 0,
// 9999999999999.99 at scale 2.
decimal value_rule::decimal_limit(int scale) {
  scale = std::clamp(scale, 0, decimal::max_scale);
  return decimal(kDecimalUnitsLimit, scale);
}

std::size_t value_rule::char_length(std::string_view utf8) {
  // ASCII is one byte in both code pages: most values (codes, flags, amounts as text) need
  // no conversion.
  if (std::all_of(utf8.begin(), utf8.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return utf8.size();
  // GB18030 writes every character of 936 in the same bytes except the euro sign (936: one
  // byte, GB18030: two).
  constexpr std::string_view euro = "\xE2\x82\xAC";
  std::size_t euros = 0;
  for (auto at = utf8.find(euro); at != std::string_view::npos; at = utf8.find(euro, at + 3)) {
    ++euros;
  }
  // For "a€" the conversion gives three bytes; taking off one for the euro sign leaves the two
  // that code page 936 uses.
  return utf8_to_codepage(utf8, gb18030_codepage).size() - euros;
}

accepted_value value_rule::accept(const report_value& v, const column_type& t) {
  // Null fits every column type; whether a column may be empty is not decided here.
  if (v.is_null()) return taken(v);
  using b = column_type::base;
  using k = report_value::kind;
  switch (t.kind) {
    case b::char_:
      return accept_text_value(v, t);
    case b::decimal:
      return accept_decimal(v, t.size);
    case b::long_:
      return accept_long(v);
    case b::number:
      return accept_number(v);
    case b::date: {
      std::optional<date_value> d;
      if (v.type() == k::date) d = v.as_date();
      // A datetime gives up its time of day here. Kinds matched by none of these lines leave d
      // empty and are refused.
      if (v.type() == k::datetime) d = v.as_datetime().date;
      if (v.type() == k::text) d = parse_date(v.as_text());
      if (!d || !real_date(*d)) return refused(kBadDate);
      return taken(report_value::of_date(*d));
    }
    case b::datetime: {
      std::optional<datetime_value> d;
      if (v.type() == k::datetime) d = v.as_datetime();
      // A plain date becomes midnight of that day.
      if (v.type() == k::date) d = datetime_value{v.as_date(), {}};
      if (v.type() == k::text) d = parse_datetime(v.as_text());
      if (!d || !real_date(d->date) || !real_time(d->time)) return refused(kBadDateTime);
      return taken(report_value::of_datetime(*d));
    }
    case b::time: {
      std::optional<time_value> d;
      if (v.type() == k::time) d = v.as_time();
      // A datetime gives its time of day alone; a plain date has none and is refused.
      if (v.type() == k::datetime) d = v.as_datetime().time;
      if (v.type() == k::text) d = parse_time(v.as_text());
      if (!d || !real_time(*d)) return refused(kBadTime);
      return taken(report_value::of_time(*d));
    }
    default:
      if (v.type() == k::text && v.as_text().find('\0') != std::string::npos) return refused(kNul);
      return taken(v);
  }
}

accepted_value value_rule::accept_text(std::string_view text, const column_type& t) {
  // Only this entry turns empty text into null. Given directly to accept for a number column,
  // empty text has no digits and is refused.
  if (text.empty() && t.kind != column_type::base::char_) return taken(report_value());
  return accept(report_value::text(std::string(text)), t);
}

bool value_rule::keeps(const report_value& v, const column_type& t) {
  const accepted_value a = accept(v, t);
  // Being acceptable is not enough: 1.005 in a decimal(2) column is taken but rounded, so it
  // differs from what was held and the answer is false.
  return a.value && *a.value == v;
}

}  // namespace rt

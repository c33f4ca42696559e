// Formatting values with display formats.
#include "runtime/report/display_format.h"

#include <vector>

#include "runtime/report/property_map.h"
#include "runtime/text/ascii_case.h"

namespace rt {
namespace {

// Splits at ';' outside quotes.
std::vector<std::string> sections(std::string_view f) {
  // Starts with one section, so even an empty format gives callers a secs[0]. Quotes stay in the
  // text because format_number and format_moment read them again.
  std::vector<std::string> out(1);
  char quote = 0;
  for (char c : f) {
    if (quote) {
      if (c == quote) quote = 0;
      out.back() += c;
    } else if (c == '\'' || c == '"') {
      quote = c;
      out.back() += c;
    } else if (c == ';') {
      out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  return out;
}

bool is_general(std::string_view f) {
  std::string l = ascii_lower(f);
  return l.empty() || l == "[general]";
}

std::string with_thousands(const std::string& digits) {
  std::string out;
  int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    out += digits[static_cast<std::size_t>(i)];
    // Digits still to come; a comma goes in whenever that is a multiple of three, so 1234567 gets
    // one with 6 left and one with 3 left: 1,234,567.
    int left = n - i - 1;
    if (left > 0 && left % 3 == 0) out += ',';
  }
  return out;
}

// One number section: literals around a picture of 0 # , . characters.
std::string format_number(decimal v, std::string_view pic, bool drop_sign) {
  std::string prefix;
  std::string suffix;
  int int_zeros = 0;
  int decimals = 0;
  bool thousands = false;
  bool in_picture = false;
  bool after_picture = false;
  bool point = false;
  bool percent = false;
  char quote = 0;
  // Literals before the first picture character go to prefix, those after it to suffix. The first
  // literal after the picture closes it, so a later 0 or # is plain text. For #,##0.00 this yields
  // int_zeros 1, decimals 2 and thousands, and -1234.5 becomes -1,234.50.
  for (char c : pic) {
    if (quote) {
      if (c == quote) {
        quote = 0;
      } else {
        (in_picture || after_picture ? suffix : prefix) += c;
      }
      continue;
    }
    if (c == '\'' || c == '"') {
      quote = c;
      if (in_picture) after_picture = true;
      continue;
    }
    bool pic_char = (c == '0' || c == '#' || c == ',' || (c == '.' && !point)) && !after_picture;
    if (pic_char) {
      in_picture = true;
      // After the point 0 and # count alike, so 0.## shows 0.5 as 0.50.
      if (c == '.')
        point = true;
      else if (c == ',')
        thousands = thousands || !point;
      else if (point)
        ++decimals;
      else if (c == '0')
        ++int_zeros;
      continue;
    }
    if (c == '%') percent = true;
    if (c == '[') {
      // Colour names such as [RED] are not shown.
      continue;
    }
    if (in_picture) {
      after_picture = true;
      suffix += c;
    } else {
      prefix += c;
    }
  }
  // Drop a bracketed colour word left in the literals.
  auto strip_brackets = [](std::string& s) {
    std::size_t e = s.find(']');
    if (e != std::string::npos) s.erase(0, e + 1);
  };
  // The loop skips just the opening bracket, so [RED]0.00 leaves RED] in prefix, which is cut
  // here.
  strip_brackets(prefix);
  // A section of literals alone shows no number, so a zero section of 'none' prints none.
  if (!in_picture) return prefix + suffix;
  // The % itself stays among the literals: 0.125 with 0.0% becomes 12.5%.
  if (percent) v = v * decimal(100, 0);
  decimal r = v.rescaled(decimals);
  // The sign is taken after rounding, so -0.004 with 0.00 shows 0.00 and not -0.00.
  bool negative = r.units() < 0;
  std::string text = (negative ? -r : r).to_string();
  std::string ip = text;
  std::string fp;
  std::size_t dot = text.find('.');
  if (dot != std::string::npos) {
    ip = text.substr(0, dot);
    fp = text.substr(dot + 1);
  }
  // Without a 0 before the point the lone zero is dropped: #.00 shows 0.5 as .50.
  if (ip == "0" && int_zeros == 0) ip.clear();
  while (static_cast<int>(ip.size()) < int_zeros) ip.insert(ip.begin(), '0');
  // Grouping follows the padding so that added zeros are grouped too: 12 with 0,000 is padded to
  // 0012 and shown as 0,012.
  if (thousands) ip = with_thousands(ip);
  std::string out = ip;
  if (decimals > 0) out += "." + fp;
  if (negative && !drop_sign) out.insert(out.begin(), '-');
  return prefix + out + suffix;
}

std::string two(int v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}

// Either pointer may be null; picture letters of the absent half then print zeros.
std::string format_moment(const date_value* d, const time_value* t, std::string_view pic) {
  std::string out;
  std::size_t i = 0;
  bool last_was_hour = false;
  auto count = [&](char c) {
    std::size_t n = 0;
    while (i + n < pic.size() && (pic[i + n] == c || pic[i + n] == c - 32)) ++n;
    return n;
  };
  while (i < pic.size()) {
    char c = pic[i];
    char lc = ascii_lower(c);
    if (c == '\'' || c == '"') {
      std::size_t e = pic.find(c, i + 1);
      // An unclosed quote takes the rest of the picture as text.
      if (e == std::string_view::npos) e = pic.size();
      out += pic.substr(i + 1, e - i - 1);
      i = e + 1;
      continue;
    }
    if (lc == 'y' || lc == 'm' || lc == 'd' || lc == 'h' || lc == 's') {
      std::size_t n = count(lc);
      int y = d ? static_cast<int>(d->year()) : 0;
      int mo = d ? static_cast<int>(static_cast<unsigned>(d->month())) : 0;
      int dd = d ? static_cast<int>(static_cast<unsigned>(d->day())) : 0;
      int h = t ? t->hour() : 0;
      int mi = t ? t->minute() : 0;
      int se = t ? t->second() : 0;
      switch (lc) {
        case 'y':
          // 2005 shows in full for four or more letters and as 05 for fewer, a single y included.
          out += n >= 4 ? std::to_string(y) : two(y % 100);
          break;
        case 'm':
          // An m run means minutes when an hour run came before it with nothing but colons, blanks
          // or quoted text between; otherwise it is the month. In yyyy-mm-dd hh:mm:ss the first mm
          // is the month and the second the minute.
          if (last_was_hour)
            out += n >= 2 ? two(mi) : std::to_string(mi);
          else
            out += n >= 2 ? two(mo) : std::to_string(mo);
          break;
        case 'd':
          out += n >= 2 ? two(dd) : std::to_string(dd);
          break;
        case 'h':
          out += n >= 2 ? two(h) : std::to_string(h);
          break;
        case 's':
          out += n >= 2 ? two(se) : std::to_string(se);
          break;
      }
      last_was_hour = lc == 'h';
      i += n;
      continue;
    }
    if (c != ':') last_was_hour = last_was_hour && c == ' ';
    out += c;
    ++i;
  }
  return out;
}

bool is_mask(std::string_view f) {
  // The loop alone would accept an empty format, and unformatted values would then show as
  // asterisks.
  if (f.empty()) return false;
  for (char c : f) {
    if (c != '*') return false;
  }
  return true;
}

}  // namespace

std::size_t utf8_length(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s) {
    // Bytes of the form 10xxxxxx continue a character, so counting the others counts characters: 年
    // has three bytes and adds 1.
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

std::string general_text(const report_value& v) {
  switch (v.type()) {
    case report_value::kind::null:
      return "";
    case report_value::kind::decimal:
      return v.as_decimal().normalized().to_string();
    default:
      return v.to_text().value_or("");
  }
}

std::string format_value(const report_value& v, std::string_view format) {
  if (v.is_null()) return "";
  // Tested before the type is looked at, so it covers text as well as numbers and dates. The
  // length follows the general text, not the format: 12.30 reads 12.3 there and gives four
  // asterisks.
  if (is_mask(format)) return std::string(utf8_length(general_text(v)), '*');
  auto secs = sections(format);
  using k = report_value::kind;
  switch (v.type()) {
    case k::decimal:
    case k::long_:
    case k::double_: {
      decimal d = *v.to_decimal();
      std::string pic = secs[0];
      bool drop_sign = false;
      // A negative section brings its own marks, so the minus is dropped: -5 with 0.00;(0.00)
      // shows (5.00). An empty section falls back to the first one, which keeps the minus.
      if (d.units() < 0 && secs.size() > 1 && !secs[1].empty()) {
        pic = secs[1];
        drop_sign = true;
      } else if (d.is_zero() && secs.size() > 2 && !secs[2].empty()) {
        pic = secs[2];
      }
      if (is_general(pic)) {
        std::string t = general_text(v.type() == k::double_ ? v : report_value::of_decimal(d));
        if (drop_sign && !t.empty() && t[0] == '-') t.erase(0, 1);
        return t;
      }
      return format_number(d, pic, drop_sign);
    }
    case k::date: {
      if (is_general(secs[0])) return general_text(v);
      date_value d = v.as_date();
      return format_moment(&d, nullptr, secs[0]);
    }
    case k::datetime: {
      if (is_general(secs[0])) return general_text(v);
      datetime_value dt = v.as_datetime();
      return format_moment(&dt.date, &dt.time, secs[0]);
    }
    case k::time: {
      if (is_general(secs[0])) return general_text(v);
      time_value t = v.as_time();
      return format_moment(nullptr, &t, secs[0]);
    }
    default:
      // The remaining kinds ignore the format; just the mask above changes what they show.
      return general_text(v);
  }
}

}  // namespace rt

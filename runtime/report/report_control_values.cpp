// Values converted to a column's type: what SetItem, SetItemText, typed text and initial
// values go through, and the reason given to the operator for a value a column refuses.
#include "runtime/report/display_format.h"
#include "runtime/report/report_control_impl.h"
#include "runtime/text/codepage.h"

namespace rt {
namespace {

// The length a char(n) column counts: bytes of code page 936 for every character 936 holds,
// the GB18030 length (2 or 4 bytes) for every other one. GB18030 writes every character of
// 936 in the same bytes except the euro sign (936: one byte, GB18030: two).
std::size_t char_column_length(std::string_view utf8) {
  constexpr std::string_view euro = "\xE2\x82\xAC";
  std::size_t euros = 0;
  // The search resumes 3 bytes on because the euro sign is three bytes long in UTF-8.
  for (auto at = utf8.find(euro); at != std::string_view::npos; at = utf8.find(euro, at + 3)) {
    ++euros;
  }
  return utf8_to_codepage(utf8, gb18030_codepage).size() - euros;
}

}  // namespace

// An empty optional means the column refuses the value, while an optional holding a null value is
// an accepted null. Callers must keep the two apart. The column index is used unchecked, so it
// must already be valid.
std::optional<report_value> report_control::impl::convert(const report_value& v, int column) const {
  if (v.is_null()) return v;
  const column_type& t = def->columns()[static_cast<std::size_t>(column)].type;
  using b = column_type::base;
  using k = report_value::kind;
  switch (t.kind) {
    case b::char_: {
      std::string s = v.type() == k::text ? v.as_text() : general_text(v);
      // A size of 0, as from a plain "string" type, sets no limit. Text that is too long is
      // refused whole, not cut: "中文a" counts 5 bytes and fails in a char(4) column.
      if (t.size > 0 && char_column_length(s) > static_cast<std::size_t>(t.size))
        return std::nullopt;
      return report_value::text(std::move(s));
    }
    case b::decimal: {
      std::optional<decimal> d = v.type() == k::text ? decimal::parse(v.as_text()) : v.to_decimal();
      if (!d) return std::nullopt;
      return report_value::of_decimal(d->rescaled(t.size));
    }
    case b::long_: {
      std::optional<decimal> d = v.type() == k::text ? decimal::parse(v.as_text()) : v.to_decimal();
      if (!d) return std::nullopt;
      // The value is brought to scale 0 before to_long(), so a fraction is settled by rescaled(),
      // as in the decimal case.
      return report_value::of_long(d->rescaled(0).to_long());
    }
    case b::number: {
      if (v.type() == k::text) {
        // Text goes through decimal::parse here too, so the three numeric kinds accept the same
        // spellings.
        auto d = decimal::parse(v.as_text());
        if (!d) return std::nullopt;
        return report_value::of_double(d->to_double());
      }
      auto x = v.to_double();
      if (!x) return std::nullopt;
      return report_value::of_double(*x);
    }
    case b::date:
      if (v.type() == k::date) return v;
      // Only the date part is kept. A time value has no date to offer and falls through to the
      // refusal.
      if (v.type() == k::datetime) return report_value::of_date(v.as_datetime().date);
      if (v.type() == k::text) {
        auto d = parse_date(v.as_text());
        if (d) return report_value::of_date(*d);
      }
      return std::nullopt;
    case b::datetime:
      if (v.type() == k::datetime) return v;
      if (v.type() == k::date) return report_value::of_datetime({v.as_date(), {}});
      if (v.type() == k::text) {
        auto d = parse_datetime(v.as_text());
        if (d) return report_value::of_datetime(*d);
      }
      return std::nullopt;
    case b::time:
      if (v.type() == k::time) return v;
      if (v.type() == k::datetime) return report_value::of_time(v.as_datetime().time);
      if (v.type() == k::text) {
        auto d = parse_time(v.as_text());
        if (d) return report_value::of_time(*d);
      }
      return std::nullopt;
    default:
      return v;
  }
}

std::optional<report_value> report_control::impl::from_text(std::string_view text,
                                                            int column) const {
  const column_type& t = def->columns()[static_cast<std::size_t>(column)].type;
  // Clearing a field stores null, except in a char column, where empty text is a value of its own
  // and goes on to convert().
  if (text.empty() && t.kind != column_type::base::char_) return report_value();
  return convert(report_value::text(std::string(text)), column);
}

// The reason follows from the column's type alone, so it makes sense only after convert() has
// refused a value for that same column.
std::string report_control::impl::refusal_for(int column) const {
  const column_type& t = def->columns()[static_cast<std::size_t>(column)].type;
  using b = column_type::base;
  switch (t.kind) {
    case b::char_:
      // The limit is in bytes as char_column_length() counts them, not in characters. Size 0 does
      // not arise here after a refusal, since convert() then accepts text of every length.
      return "最多 " + std::to_string(t.size) + " 个字节";
    case b::decimal:
    case b::long_:
    case b::number:
      return "不是有效的数字";
    case b::date:
      return "日期不正确";
    case b::datetime:
      return "日期时间不正确";
    case b::time:
      return "时间不正确";
    default:
      return "不是有效的值";
  }
}

}  // namespace rt

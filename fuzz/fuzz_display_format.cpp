// Display formats: the first line is a format, the rest a value shown as an amount, a double, a
// whole number, a date, a time and a text; formatting any of them returns, a decimal's own
// text parses back to the same decimal, and a decimal a decimal(s) column takes comes back
// through the database's 15-digit double text as it went in.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "runtime/report/decimal.h"
#include "runtime/report/display_format.h"
#include "runtime/report/report_value.h"
#include "runtime/report/value_rule.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::as_text(data, size);
  const std::size_t line = text.find('\n');
  const std::string_view format = text.substr(0, line);
  const std::string_view value = line == std::string_view::npos ? "" : text.substr(line + 1);
  using rt::report_value;
  if (auto d = rt::decimal::parse(value)) {
    rt::format_value(report_value::of_decimal(*d), format);
    rt::format_value(report_value::of_double(d->to_double()), format);
    rt::format_value(report_value::of_long(d->to_long()), format);
    fuzz::check(rt::decimal::parse(d->to_string()) == d, "a decimal's text parses back",
                d->to_string());
    for (const int scale : {0, 2, d->scale()}) {
      const rt::column_type column{rt::column_type::base::decimal, scale, "decimal"};
      const auto taken = rt::value_rule::accept(report_value::of_decimal(*d), column);
      if (!taken.value) continue;
      fuzz::check_comes_back_from_double(taken.value->as_decimal(), scale);
    }
  }
  if (auto date = rt::parse_date(value)) rt::format_value(report_value::of_date(*date), format);
  if (auto time = rt::parse_time(value)) rt::format_value(report_value::of_time(*time), format);
  rt::format_value(report_value::text(std::string(value)), format);
  rt::format_value(report_value(), format);
  return 0;
}

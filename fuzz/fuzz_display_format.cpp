// Display formats: the first line is a format, the rest a value shown as an amount, a double, a
// whole number, a date, a time and a text; formatting any of them returns, and a decimal's
// own text parses back to the same decimal.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "runtime/report/decimal.h"
#include "runtime/report/display_format.h"
#include "runtime/report/report_value.h"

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
  }
  if (auto date = rt::parse_date(value)) rt::format_value(report_value::of_date(*date), format);
  if (auto time = rt::parse_time(value)) rt::format_value(report_value::of_time(*time), format);
  rt::format_value(report_value::text(std::string(value)), format);
  rt::format_value(report_value(), format);
  return 0;
}

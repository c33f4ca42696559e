// One value of the report engine: null, text (UTF-8), exact decimal, long, double, date,
// date and time, or time of day. Columns hold the kind their declared type gives; the
// expression evaluator and the display formats work on these values.
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "runtime/report/decimal.h"

namespace rt {

using date_value = std::chrono::year_month_day;

// Microseconds since midnight.
struct time_value {
  std::int64_t micros = 0;
  static time_value of(int h, int m, int s, int us = 0) {
    return {((static_cast<std::int64_t>(h) * 60 + m) * 60 + s) * 1'000'000 + us};
  }
  int hour() const { return static_cast<int>(micros / 3'600'000'000LL); }
  int minute() const { return static_cast<int>(micros / 60'000'000LL % 60); }
  int second() const { return static_cast<int>(micros / 1'000'000LL % 60); }
  int microsecond() const { return static_cast<int>(micros % 1'000'000LL); }
  auto operator<=>(const time_value&) const = default;
};

struct datetime_value {
  date_value date;
  time_value time;
  auto operator<=>(const datetime_value&) const = default;
};

class report_value {
 public:
  enum class kind { null, text, decimal, long_, double_, date, datetime, time };

  report_value() = default;
  static report_value text(std::string v) { return report_value(std::move(v)); }
  static report_value of_decimal(decimal v) { return report_value(v); }
  static report_value of_long(std::int64_t v) { return report_value(v); }
  static report_value of_double(double v) { return report_value(v); }
  static report_value of_date(date_value v) { return report_value(v); }
  static report_value of_datetime(datetime_value v) { return report_value(v); }
  static report_value of_time(time_value v) { return report_value(v); }

  kind type() const { return static_cast<kind>(v_.index()); }
  bool is_null() const { return v_.index() == 0; }
  bool is_number() const {
    auto k = type();
    return k == kind::decimal || k == kind::long_ || k == kind::double_;
  }

  const std::string& as_text() const { return std::get<std::string>(v_); }
  decimal as_decimal() const { return std::get<decimal>(v_); }
  std::int64_t as_long() const { return std::get<std::int64_t>(v_); }
  double as_double() const { return std::get<double>(v_); }
  date_value as_date() const { return std::get<date_value>(v_); }
  datetime_value as_datetime() const { return std::get<datetime_value>(v_); }
  time_value as_time() const { return std::get<time_value>(v_); }

  // A number as an exact decimal (a double rounded to 6 digits); null otherwise.
  std::optional<decimal> to_decimal() const;
  // A number as a double; null otherwise.
  std::optional<double> to_double() const;
  // The default text of a value ("yyyy-mm-dd" dates, decimals at their scale); null for null.
  std::optional<std::string> to_text() const;

  // Equality of kind and value (decimals compare by value).
  bool operator==(const report_value& o) const;

 private:
  explicit report_value(std::string v) : v_(std::move(v)) {}
  explicit report_value(decimal v) : v_(v) {}
  explicit report_value(std::int64_t v) : v_(v) {}
  explicit report_value(double v) : v_(v) {}
  explicit report_value(date_value v) : v_(v) {}
  explicit report_value(datetime_value v) : v_(v) {}
  explicit report_value(time_value v) : v_(v) {}

  std::variant<std::monostate, std::string, decimal, std::int64_t, double, date_value,
               datetime_value, time_value>
      v_;
};

// Compares two non-null values of comparable kinds (numbers with numbers, texts, dates...);
// null when they cannot be compared.
std::optional<std::strong_ordering> compare_values(const report_value& a, const report_value& b);

// Date and time texts: "yyyy-mm-dd" (also "yyyy/mm/dd", "yyyy-m-d"), with an optional
// time "hh:mm[:ss[.ffffff]]" after a blank or 'T'.
std::optional<date_value> parse_date(std::string_view text);
std::optional<time_value> parse_time(std::string_view text);
std::optional<datetime_value> parse_datetime(std::string_view text);
std::string date_text(date_value d);
std::string time_text(time_value t);

// The current date.
date_value today_date();

}  // namespace rt

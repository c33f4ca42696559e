// Typed values that a report hands to the export: dates, times of day, moments and exact
// decimals. Every read of a value may be null, which callers hold as std::optional.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <variant>

#include "runtime/text/utf16le.h"

// A calendar date; `ok()` is false for a day that does not exist.
using rc_date = std::chrono::year_month_day;

// A time of day: microseconds since midnight, 0 up to (not including) 24 hours.
struct rc_time {
  std::chrono::microseconds since_midnight{0};

  static rc_time of(int hour, int minute, int second, int microsecond = 0) {
    using namespace std::chrono;
    return {hours(hour) + minutes(minute) + seconds(second) + microseconds(microsecond)};
  }
  int hour() const { return static_cast<int>(since_midnight.count() / 3'600'000'000LL); }
  int minute() const { return static_cast<int>(since_midnight.count() / 60'000'000LL % 60); }
  int second() const { return static_cast<int>(since_midnight.count() / 1'000'000LL % 60); }
  int microsecond() const { return static_cast<int>(since_midnight.count() % 1'000'000LL); }
  bool operator==(const rc_time&) const = default;
  auto operator<=>(const rc_time&) const = default;
};

// A date and a time of day.
struct rc_datetime {
  rc_date date;
  rc_time time;
  bool operator==(const rc_datetime&) const = default;
};

// An exact decimal number: units / 10^scale (money is never a binary double in the report).
struct rc_decimal {
  std::int64_t units = 0;
  std::int32_t scale = 0;

  double to_double() const {
    // One division by an exact power of ten gives the nearest double (step by step
    // divisions each round, so 322447 at scale 2 became 3224.4700000000003).
    double divisor = 1.0;
    for (std::int32_t i = 0; i < scale; ++i) divisor *= 10.0;
    return static_cast<double>(units) / divisor;
  }
  bool operator==(const rc_decimal&) const = default;
};

// One value of a report cell, the one type that flows from the report to the cells: the
// layout's field values and the fake report's item table hold it; std::monostate is null.
// Text is code-page text (std::string) or, for a workbook that keeps UTF-16, UTF-16LE text
// the report gave directly (reportcontrol::object_data_unicode).
// A new value kind is added here, read in reportcontrol (a GetItem form), written in
// n_dwr_band::of_write_value and, when the sheet needs a new cell kind, in xls_cell_value.
using rc_value = std::variant<std::monostate, std::string, rc_decimal, double, rc_date, rc_datetime,
                              rc_time, rt::utf16le>;

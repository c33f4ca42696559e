// n_dwr_datetime: the date and time service of the export: validity, spans between moments,
// moving a moment, waiting, and the calendar operations (day numbers, leap years, weeks,
// month boundaries, spans in years, months and weeks, moving by months and years).
// Every argument and result may be null. The invalid date (what the conversions give for
// a day that does not exist) is kInvalidDate and counts as not valid everywhere. The
// current moment comes from an injectable clock, and waiting yields through a hook.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "export/report_values.h"

class n_dwr_datetime {
 public:
  using date = std::optional<rc_date>;
  using time = std::optional<rc_time>;
  using datetime = std::optional<rc_datetime>;
  using clock_fn = std::function<rc_datetime()>;

  // The one value for "no such day": day 50 of month 50 of 1900, as "50/50/1900" reads.
  static const rc_date kInvalidDate;

  // Reads the system's local date and time by default.
  n_dwr_datetime();
  explicit n_dwr_datetime(clock_fn clock);

  // The current moment (today's date with the current time of day) from the clock.
  rc_datetime of_now() const;
  // Lets the window system process pending input while of_wait waits; empty does nothing.
  std::function<void()> of_yield;

  // A date of year, month and day; kInvalidDate when no such day exists.
  static rc_date of_date(int year, int month, int day);

  bool of_isvalid(const datetime& adtm_source) const;
  bool of_isvalid(const date& ad_source) const;
  bool of_isvalid(const time& atm_source) const;

  // Whole seconds from start to end; null for a null or invalid moment or a span that
  // does not fit 32 bits.
  std::optional<std::int32_t> of_secondsafter(const datetime& adtm_start,
                                              const datetime& adtm_end) const;
  datetime of_relativedatetime(const datetime& adtm_start,
                               std::optional<std::int32_t> al_offset) const;
  std::optional<std::int32_t> of_millisecsafter(const time& atm_start, const time& atm_end) const;
  std::optional<std::int32_t> of_days(std::optional<std::int32_t> al_seconds) const;
  std::optional<std::int32_t> of_hours(std::optional<std::int32_t> al_seconds) const;
  std::optional<std::int16_t> of_wait(const datetime& adtm_target) const;
  std::optional<std::int16_t> of_wait(std::optional<std::uint32_t> al_seconds) const;

  // Calendar operations.
  std::optional<std::int32_t> of_julian(const date& ad_source) const;
  date of_gregorian(std::optional<std::int32_t> al_julian) const;
  std::optional<std::int32_t> of_juliandaynumber(const date& ad_source) const;
  std::optional<bool> of_isleapyear(const date& ad_source) const;
  std::optional<bool> of_isweekday(const date& ad_source) const;
  std::optional<bool> of_isweekend(const date& ad_source) const;
  std::optional<std::int16_t> of_dayofweek(const date& ad_source) const;
  std::optional<std::int32_t> of_weeknumber(const date& ad_source) const;
  date of_firstdayofmonth(const date& ad_source) const;
  date of_lastdayofmonth(const date& ad_source) const;
  std::optional<std::int32_t> of_yearsafter(const date& ad_start, const date& ad_end) const;
  std::optional<std::int32_t> of_monthsafter(const date& ad_start, const date& ad_end) const;
  std::optional<std::int32_t> of_weeksafter(const date& ad_start, const date& ad_end) const;
  date of_relativemonth(const date& ad_source, std::optional<std::int32_t> al_month) const;
  date of_relativeyear(const date& ad_source, std::optional<std::int32_t> al_years) const;
  std::string of_monthname(std::optional<std::int16_t> ai_monthnumber) const;
  std::string of_monthname(const date& ad_source) const;

 private:
  // The day of a valid year, month and day; the day run down to the last existing one.
  date clamp_day(int year, int month, int day) const;

  clock_fn clock_;
  std::array<std::string, 12> is_month{};  // month names: never assigned, all empty
};

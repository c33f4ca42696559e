// The date and time service; see n_dwr_datetime.h. Day arithmetic runs on
// std::chrono::sys_days, which holds year 0 and the proleptic Gregorian calendar.
#include "export/services/n_dwr_datetime.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <utility>

#include "runtime/result_codes.h"

namespace {

using namespace std::chrono;

// Spans in days, weeks and seconds come from differences of day numbers, worked out in 64 bits and
// narrowed by fit32, while spans in months and years compare calendar fields. Methods that build a
// date go through of_date or clamp_day, so an impossible day ends as kInvalidDate or is pulled
// back to the month's end. An invalid date is answered with null, -1 or the input itself depending
// on the method, so callers must check for the right one. The current time comes from clock_
// through of_now. February stands at 28 here because of_gregorian deals with 29 February before it
// reads the table.
constexpr std::int32_t kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Takes the seconds and the microseconds from one clock reading, so the fraction belongs to the
// same moment as the local time. The tm fields count years from 1900 and months from 0, hence the
// two corrections.
rc_datetime system_now() {
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto micros = duration_cast<microseconds>(now.time_since_epoch()).count() % 1'000'000;
  return {n_dwr_datetime::of_date(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
          rc_time::of(local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(micros))};
}

// The count is relative to 1 January 1970 and negative before it. The conversion gives an
// unspecified number for a date whose month is out of range, such as kInvalidDate, so validity has
// to be tested first.
std::int64_t day_number(const rc_date& d) { return sys_days(d).time_since_epoch().count(); }

// Drops the fraction of a second, so spans built on it count changes of the clock's second rather
// than full elapsed seconds.
std::int64_t whole_seconds(const rc_time& t) { return t.since_midnight.count() / 1'000'000; }

int year_of(const rc_date& d) { return static_cast<int>(d.year()); }
int month_of(const rc_date& d) { return static_cast<int>(static_cast<unsigned>(d.month())); }
int day_of(const rc_date& d) { return static_cast<int>(static_cast<unsigned>(d.day())); }

// Two dates in ascending order, with -1 when they came the other way round.
struct ordered_span {
  ordered_span(const rc_date& first, const rc_date& second)
      : start(std::min(first, second)),
        end(std::max(first, second)),
        sign(first > second ? -1 : 1) {}
  rc_date start;
  rc_date end;
  // Equal dates give 1; the span methods measure from start to end and multiply by this last.
  std::int32_t sign;
};

// Gives null instead of a wrapped number when the value is outside the 32-bit range.
std::optional<std::int32_t> fit32(std::int64_t value) {
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace

// Built directly because of_date would refuse these parts; it is also what of_date returns for
// refusal, so it can be recognised by comparison.
const rc_date n_dwr_datetime::kInvalidDate{year{1900}, month{50}, day{50}};

n_dwr_datetime::n_dwr_datetime() : clock_(system_now) {}

n_dwr_datetime::n_dwr_datetime(clock_fn clock) : clock_(std::move(clock)) {}

rc_datetime n_dwr_datetime::of_now() const { return clock_(); }

rc_date n_dwr_datetime::of_date(int year_value, int month_value, int day_value) {
  // The ranges are tested before the chrono types are built, since those hold months and days in
  // small unsigned fields and a large or negative number could turn into a different one.
  if (year_value < -32767 || year_value > 32767 || month_value < 1 || month_value > 12 ||
      day_value < 1 || day_value > 31) {
    return kInvalidDate;
  }
  const rc_date result{year{year_value}, month{static_cast<unsigned>(month_value)},
                       day{static_cast<unsigned>(day_value)}};
  // Catches days within 1 to 31 that the month lacks, such as 30 February.
  return result.ok() ? result : kInvalidDate;
}

bool n_dwr_datetime::of_isvalid(const datetime& adtm_source) const {
  if (!adtm_source) return false;
  // Only the date part decides; the time of day is not examined.
  return of_isvalid(date(adtm_source->date));
}

bool n_dwr_datetime::of_isvalid(const date& ad_source) const {
  if (!ad_source || *ad_source == kInvalidDate || !ad_source->ok()) return false;
  // Year 0 and earlier count as invalid here although of_date can build them, which matters to
  // of_gregorian's leap year test.
  return year_of(*ad_source) >= 1;
}

bool n_dwr_datetime::of_isvalid(const time& atm_source) const {
  return atm_source && atm_source->since_midnight.count() >= 0;
}

std::optional<std::int32_t> n_dwr_datetime::of_secondsafter(const datetime& adtm_start,
                                                            const datetime& adtm_end) const {
  if (!of_isvalid(adtm_start) || !of_isvalid(adtm_end)) return std::nullopt;
  const std::int64_t days = day_number(adtm_end->date) - day_number(adtm_start->date);
  // From 23:59:59.9 to 00:00:00.1 on the next day this is 86400 + 0 - 86399, so 1. The result is
  // negative when the end comes first.
  return fit32(days * 86400 + whole_seconds(adtm_end->time) - whole_seconds(adtm_start->time));
}

// Moves a moment by al_offset seconds, forward or back, by turning it into microseconds since 1970
// and splitting the sum into day and time again. The microseconds of the start are kept.
n_dwr_datetime::datetime n_dwr_datetime::of_relativedatetime(
    const datetime& adtm_start, std::optional<std::int32_t> al_offset) const {
  if (!adtm_start || !al_offset || !of_isvalid(adtm_start)) return std::nullopt;
  const std::int64_t day_micros = 86'400'000'000LL;
  const std::int64_t moment = day_number(adtm_start->date) * day_micros +
                              adtm_start->time.since_midnight.count() +
                              static_cast<std::int64_t>(*al_offset) * 1'000'000;
  std::int64_t days = moment / day_micros;
  std::int64_t rest = moment % day_micros;
  // Division truncates toward zero, so a moment before 1970 can leave a negative time of day. One
  // second before 1 January 1970 gives day 0 and rest -1,000,000, corrected to day -1 and
  // 23:59:59.
  if (rest < 0) {
    rest += day_micros;
    --days;
  }
  return rc_datetime{rc_date(sys_days(std::chrono::days(days))), rc_time{microseconds(rest)}};
}

std::optional<std::int32_t> n_dwr_datetime::of_millisecsafter(const time& atm_start,
                                                              const time& atm_end) const {
  if (!atm_start || !atm_end) return std::nullopt;
  // Each end is cut to whole milliseconds before subtracting. There is no wrap at midnight:
  // 23:59:59 to 00:00:01 gives -86398000.
  const std::int64_t start = atm_start->since_midnight.count() / 1000;
  const std::int64_t end = atm_end->since_midnight.count() / 1000;
  return fit32(end - start);
}

std::optional<std::int32_t> n_dwr_datetime::of_days(std::optional<std::int32_t> al_seconds) const {
  if (!al_seconds) return std::nullopt;
  // Here -1 marks negative input and is not a count of days; of_hours does the same.
  if (*al_seconds < 0) return -1;
  return *al_seconds / 86400;
}

std::optional<std::int32_t> n_dwr_datetime::of_hours(std::optional<std::int32_t> al_seconds) const {
  if (!al_seconds) return std::nullopt;
  if (*al_seconds < 0) return -1;
  // Total hours, not the hours left after whole days: 90000 seconds give 25.
  return *al_seconds / 3600;
}

std::optional<std::int16_t> n_dwr_datetime::of_wait(const datetime& adtm_target) const {
  if (!adtm_target) return std::nullopt;
  if (!of_isvalid(date(adtm_target->date))) return rt::result::failed;
  // rc_datetime defines only equality, so the day number and the microseconds form a pair that can
  // be ordered.
  const auto key = [](const rc_datetime& m) {
    return std::pair(day_number(m.date), m.time.since_midnight.count());
  };
  // Reads the clock again on every pass, so an injected clock must advance to the target or the
  // loop does not end. A target already reached returns done without yielding.
  while (key(of_now()) < key(*adtm_target)) {
    if (of_yield) of_yield();
  }
  return rt::result::done;
}

std::optional<std::int16_t> n_dwr_datetime::of_wait(std::optional<std::uint32_t> al_seconds) const {
  if (!al_seconds) return std::nullopt;
  if (*al_seconds == 0) return rt::result::failed;
  // The offset is signed, so larger waits are capped at 2147483647 seconds instead of turning
  // negative.
  const auto offset = static_cast<std::int32_t>(
      std::min<std::uint32_t>(*al_seconds, std::numeric_limits<std::int32_t>::max()));
  return of_wait(of_relativedatetime(of_now(), offset));
}

std::optional<std::int32_t> n_dwr_datetime::of_julian(const date& ad_source) const {
  if (!ad_source) return std::nullopt;
  if (!of_isvalid(ad_source)) return -1;
  // Day 0 is 1 January of year 0, so 29 February 2024 gives 739310.
  return fit32(day_number(*ad_source) - day_number(rc_date{year{0}, month{1}, day{1}}));
}

n_dwr_datetime::date n_dwr_datetime::of_gregorian(std::optional<std::int32_t> al_julian) const {
  if (!al_julian) return std::nullopt;
  // Counts from 1 January of year 0 with this numbering's own steps, so that the first
  // four years count year 0 as a common year.
  constexpr std::int64_t kCent = 36524;
  constexpr std::int64_t kQuad = 1461;
  std::int64_t julian = *al_julian;
  // The Gregorian calendar repeats every 400 years, which are 146097 days. For 739310 this takes 5
  // cycles, leaving 8825 days from the start of 2000.
  const std::int64_t cycles = julian / 146097;
  std::int64_t year_value = cycles * 400;
  julian -= cycles * 146097;
  std::int64_t centuries = 0;
  // The first century of a cycle has one day more than the others because its opening year is a
  // leap year, so it is taken off separately.
  if (julian > kCent + 1) {
    julian -= kCent + 1;
    year_value += 100;
    centuries = julian / kCent;
    year_value += centuries * 100;
    julian -= centuries * kCent;
    ++centuries;
  }
  // After the first century, a century opens with a common year, so its first four years have only
  // 1460 days and must go before the even 1461-day steps.
  if (centuries > 0 && julian > kQuad - 1) {
    julian -= kQuad - 1;
    year_value += 4;
  }
  // Continuing with 8825, 6 steps of four years reach 2024 and leave 59.
  const std::int64_t quads = julian / kQuad;
  year_value += quads * 4;
  julian -= quads * kQuad;
  // The leap day is settled here: index 59 is 29 February itself, and later days move down by one
  // to suit the common-year table. So 60 becomes 59 and ends as 1 March. Year 0 gives null from
  // of_isleapyear and is not taken as leap.
  if (of_isleapyear(of_date(static_cast<int>(year_value), 1, 1)) == true) {
    if (julian <= 365) {
      if (julian == 59) return of_date(static_cast<int>(year_value), 2, 29);
      if (julian > 59) --julian;
    } else {
      julian -= 366;
      ++year_value;
    }
  }
  while (julian > 364) {
    julian -= 365;
    ++year_value;
  }
  int month_value = 0;
  while (julian >= kDaysInMonth[month_value]) julian -= kDaysInMonth[month_value++];
  return of_date(static_cast<int>(year_value), month_value + 1, static_cast<int>(julian) + 1);
}

std::optional<std::int32_t> n_dwr_datetime::of_juliandaynumber(const date& ad_source) const {
  if (!ad_source) return std::nullopt;
  if (!of_isvalid(ad_source)) return -1;
  // Counting from 31 December of the year before makes 1 January day 1.
  const rc_date last_of_year_before{ad_source->year() - years{1}, month{12}, day{31}};
  return fit32(day_number(*ad_source) - day_number(last_of_year_before));
}

std::optional<bool> n_dwr_datetime::of_isleapyear(const date& ad_source) const {
  if (!of_isvalid(ad_source)) return std::nullopt;
  const int y = year_of(*ad_source);
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

std::optional<bool> n_dwr_datetime::of_isweekday(const date& ad_source) const {
  if (!of_isvalid(ad_source)) return std::nullopt;
  // Can be read without a null test because the date has just been found valid.
  const std::int16_t day_of_week = *of_dayofweek(ad_source);
  return day_of_week >= 2 && day_of_week <= 6;
}

std::optional<bool> n_dwr_datetime::of_isweekend(const date& ad_source) const {
  const auto weekday = of_isweekday(ad_source);
  if (!weekday) return std::nullopt;
  return !*weekday;
}

std::optional<std::int16_t> n_dwr_datetime::of_dayofweek(const date& ad_source) const {
  if (!ad_source) return std::nullopt;
  if (!of_isvalid(ad_source)) return -1;
  // c_encoding runs from 0 for Sunday, so the result runs from 1 for Sunday to 7 for Saturday;
  // of_isweekday relies on this.
  return static_cast<std::int16_t>(weekday(sys_days(*ad_source)).c_encoding() + 1);
}

std::optional<std::int32_t> n_dwr_datetime::of_weeknumber(const date& ad_source) const {
  if (!ad_source) return std::nullopt;
  if (!of_isvalid(ad_source)) return -1;
  const rc_date first_of_year{ad_source->year(), month{1}, day{1}};
  std::int32_t week = *of_weeksafter(first_of_year, ad_source) + 1;
  const auto leftover =
      static_cast<std::int32_t>((day_number(*ad_source) - day_number(first_of_year)) % 7);
  // Weeks change on Sunday, so one more is added when the leftover days run past the first
  // Saturday. In 2024, 1 January is a Monday (2): 6 January gives 5 + 2 = 7 and stays in week 1,
  // while 7 January gives 8 and is in week 2.
  if (leftover + *of_dayofweek(first_of_year) > 7) ++week;
  return week;
}

n_dwr_datetime::date n_dwr_datetime::of_firstdayofmonth(const date& ad_source) const {
  if (!ad_source) return std::nullopt;
  if (!of_isvalid(ad_source)) return ad_source;
  return rc_date{ad_source->year(), ad_source->month(), day{1}};
}

n_dwr_datetime::date n_dwr_datetime::of_lastdayofmonth(const date& ad_source) const {
  if (!ad_source) return std::nullopt;
  if (!of_isvalid(ad_source)) return ad_source;
  // Starts from 31 and lets clamp_day step down, so leap years need no case of their own.
  return clamp_day(year_of(*ad_source), month_of(*ad_source), 31);
}

std::optional<std::int32_t> n_dwr_datetime::of_yearsafter(const date& ad_start,
                                                          const date& ad_end) const {
  if (!of_isvalid(ad_start) || !of_isvalid(ad_end)) return std::nullopt;
  const ordered_span span(*ad_start, *ad_end);
  std::int32_t years_between = year_of(span.end) - year_of(span.start);
  // Month and day become one comparable number, 5 March being 3.05. From 5 March 2020 to 4 March
  // 2024 the year difference of 4 drops to 3, because 3.05 is above 3.04.
  const double start_position = month_of(span.start) + day_of(span.start) / 100.0;
  const double end_position = month_of(span.end) + day_of(span.end) / 100.0;
  if (start_position > end_position) --years_between;
  return years_between * span.sign;
}

std::optional<std::int32_t> n_dwr_datetime::of_monthsafter(const date& ad_start,
                                                           const date& ad_end) const {
  if (!of_isvalid(ad_start) || !of_isvalid(ad_end)) return std::nullopt;
  const ordered_span span(*ad_start, *ad_end);
  std::int32_t months_between =
      (year_of(span.end) - year_of(span.start)) * 12 + month_of(span.end) - month_of(span.start);
  // A month counts only once its day is reached: 31 January to 29 February gives 0.
  if (day_of(span.end) < day_of(span.start)) --months_between;
  return months_between * span.sign;
}

std::optional<std::int32_t> n_dwr_datetime::of_weeksafter(const date& ad_start,
                                                          const date& ad_end) const {
  if (!of_isvalid(ad_start) || !of_isvalid(ad_end)) return std::nullopt;
  // Truncates toward zero in both directions, so 6 days either way give 0.
  return fit32((day_number(*ad_end) - day_number(*ad_start)) / 7);
}

n_dwr_datetime::date n_dwr_datetime::clamp_day(int year_value, int month_value,
                                               int day_value) const {
  // For February 2023, day 31 falls to 28. The lower bound ends the loop when no day fits, and
  // of_date then returns kInvalidDate.
  while (!of_isvalid(date(of_date(year_value, month_value, day_value))) && day_value >= 1) {
    --day_value;
  }
  return of_date(year_value, month_value, day_value);
}

n_dwr_datetime::date n_dwr_datetime::of_relativemonth(const date& ad_source,
                                                      std::optional<std::int32_t> al_month) const {
  if (!ad_source || !al_month) return std::nullopt;
  if (!of_isvalid(ad_source)) return ad_source;
  std::int64_t adjust_years = *al_month / 12;
  // The remainder keeps the sign of al_month, so the sum can leave 1 to 12 on either side by less
  // than a year and one correction is enough. From January 2024, -14 gives -1 year and month -1,
  // which becomes November 2022.
  std::int64_t month_value = month_of(*ad_source) + *al_month % 12;
  if (month_value > 12) {
    month_value -= 12;
    ++adjust_years;
  } else if (month_value < 1) {
    month_value += 12;
    --adjust_years;
  }
  const std::int64_t year_value = year_of(*ad_source) + adjust_years;
  if (year_value < 1 || year_value > 32767) return kInvalidDate;
  return clamp_day(static_cast<int>(year_value), static_cast<int>(month_value), day_of(*ad_source));
}

n_dwr_datetime::date n_dwr_datetime::of_relativeyear(const date& ad_source,
                                                     std::optional<std::int32_t> al_years) const {
  if (!ad_source || !al_years) return std::nullopt;
  if (!of_isvalid(ad_source)) return ad_source;
  // Widened before adding so that a large offset cannot overflow before the range test.
  const std::int64_t year_value = static_cast<std::int64_t>(year_of(*ad_source)) + *al_years;
  if (year_value < 1 || year_value > 32767) return kInvalidDate;
  // 29 February moved to a common year becomes 28 February.
  return clamp_day(static_cast<int>(year_value), month_of(*ad_source), day_of(*ad_source));
}

std::string n_dwr_datetime::of_monthname(std::optional<std::int16_t> ai_monthnumber) const {
  // Tested before the subtraction below, which turns months 1 to 12 into indexes 0 to 11.
  if (!ai_monthnumber || *ai_monthnumber < 1 || *ai_monthnumber > 12) return "!";
  return is_month[static_cast<std::size_t>(*ai_monthnumber - 1)];
}

std::string n_dwr_datetime::of_monthname(const date& ad_source) const {
  if (!of_isvalid(ad_source)) return "!";
  return of_monthname(static_cast<std::int16_t>(month_of(*ad_source)));
}

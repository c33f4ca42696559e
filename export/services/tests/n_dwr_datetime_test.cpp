// The date and time service: validity, spans, moving moments, waiting on an injected
// clock, and the calendar operations, with null and the invalid date as input.
#include "export/services/n_dwr_datetime.h"

#include <gtest/gtest.h>

namespace {

using dt = n_dwr_datetime;

// Goes through of_date, so a test can ask for an impossible day and gets the invalid date as a
// value.
rc_date d(int y, int m, int day) { return dt::of_date(y, m, day); }
rc_datetime at(int y, int m, int day, int hh, int mm, int ss) {
  return {d(y, m, day), rc_time::of(hh, mm, ss)};
}
// Null is a different input from kInvalidDate, and methods may answer the two differently, so the
// tests try both.
const dt::date no_date;
const dt::datetime no_moment;

// Covers a day past the month's end, day 0 and month 13, then validity. Midnight is a valid time,
// so an all-zero time must not be taken for a missing one.
TEST(n_dwr_datetime, ImpossibleDaysAreTheInvalidDate) {
  EXPECT_EQ(d(2011, 2, 31), dt::kInvalidDate);
  EXPECT_EQ(d(2011, 1, 0), dt::kInvalidDate);
  EXPECT_EQ(d(2011, 13, 1), dt::kInvalidDate);
  const dt s;
  EXPECT_FALSE(s.of_isvalid(dt::date(dt::kInvalidDate)));
  EXPECT_FALSE(s.of_isvalid(dt::date(d(0, 6, 1))));  // year 0 is not valid
  EXPECT_TRUE(s.of_isvalid(dt::date(d(1900, 1, 1))));
  EXPECT_FALSE(s.of_isvalid(no_date));
  EXPECT_TRUE(s.of_isvalid(dt::time(rc_time::of(0, 0, 0))));
  EXPECT_FALSE(s.of_isvalid(dt::time()));
  EXPECT_TRUE(s.of_isvalid(dt::datetime(at(2011, 3, 31, 23, 59, 59))));
  EXPECT_FALSE(s.of_isvalid(dt::datetime(rc_datetime{dt::kInvalidDate, rc_time{}})));
}

// The sign follows the order of the arguments. From 31 March 10:00:00 to 3 April 9:59:59 is three
// days less a second: 3 * 86400 - 1 = 259199. In the last case the true gap is 0.1 seconds but 1
// is expected, the difference of the whole seconds 0 and 1.
TEST(n_dwr_datetime, SecondsAfter) {
  const dt s;
  struct Case {
    rc_datetime start;
    rc_datetime end;
    std::int32_t seconds;
  } cases[] = {
      {at(2011, 3, 31, 23, 0, 0), at(2011, 4, 1, 1, 0, 0), 7200},
      {at(2011, 4, 1, 1, 0, 0), at(2011, 3, 31, 23, 0, 0), -7200},
      {at(2011, 3, 31, 10, 0, 0), at(2011, 3, 31, 10, 0, 0), 0},
      {at(2011, 3, 31, 10, 0, 0), at(2011, 4, 3, 9, 59, 59), 259199},
      {{d(2011, 1, 1), rc_time::of(0, 0, 0, 900000)}, at(2011, 1, 1, 0, 0, 1), 1},
  };
  for (const Case& c : cases) EXPECT_EQ(s.of_secondsafter(c.start, c.end), c.seconds);
  EXPECT_EQ(s.of_secondsafter(no_moment, at(2011, 1, 1, 0, 0, 0)), std::nullopt);
  EXPECT_EQ(s.of_secondsafter(rc_datetime{dt::kInvalidDate, rc_time{}}, at(2011, 1, 1, 0, 0, 0)),
            std::nullopt);
  // Nearly 9998 years are over 300 billion seconds, far more than 32 bits hold; the expected
  // answer is null, not a wrapped number.
  EXPECT_EQ(s.of_secondsafter(at(1, 1, 1, 0, 0, 0), at(9999, 1, 1, 0, 0, 0)), std::nullopt);
}

// The offsets 3599 and 3600 from 23:00 stand on either side of midnight: the first stays at
// 23:59:59, the second must turn the date as well as the hour. Negative offsets cross the month's
// end backwards.
TEST(n_dwr_datetime, RelativeDateTime) {
  const dt s;
  struct Case {
    rc_datetime start;
    std::int32_t offset;
    rc_datetime expected;
  } cases[] = {
      {at(2011, 3, 31, 23, 0, 0), 7200, at(2011, 4, 1, 1, 0, 0)},
      {at(2011, 4, 1, 1, 0, 0), -7200, at(2011, 3, 31, 23, 0, 0)},
      {at(2011, 4, 1, 1, 0, 0), -86400, at(2011, 3, 31, 1, 0, 0)},
      {at(2011, 3, 31, 23, 0, 0), 3599, at(2011, 3, 31, 23, 59, 59)},
      {at(2011, 3, 31, 23, 0, 0), 3600, at(2011, 4, 1, 0, 0, 0)},
      {at(2011, 3, 31, 23, 0, 0), 0, at(2011, 3, 31, 23, 0, 0)},
  };
  for (const Case& c : cases) EXPECT_EQ(s.of_relativedatetime(c.start, c.offset), c.expected);
  EXPECT_EQ(s.of_relativedatetime(no_moment, 1), std::nullopt);
  EXPECT_EQ(s.of_relativedatetime(at(2011, 1, 1, 0, 0, 0), std::nullopt), std::nullopt);
}

TEST(n_dwr_datetime, MillisecsDaysHours) {
  const dt s;
  EXPECT_EQ(s.of_millisecsafter(rc_time::of(10, 0, 0, 250000), rc_time::of(10, 0, 1)), 750);
  // Times carry no day, so from 23:59:59 to 0:00:00 runs back almost a whole day and is not one
  // second forward.
  EXPECT_EQ(s.of_millisecsafter(rc_time::of(23, 59, 59), rc_time::of(0, 0, 0)),
            -(86400 - 1) * 1000);
  EXPECT_EQ(s.of_millisecsafter(dt::time(), rc_time::of(0, 0, 0)), std::nullopt);
  EXPECT_EQ(s.of_days(86400 - 1), 0);
  EXPECT_EQ(s.of_days(86400), 1);
  EXPECT_EQ(s.of_hours(7199), 1);
  // Negative spans round down: -1 second is day -1, whereas plain C++ integer division would give
  // 0.
  EXPECT_EQ(s.of_days(-1), -1);
  EXPECT_EQ(s.of_hours(-1), -1);
  EXPECT_EQ(s.of_days(std::nullopt), std::nullopt);
}

// The clock reads `now` by reference and only of_yield moves it, one second a call. A wait of 3
// seconds therefore takes exactly 3 yields, and the test needs no real time.
TEST(n_dwr_datetime, WaitYieldsUntilTheInjectedClockArrives) {
  rc_datetime now = at(2011, 1, 1, 12, 0, 0);
  dt s([&now] { return now; });
  int yields = 0;
  s.of_yield = [&] {
    ++yields;
    now.time.since_midnight += std::chrono::seconds(1);
  };
  // The optional's type is written out to choose between the waits for a number of seconds and for
  // a moment.
  EXPECT_EQ(s.of_wait(std::optional<std::uint32_t>(3)), 1);
  EXPECT_EQ(yields, 3);
  EXPECT_EQ(s.of_wait(dt::datetime(at(2000, 1, 1, 0, 0, 0))), 1);  // past: no wait
  EXPECT_EQ(yields, 3);
  // Zero seconds and an invalid moment give -1, while a null argument gives null.
  EXPECT_EQ(s.of_wait(std::optional<std::uint32_t>(0)), -1);
  EXPECT_EQ(s.of_wait(std::optional<std::uint32_t>()), std::nullopt);
  EXPECT_EQ(s.of_wait(dt::datetime(rc_datetime{dt::kInvalidDate, rc_time{}})), -1);
}

// 146097 is the number of days in 400 Gregorian years, 400 * 365 + 97 leap days, so 1 January 2000
// is five times that.
TEST(n_dwr_datetime, JulianAndGregorian) {
  const dt s;
  EXPECT_EQ(s.of_julian(d(2000, 1, 1)), 5 * 146097);
  EXPECT_EQ(s.of_gregorian(5 * 146097), d(2000, 1, 1));
  EXPECT_EQ(s.of_gregorian(146097), d(400, 1, 1));
  EXPECT_EQ(s.of_gregorian(-1), dt::kInvalidDate);
  EXPECT_EQ(s.of_gregorian(365), d(1, 1, 1));
  EXPECT_EQ(s.of_gregorian(366), d(1, 1, 2));
  // 1460 and 1461 are both expected to give 1 January of year 4, so 1460 cannot survive a round
  // trip and the loop below starts at 1461.
  EXPECT_EQ(s.of_gregorian(1460), d(4, 1, 1));
  EXPECT_EQ(s.of_gregorian(1461), d(4, 1, 1));
  EXPECT_EQ(s.of_gregorian(std::nullopt), std::nullopt);
  EXPECT_EQ(s.of_julian(dt::kInvalidDate), -1);
  EXPECT_EQ(s.of_julian(no_date), std::nullopt);
  // From 1 January of year 4 on, the two are exact inverses (leap days and centuries).
  for (std::int32_t n :
       {1461, 36524, 36525, 36526, 36890, 73048, 109572, 146096, 730544, 730545, 734562}) {
    // The numbers sit at edges: 36525 is 1 January 100 and 36890 the same day of 101, 365 days on
    // as year 100 has no leap day; 730544 is 29 February 2000. The number is printed on failure,
    // as the loop would hide which one it was.
    EXPECT_EQ(s.of_julian(s.of_gregorian(n)), n) << n;
  }
  EXPECT_EQ(s.of_juliandaynumber(d(2011, 1, 1)), 1);
  // 31 + 28 + 1 = 60, so the count starts at 1 on 1 January.
  EXPECT_EQ(s.of_juliandaynumber(d(2011, 3, 1)), 60);
  EXPECT_EQ(s.of_juliandaynumber(d(2000, 12, 31)), 366);
}

// 2000 is a leap year as a multiple of 400, 2100 is none. Saturday 2 April 2011 is day 7, so weeks
// begin on Sunday. For the invalid date the yes-or-no questions give null and the numeric ones -1.
TEST(n_dwr_datetime, LeapYearsWeekdaysWeeks) {
  const dt s;
  EXPECT_EQ(s.of_isleapyear(d(2000, 5, 1)), true);
  EXPECT_EQ(s.of_isleapyear(d(2012, 5, 1)), true);
  EXPECT_EQ(s.of_isleapyear(d(2100, 5, 1)), false);
  EXPECT_EQ(s.of_isleapyear(d(2011, 5, 1)), false);
  EXPECT_EQ(s.of_isleapyear(no_date), std::nullopt);
  EXPECT_EQ(s.of_isleapyear(dt::kInvalidDate), std::nullopt);
  EXPECT_EQ(s.of_dayofweek(d(2011, 4, 2)), 7);
  EXPECT_EQ(s.of_isweekend(d(2011, 4, 2)), true);
  EXPECT_EQ(s.of_isweekday(d(2011, 4, 4)), true);
  EXPECT_EQ(s.of_isweekday(dt::kInvalidDate), std::nullopt);
  EXPECT_EQ(s.of_dayofweek(dt::kInvalidDate), -1);
  struct Case {
    rc_date day;
    std::int32_t week;
  } weeks[] = {{d(2011, 1, 1), 1},
               {d(2011, 1, 2), 2},
               {d(2011, 12, 31), 53},
               {d(2012, 1, 7), 1},
               {d(2012, 1, 8), 2}};
  // Week 1 ends with the first Saturday, however short: 1 January 2011 was a Saturday, so the 2nd
  // opens week 2, and the other 364 days make 52 weeks, up to 53.
  for (const Case& c : weeks) EXPECT_EQ(s.of_weeknumber(c.day), c.week);
  EXPECT_EQ(s.of_weeknumber(dt::kInvalidDate), -1);
}

TEST(n_dwr_datetime, MonthBoundariesAndSpans) {
  const dt s;
  EXPECT_EQ(s.of_firstdayofmonth(d(2011, 4, 17)), d(2011, 4, 1));
  EXPECT_EQ(s.of_lastdayofmonth(d(2011, 2, 10)), d(2011, 2, 28));
  EXPECT_EQ(s.of_lastdayofmonth(d(2012, 2, 1)), d(2012, 2, 29));
  EXPECT_EQ(s.of_lastdayofmonth(d(2011, 4, 1)), d(2011, 4, 30));
  EXPECT_EQ(s.of_lastdayofmonth(dt::kInvalidDate), dt::kInvalidDate);
  EXPECT_EQ(s.of_firstdayofmonth(no_date), std::nullopt);
  struct Span {
    rc_date start;
    rc_date end;
    std::int32_t years, months, weeks;
  } spans[] = {
      {d(2010, 3, 15), d(2011, 3, 14), 0, 11, 52},    {d(2010, 3, 15), d(2011, 3, 15), 1, 12, 52},
      {d(2011, 3, 15), d(2010, 3, 15), -1, -12, -52}, {d(2012, 2, 29), d(2013, 2, 28), 0, 11, 52},
      {d(2011, 1, 31), d(2011, 2, 28), 0, 0, 4},      {d(2011, 1, 31), d(2011, 3, 1), 0, 1, 4},
      {d(2011, 1, 15), d(2011, 3, 15), 0, 2, 8},      {d(2011, 3, 15), d(2011, 1, 15), 0, -2, -8},
      {d(2011, 1, 1), d(2011, 1, 14), 0, 0, 1},       {d(2011, 1, 14), d(2011, 1, 1), 0, 0, -1},
  };
  // Only completed units count, with the day of the month deciding: 31 January to 28 February is 0
  // months but 28 days, so 4 weeks. Backward spans round toward zero: -13 days are -1 week.
  for (const Span& c : spans) {
    EXPECT_EQ(s.of_yearsafter(c.start, c.end), c.years);
    EXPECT_EQ(s.of_monthsafter(c.start, c.end), c.months);
    EXPECT_EQ(s.of_weeksafter(c.start, c.end), c.weeks);
  }
  EXPECT_EQ(s.of_yearsafter(no_date, d(2011, 1, 1)), std::nullopt);
  EXPECT_EQ(s.of_weeksafter(dt::kInvalidDate, d(2011, 1, 1)), std::nullopt);
}

// A day the target month lacks becomes its last day: 31 January plus one month is 28 February.
// Year 0 is not valid, so stepping back from 1 January of year 1, or 2012 years from 2012, gives
// the invalid date.
TEST(n_dwr_datetime, RelativeMonthAndYear) {
  const dt s;
  struct Case {
    rc_date source;
    std::int32_t months;
    rc_date expected;
  } cases[] = {{d(2011, 1, 31), 1, d(2011, 2, 28)},    {d(2011, 3, 31), -1, d(2011, 2, 28)},
               {d(2011, 1, 15), -13, d(2009, 12, 15)}, {d(2011, 11, 30), 3, d(2012, 2, 29)},
               {d(2011, 5, 5), 0, d(2011, 5, 5)},      {d(1, 1, 1), -1, dt::kInvalidDate}};
  for (const Case& c : cases) EXPECT_EQ(s.of_relativemonth(c.source, c.months), c.expected);
  EXPECT_EQ(s.of_relativeyear(d(2012, 2, 29), 1), d(2013, 2, 28));
  EXPECT_EQ(s.of_relativeyear(d(2012, 2, 29), 4), d(2016, 2, 29));
  EXPECT_EQ(s.of_relativeyear(d(2012, 2, 29), -2012), dt::kInvalidDate);
  EXPECT_EQ(s.of_relativeyear(dt::kInvalidDate, 1), dt::kInvalidDate);
  EXPECT_EQ(s.of_relativemonth(d(2011, 1, 1), std::nullopt), std::nullopt);
}

// Numbers 0 and 13 lie just outside the months. They, a negative number, null and the invalid date
// all give "!", so here null in does not mean null out.
TEST(n_dwr_datetime, MonthNamesAreEmpty) {
  const dt s;
  EXPECT_EQ(s.of_monthname(std::optional<std::int16_t>(5)), "");
  for (std::optional<std::int16_t> n :
       {std::optional<std::int16_t>(0), std::optional<std::int16_t>(13),
        std::optional<std::int16_t>(-1), std::optional<std::int16_t>()}) {
    EXPECT_EQ(s.of_monthname(n), "!");
  }
  EXPECT_EQ(s.of_monthname(dt::date(d(2011, 7, 1))), "");
  EXPECT_EQ(s.of_monthname(dt::date(dt::kInvalidDate)), "!");
}

}  // namespace

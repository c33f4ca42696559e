// The runtime functions as tables of cases, null propagation included.
#include "runtime/text/rt_functions.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

using namespace std::chrono;
using rt::date;

constexpr date ymd(int y, unsigned m, unsigned d) { return date{year{y}, month{m}, day{d}}; }
constexpr date kNoDate = ymd(1900, 1, 1);
const std::optional<std::string> kNullText;
const std::optional<date> kNullDate;

TEST(String, DateWithFormats) {
  struct Case {
    const char* format;
    const char* expected;
  } cases[] = {
      {"yyyy-mm-dd", "2026-03-07"},         {"yyyy-mm", "2026-03"},
      {"yyyy年mm月dd日", "2026年03月07日"}, {"yy/m/d", "26/3/7"},
      {"dd.mm.yyyy", "07.03.2026"},         {"mmm d, yyyy", "Mar 7, 2026"},
      {"dddd mmmm", "Saturday March"},      {"ddd", "Sat"},
      {"YYYY-MM-DD", "2026-03-07"},         {"", "2026-03-07"},  // empty format: the default text
  };
  for (const Case& c : cases)
    EXPECT_EQ(rt::String(ymd(2026, 3, 7), std::string(c.format)), c.expected) << c.format;
}

// A date with an impossible month still renders: digits as they are, no month name.
TEST(String, ImpossibleMonthHasNoName) {
  struct Case {
    unsigned month;
    const char* format;
    const char* expected;
  } cases[] = {{13, "mmmm", ""}, {13, "mmm|mm|m", "|13|13"}, {0, "yyyy-mm mmmm", "2026-00 "}};
  for (const Case& c : cases)
    EXPECT_EQ(rt::String(ymd(2026, c.month, 1), std::string(c.format)), c.expected) << c.format;
}

TEST(String, DefaultDateTextAndNumbers) {
  EXPECT_EQ(rt::String(ymd(2026, 12, 31)), "2026-12-31");
  EXPECT_EQ(rt::String(ymd(987, 1, 2)), "0987-01-02");
  EXPECT_EQ(rt::String(std::optional<std::int64_t>(2026)), "2026");
  EXPECT_EQ(rt::String(std::optional<std::int64_t>(-5)), "-5");
  // As the scripts write it: String(Year(Today())) + "-01-01".
  EXPECT_EQ(*rt::String(rt::Year(ymd(2026, 6, 1))) + "-01-01", "2026-01-01");
}

TEST(Date, FromText) {
  struct Case {
    const char* text;
    date expected;
  } cases[] = {
      {"2026-01-31", ymd(2026, 1, 31)},
      {"2026/2/3", ymd(2026, 2, 3)},
      {"2026.12.01", ymd(2026, 12, 1)},
      {" 2026-05-06 ", ymd(2026, 5, 6)},
      {"2024-02-29", ymd(2024, 2, 29)},  // leap day
      {"2026-02-29", kNoDate},           // no such day
      {"2026-13-01", kNoDate},
      {"2026-00-10", kNoDate},
      {"2026-1-32", kNoDate},
      {"2026-01", kNoDate},
      {"2026-01/05", kNoDate},  // mixed separators
      {"26-01-05", kNoDate},
      {"2026-01-05x", kNoDate},
      {"", kNoDate},
      {"abc", kNoDate},
  };
  for (const Case& c : cases) EXPECT_EQ(rt::Date(std::string(c.text)), c.expected) << c.text;
}

TEST(Date, FromParts) {
  EXPECT_EQ(rt::Date(2026, 4, 30), ymd(2026, 4, 30));
  EXPECT_EQ(rt::Date(2026, 4, 31), kNoDate);
  EXPECT_EQ(rt::Date(0, 1, 1), kNoDate);
  EXPECT_EQ(rt::Date(std::nullopt, 1, 1), std::nullopt);
}

TEST(Long, FromText) {
  struct Case {
    const char* text;
    std::int32_t expected;
  } cases[] = {{"12", 12},
               {"-3", -3},
               {"+7", 7},
               {"  42", 42},
               {"12.9", 12},
               {"0012", 12},
               {"abc", 0},
               {"", 0},
               {"- 3", 0},
               {"2147483647", 2147483647},
               {"2147483648", 0},  // beyond 32 bits
               {"-2147483648", -2147483647 - 1}};
  for (const Case& c : cases) EXPECT_EQ(rt::Long(std::string(c.text)), c.expected) << c.text;
}

TEST(Pos, CountsCharacters) {
  struct Case {
    const char* s;
    const char* search;
    std::int64_t start;
    std::int64_t expected;
  } cases[] = {
      {"abcabc", "c", 1, 3},  {"abcabc", "c", 4, 6}, {"abcabc", "c", 7, 0},      {"abc", "x", 1, 0},
      {"abc", "", 1, 0},      {"abc", "a", 0, 0},    {"现金银行", "银行", 1, 3}, {"yes", "y", 1, 1},
      {"a现b现", "现", 3, 4}, {"", "a", 1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rt::Pos(std::string(c.s), std::string(c.search), c.start), c.expected)
        << c.s << " / " << c.search << " from " << c.start;
  EXPECT_EQ(rt::Pos(std::string("ab"), std::string("b")), 2) << "start defaults to 1";
}

TEST(Mid, CountsCharacters) {
  struct Case {
    const char* s;
    std::int64_t start;
    std::int64_t length;
    const char* expected;
  } cases[] = {
      {"abcdef", 2, 3, "bcd"}, {"abcdef", 5, 10, "ef"}, {"abcdef", 7, 1, ""},
      {"abcdef", 0, 2, ""},    {"abcdef", 1, 0, ""},    {"收入支出", 2, 2, "入支"},
      {"a收b", 2, 1, "收"},    {"", 1, 1, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rt::Mid(std::string(c.s), c.start, c.length), c.expected) << c.s;
  EXPECT_EQ(rt::Mid(std::string("收入支出"), 3), "支出") << "to the end without a length";
}

TEST(Trim_Lower, Cases) {
  struct Case {
    const char* in;
    const char* trimmed;
    const char* lowered;
  } cases[] = {
      {"  a b  ", "a b", "  a b  "},
      {"\tX\t", "\tX\t", "\tx\t"},  // tabs are not blanks
      {"   ", "", "   "},
      {"", "", ""},
      {"ABC现金Yes", "ABC现金Yes", "abc现金yes"},
      {"　全角　", "　全角　", "　全角　"},  // ideographic spaces stay
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rt::Trim(std::string(c.in)), c.trimmed) << c.in;
    EXPECT_EQ(rt::Lower(std::string(c.in)), c.lowered) << c.in;
  }
}

TEST(rt_functions, NullInGivesNullOut) {
  EXPECT_EQ(rt::Year(kNullDate), std::nullopt);
  EXPECT_EQ(rt::String(kNullDate), std::nullopt);
  EXPECT_EQ(rt::String(ymd(2026, 1, 1), kNullText), std::nullopt);
  EXPECT_EQ(rt::String(kNullDate, std::string("yyyy")), std::nullopt);
  EXPECT_EQ(rt::String(std::optional<std::int64_t>()), std::nullopt);
  EXPECT_EQ(rt::Date(kNullText), std::nullopt);
  EXPECT_EQ(rt::Long(kNullText), std::nullopt);
  EXPECT_EQ(rt::Pos(kNullText, std::string("a")), std::nullopt);
  EXPECT_EQ(rt::Pos(std::string("a"), kNullText), std::nullopt);
  EXPECT_EQ(rt::Pos(std::string("a"), std::string("a"), std::nullopt), std::nullopt);
  EXPECT_EQ(rt::Mid(kNullText, 1, 1), std::nullopt);
  EXPECT_EQ(rt::Mid(std::string("a"), std::nullopt, 1), std::nullopt);
  EXPECT_EQ(rt::Mid(std::string("a"), 1, std::nullopt), std::nullopt);
  EXPECT_EQ(rt::Trim(kNullText), std::nullopt);
  EXPECT_EQ(rt::Lower(kNullText), std::nullopt);
}

TEST(Today, IsTheLocalDate) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  date t = rt::Today();
  // Compared with the clock read just before; equal unless midnight passed in between.
  date before = ymd(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                    static_cast<unsigned>(local.tm_mday));
  EXPECT_TRUE(t == before || sys_days{t} == sys_days{before} + days{1});
  EXPECT_EQ(rt::Year(t), static_cast<int>(t.year()));
}

}  // namespace

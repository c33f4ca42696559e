// Tests of the report text functions: number test and conversions, trimming, lower-casing
// of code-page text.
#include "export/layout/report_text.h"

#include <gtest/gtest.h>

namespace txt = report_text;

namespace {

TEST(report_text, NumberTestAndConversions) {
  struct Case {
    std::optional<std::string> text;
    bool numeric;
    std::int32_t long_value;
  };
  const Case cases[] = {
      {"0", true, 0},
      {"-10", true, -10},
      {" 700 ", true, 700},
      {"+5", true, 5},
      {"12.7", true, 12},
      {"-12.7", true, -12},
      {".5", true, 0},
      {"1e3", true, 1000},
      {"", false, 0},
      {" ", false, 0},
      {"?", false, 0},
      {"!", false, 0},
      {"1a", false, 0},
      {"-", false, 0},
      {"1e", false, 0},
      {std::nullopt, false, 0},
      {"16777215", true, 16777215},
      {"2147483648", true, -2147483647 - 1},  // kept to 32 bits
  };
  for (const auto& c : cases) {
    EXPECT_EQ(txt::is_number(c.text), c.numeric) << c.text.value_or("<null>");
    EXPECT_EQ(txt::to_long(c.text), c.long_value) << c.text.value_or("<null>");
  }
  EXPECT_EQ(txt::to_integer(std::string("65537")), 1);
  EXPECT_EQ(txt::to_integer(std::string("-10")), -10);
}

TEST(report_text, TrimAndLowerKeepDoubleByteCharacters) {
  EXPECT_EQ(txt::trim("  a b  "), "a b");
  EXPECT_EQ(txt::trim("   "), "");
  EXPECT_EQ(txt::lower("[GENERAL] Yes"), "[general] yes");
  // A double-byte character whose trail byte is an upper-case ASCII letter stays whole.
  const std::string dbcs =
      "\x81"
      "A"
      "B";
  EXPECT_EQ(txt::lower(dbcs),
            "\x81"
            "A"
            "b");
}

TEST(report_text, CharacterSearchSkipsTrailBytes) {
  // 0x81 0x40 is one double-byte character whose trail byte is the code of "@".
  EXPECT_FALSE(
      txt::contains_char("a\x81\x40"
                         "b",
                         '@'));
  EXPECT_TRUE(txt::contains_char("\x81\x40@", '@'));
  EXPECT_TRUE(txt::contains_char("@", '@'));
  EXPECT_FALSE(txt::contains_char("", '@'));
  EXPECT_EQ(txt::replace_char("@\x81\x40@", '@', "General"), "General\x81\x40General");
  // A lead byte at the very end is a character of its own.
  EXPECT_EQ(txt::replace_char("x\x81", '@', "G"), "x\x81");
  EXPECT_EQ(txt::replace_char("\x81@", '@', "G"), "\x81@");  // "@" is that character's trail
  EXPECT_EQ(txt::find_text("\x81[date][date]", "[date]"), 7u);
  EXPECT_EQ(txt::find_text("ab[date]", "[date]"), 2u);
  EXPECT_EQ(txt::find_text("ab", "[date]"), std::string::npos);
}

}  // namespace

// The character length that code-page scans and cuts step by, and conversion between two
// code pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/text/codepage.h"

namespace {

// The lengths of the characters of `text`, stepping from its start.
std::vector<std::size_t> steps(const std::string& text, std::uint16_t codepage) {
  // The loop ends only if char_bytes returns at least 1. Lengths are recorded from wherever the
  // previous step landed, so one wrong length also shifts those after it.
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < text.size(); i += rt::char_bytes(text, i, codepage)) {
    out.push_back(rt::char_bytes(text, i, codepage));
  }
  return out;
}

TEST(char_bytes, steps_over_whole_characters_of_each_code_page) {
  using v = std::vector<std::size_t>;
  struct step_case {
    const char* name;
    std::uint16_t codepage;
    std::string text;
    v expected;
  };
  // In the first case A is 1 byte, D6 D0 is 2, 95 32 88 38 is a full four-byte sequence and 42 is
  // 1. Without its last byte the same sequence falls back to 95 32 as a pair and 88 alone. The
  // lengths in each row add up to the size of its text.
  const step_case cases[] = {
      {"GB18030: ASCII, two-byte, four-byte", rt::gb18030_codepage, "A\xD6\xD0\x95\x32\x88\x38\x42",
       v{1, 2, 4, 1}},
      {"GB18030: U+4DAE is two bytes", rt::gb18030_codepage, "\xFE\x9F", v{2}},
      {"GB18030: emoji and Hangul are four", rt::gb18030_codepage,
       "\x94\x39\xFC\x36\x83\x36\x84\x33", v{4, 4}},
      {"GB18030: a cut four-byte sequence steps as two-byte pieces", rt::gb18030_codepage,
       "\x95\x32\x88", v{2, 1}},
      {"GB18030: a lead byte at the end", rt::gb18030_codepage, "A\xD6", v{1, 1}},
      {"936: lead byte and any byte", 936, "\x95\x32\x88\x38", v{2, 2}},
      {"936: the euro sign is one byte", 936, "\x80\x41", v{1, 1}},
      {"932: lead bytes 81-9F and E0-FC", 932, "\x82\xA0\xA0\xE0\x40", v{2, 1, 2}},
      {"1252: one byte each", 1252, "\xD6\xD0", v{1, 1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(steps(c.text, c.codepage), c.expected) << c.name;
  }
}

TEST(char_bytes, code_page_zero_is_the_program_code_page) {
  // The same four bytes are one character in GB18030 but start with a two-byte pair in 936, so the
  // result shows which code page 0 stands for.
  const std::string four = "\x95\x32\x88\x38";  // U+2003E in GB18030
  EXPECT_EQ(rt::char_bytes(four, 0), 4u);
  // Lasts to the end of the test, when its destructor puts the former code page back for later
  // tests.
  rt::scoped_ansi_codepage cp(936);
  EXPECT_EQ(rt::char_bytes(four, 0), 2u);
}

TEST(convert_codepage, gb18030_to_936_keeps_every_936_character_and_marks_the_others) {
  struct convert_case {
    const char* name;
    std::string utf8;
    std::string cp936;
  };
  const convert_case cases[] = {
      {"ASCII", "Cash", "Cash"},
      {"common Chinese", "现金", "\xCF\xD6\xBD\xF0"},
      {"euro sign: A2 E3 becomes 80", "€", "\x80"},
      {"U+4DAE, two GB18030 bytes: one ?", "刘䶮", "\xC1\xF5?"},
      {"beyond the BMP, emoji, Hangul: one ? each", "𠀾😀한A", "???A"},
  };
  for (const auto& c : cases) {
    // The expected UTF-8 is first carried into GB18030, so each row tests the way to 936 and,
    // through the default code page, the way back to UTF-8.
    const std::string gb = rt::utf8_to_codepage(c.utf8, rt::gb18030_codepage);
    EXPECT_EQ(rt::convert_codepage(gb, rt::gb18030_codepage, 936), c.cp936) << c.name;
    EXPECT_EQ(rt::codepage_to_utf8(gb), c.utf8) << c.name;  // GB18030 holds them all
  }
  // The same code page: the text as it is, even a byte that is no character.
  EXPECT_EQ(rt::convert_codepage("\xFF\x41", 936, 936), "\xFF\x41");
}

}  // namespace

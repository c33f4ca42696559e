// Code page conversion: the byte examples, bad and truncated input, unmappable characters.
#include "runtime/text/codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using rt::blob;
using rt::utf16le;

// Takes raw bytes, low byte first, so "2D 4E" is U+4E2D. Odd lengths and lone surrogates can be
// written this way too.
utf16le hex16(std::string_view hex) { return utf16le(blob::from_hex(hex)); }

struct to_case {
  const char* name;
  std::uint16_t codepage;
  std::string text;
  const char* expected_hex;
};

TEST(codepage, to_utf16le_table) {
  // A \x escape takes every hex digit after it, so "A" and "B" stand in separate literals where
  // they follow one. In 81 20 only the lead byte is replaced: 20 cannot be a trail byte and
  // converts as a blank of its own.
  const to_case cases[] = {
      {"ascii letters", 1252, "AB", "41 00 42 00"},
      {"empty text", 1252, "", ""},
      {"cp1252 euro sign", 1252, "\x80", "AC 20"},
      {"cp1252 undefined byte keeps its value", 1252, "\x81", "81 00"},
      {"double-byte character is one unit", 936, "\xD6\xD0", "2D 4E"},
      {"two double-byte characters", 936, "\xD6\xD0\xCE\xC4", "2D 4E 87 65"},
      {"bad trail byte: lead becomes ?, blank stays", 936,
       "\x81\x20"
       "A",
       "3F 00 20 00 41 00"},
      {"truncated lead byte at the end", 936, "A\xD6", "41 00 3F 00"},
      {"byte FF is never valid", 936,
       "\xFF\xFF"
       "B",
       "3F 00 3F 00 42 00"},
      {"bad bytes between good ones", 936, "\xD6\xD0\xFF\xCE\xC4", "2D 4E 3F 00 87 65"},
      {"unknown code page gives empty", 1, "AB", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rt::to_utf16le(c.text, c.codepage).bytes().to_hex(), c.expected_hex) << c.name;
  }
}

struct from_case {
  const char* name;
  std::uint16_t codepage;
  const char* hex;
  char default_char;
  std::string expected;
};

TEST(codepage, from_utf16le_table) {
  // 3D D8 00 DE is the pair D83D DE00: one character, so one ? and not two. A half without its
  // partner gives its own ? and leaves the next unit intact.
  const from_case cases[] = {
      {"ascii letters", 1252, "41 00 42 00", '?', "AB"},
      {"odd trailing byte ignored", 1252, "41 00 42", '?', "A"},
      {"single odd byte", 1252, "41", '?', ""},
      {"empty", 1252, "", '?', ""},
      {"unmappable gives ?", 1252, "41 00 2D 4E 42 00", '?', "A?B"},
      {"unmappable gives the caller's default", 1252, "2D 4E", '#', "#"},
      {"cp1252 euro sign", 1252, "AC 20", '?', "\x80"},
      {"cp936 double-byte", 936, "2D 4E 87 65", '?', "\xD6\xD0\xCE\xC4"},
      {"surrogate pair is one character", 936, "41 00 3D D8 00 DE 42 00", '?', "A?B"},
      {"unpaired low surrogate", 936, "00 DC 41 00", '?', "?A"},
      {"high surrogate cut at the end", 936, "41 00 3D D8", '?', "A?"},
      {"unknown code page gives empty", 1, "41 00", '?', ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rt::from_utf16le(hex16(c.hex), c.codepage, c.default_char), c.expected) << c.name;
  }
}

TEST(codepage, code_page_zero_follows_the_setting) {
  EXPECT_EQ(rt::ansi_codepage(), rt::gb18030_codepage);
  EXPECT_EQ(rt::to_utf16le("\xD6\xD0").bytes().to_hex(), "2D 4E");
  {
    // The inner block ends the override before the last check, which proves that the destructor
    // restores GB18030. Under 1252 the two bytes are two characters, D6 and D0.
    rt::scoped_ansi_codepage cp(1252);
    EXPECT_EQ(rt::ansi_codepage(), 1252);
    EXPECT_EQ(rt::to_utf16le("\xD6\xD0").bytes().to_hex(), "D6 00 D0 00");
  }
  EXPECT_EQ(rt::ansi_codepage(), rt::gb18030_codepage);
}

TEST(codepage, long_text_converts_whole) {
  std::string text;
  // 80000 bytes, more than a 16-bit length can count, so a truncated length would show.
  for (int i = 0; i < 40000; ++i) text += "\xD6\xD0";
  text += "\xFF";  // a bad byte far past any internal buffer
  utf16le u = rt::to_utf16le(text, 936);
  // An ASSERT, so that unit 40000 is read only when it exists: 40000 characters plus one ? for the
  // bad byte.
  ASSERT_EQ(u.units(), 40001u);
  EXPECT_EQ(u.unit(40000), u'?');
  std::string back = rt::from_utf16le(u, 936);
  // 40000 two-byte characters and the one-byte ? that replaced FF.
  EXPECT_EQ(back.size(), 80001u);
  EXPECT_EQ(back.substr(0, 4), "\xD6\xD0\xD6\xD0");
}

TEST(codepage, random_bytes_never_stall) {
  // Every byte pair, as text of cp936, converts and converts back without looping: one unit
  // per character or bad byte, and a pair that converted without a replacement comes back
  // byte for byte.
  std::string text;
  std::size_t exact = 0;
  for (int a = 0; a < 256; ++a) {
    // Steps of 7 give 37 second bytes for each first byte, 9472 pairs in all.
    for (int b = 0; b < 256; b += 7) {
      // The braces make a string of exactly these two bytes, zero bytes included.
      const std::string pair{static_cast<char>(a), static_cast<char>(b)};
      text += pair;
      const utf16le u = rt::to_utf16le(pair, 936);
      // One unit means a double-byte character; two mean two single characters or bad bytes.
      ASSERT_GE(u.units(), 1u) << a << " " << b;
      ASSERT_LE(u.units(), 2u) << a << " " << b;
      bool replaced = false;
      for (std::size_t i = 0; i < u.units(); ++i) replaced = replaced || u.unit(i) == u'?';
      if (a < 0x80 && b < 0x80) {
        EXPECT_EQ(u.units(), 2u) << a << " " << b;
      }
      // A ? in the input cannot be told from a replacement, so those pairs are left out of the
      // exact comparison.
      if (replaced || a == '?' || b == '?') continue;
      EXPECT_EQ(rt::from_utf16le(u, 936), pair) << a << " " << b;
      ++exact;
    }
  }
  // Guards the check above: if nearly every pair were skipped as replaced, it would pass without
  // testing much.
  EXPECT_GT(exact, 5000u) << "most pairs are characters of the code page";
  const utf16le all = rt::to_utf16le(text, 936);
  // Run together, bytes may pair up across the old pair borders, so only limits hold: a unit comes
  // from one or two bytes.
  EXPECT_GE(all.units(), text.size() / 2);
  EXPECT_LE(all.units(), text.size());
}

TEST(codepage, utf8_edge_round_trip) {
  const std::string utf8 = "\xE4\xB8\xAD\xE6\x96\x87 ok";  // 中文 ok
  std::string cp936 = rt::utf8_to_codepage(utf8, 936);
  EXPECT_EQ(blob::from_string(cp936).to_hex(), "D6 D0 CE C4 20 6F 6B");
  EXPECT_EQ(rt::codepage_to_utf8(cp936, 936), utf8);
}

TEST(utf16le, units_and_utf8) {
  EXPECT_EQ(utf16le::from_units(u"AB").bytes().to_hex(), "41 00 42 00");
  EXPECT_EQ(utf16le::from_utf8("\xF0\x9F\x98\x80").bytes().to_hex(), "3D D8 00 DE");
  EXPECT_EQ(hex16("3D D8 00 DE").to_utf8(), "\xF0\x9F\x98\x80");
  EXPECT_EQ(hex16("00 DC").to_utf8(), "\xEF\xBF\xBD");              // lone surrogate -> U+FFFD
  EXPECT_EQ(utf16le::from_utf8("\xC3").bytes().to_hex(), "FD FF");  // truncated UTF-8
  EXPECT_TRUE(hex16("41 00 42").odd());
  // units() counts whole units only; the third byte shows up in odd() instead.
  EXPECT_EQ(hex16("41 00 42").units(), 1u);
}

TEST(blob, hex_round_trip) {
  EXPECT_EQ(blob::from_hex("FC 00 14 00").to_hex(), "FC 00 14 00");
  EXPECT_EQ(blob::from_hex("fc0014").to_hex(), "FC 00 14");
  // Half a byte or a character that is no hex digit gives an empty blob, and mid past the end does
  // too.
  EXPECT_TRUE(blob::from_hex("F").empty());
  EXPECT_TRUE(blob::from_hex("XY").empty());
  EXPECT_EQ(blob::from_hex("01 02 03").mid(1).to_hex(), "02 03");
  EXPECT_TRUE(blob::from_hex("01").mid(5).empty());
}

}  // namespace

// The answer agrees with the real trip through GB18030 for every character of the basic plane
// and a spread of the others, and for the malformed forms.
TEST(codepage, gb18030_round_trip_agrees_with_the_conversion) {
  // The reference answer: the real conversion there and back, compared with the input.
  auto trips = [](const utf16le& u) {
    return rt::to_utf16le(rt::from_utf16le(u, rt::gb18030_codepage), rt::gb18030_codepage) == u;
  };
  int skipped = 0;
  // Every code point below 10000 hex is tried, then every 61st, which keeps the run short while
  // still reaching the higher planes.
  for (char32_t c = 1; c < 0x110000; c += c < 0x10000 ? 1 : 61) {
    // Surrogates are not characters by themselves; the malformed forms are tested after the loop.
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::u16string units;
    if (c < 0x10000) {
      units.push_back(static_cast<char16_t>(c));
    } else {
      // For U+1F600 the offset is F600: its upper bits, 3D, give D83D and its low ten bits, 200,
      // give DE00.
      units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    }
    // Ordinary characters on both sides would reveal a conversion that swallows or changes a
    // neighbour.
    const utf16le u = utf16le::from_units(u"a" + units + u"\u4E2D");
    const bool claimed = rt::gb18030_round_trip(u);
    if (claimed) {
      ASSERT_TRUE(trips(u)) << std::hex << static_cast<unsigned>(c);
    } else {
      ++skipped;
    }
  }
  // 6400 characters. The count matters because a false answer is not checked inside the loop: a
  // function that always said false would fail only here.
  EXPECT_EQ(skipped, 0xF8FF - 0xE000 + 1);  // the private-use characters only
  // A high surrogate at the end, a low one first, a high one before a letter, and an odd trailing
  // byte, which the conversion drops so that the result cannot equal the input.
  for (const char* hex : {"00 D8", "00 DC 41 00", "41 00 00 D8 41 00", "41 00 41"}) {
    const utf16le u = hex16(hex);
    EXPECT_FALSE(rt::gb18030_round_trip(u)) << hex;
    EXPECT_FALSE(trips(u)) << hex;
  }
  EXPECT_TRUE(rt::gb18030_round_trip(hex16("3D D8 00 DE")));  // U+1F600, a pair
  EXPECT_TRUE(rt::gb18030_round_trip(utf16le()));
}

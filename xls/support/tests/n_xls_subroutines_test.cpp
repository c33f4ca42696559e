// Field packing, hex packing, line breaks and the BIFF8 packer's text conversions.
#include <gtest/gtest.h>

#include <string>

#include "runtime/message/message_sink.h"
#include "runtime/text/codepage.h"
#include "xls/support/n_xls_subroutines_v97.h"

namespace {

using rt::blob;

TEST(n_xls_subroutines_v5, of_pack_integer_table) {
  n_xls_subroutines_v5 sub;
  const struct {
    char letter;
    std::int64_t value;
    const char* hex;
  } cases[] = {
      {'v', 1, "01 00"},
      {'V', 258, "02 01 00 00"},
      {'C', 300, "2C"},
      {'c', 65, "41"},
      {'V', 4294967295, "FF FF FF FF"},
      {'v', 70000, "70 11"},  // bits above 16 dropped
      {'v', -1, "FF FF"},     // two's complement
      {'V', -1, "FF FF FF FF"},
      {'C', -2, "FE"},
  };
  rt::message_recorder messages;
  for (const auto& c : cases) {
    EXPECT_EQ(sub.of_pack(c.letter, c.value).to_hex(), c.hex) << c.letter << " " << c.value;
  }
  EXPECT_EQ(sub.of_pack('v', std::int16_t{-1}).to_hex(), "FF FF") << "16-bit signed sign-extends";
  EXPECT_TRUE(messages.messages().empty());
}

TEST(n_xls_subroutines_v5, of_pack_bad_letters_show_the_message) {
  n_xls_subroutines_v5 sub;
  rt::message_recorder messages;
  EXPECT_TRUE(sub.of_pack('x', 5).empty());
  EXPECT_TRUE(sub.of_pack('d', 5).empty()) << "d is the double form only";
  EXPECT_EQ(sub.of_pack('D', 1.0).to_hex(), "00 00 00 00 00 00 00 00");
  const std::vector<rt::message> expected = {
      {"Error", "Invalid argument type in of_pack('x', ulong)", rt::icon::information},
      {"Error", "Invalid argument type in of_pack('d', ulong)", rt::icon::information},
      {"Error", "Invalid argument type in of_pack('D', double)", rt::icon::information},
  };
  EXPECT_EQ(messages.messages(), expected);
}

TEST(n_xls_subroutines_v5, of_pack_double_table) {
  n_xls_subroutines_v5 sub;
  EXPECT_EQ(sub.of_pack('d', 1.0).to_hex(), "00 00 00 00 00 00 F0 3F");
  EXPECT_EQ(sub.of_pack('d', 0.5).to_hex(), "00 00 00 00 00 00 E0 3F");
  EXPECT_EQ(sub.of_pack('d', -2.0).to_hex(), "00 00 00 00 00 00 00 C0");
}

TEST(n_xls_subroutines_v5, append_equals_of_pack) {
  n_xls_subroutines_v5 sub;
  blob record;
  sub.append(record, 'v', 0x00FC);
  sub.append(record, 'V', 258);
  sub.append(record, 'C', 7);
  sub.append(record, 'd', 1.0);
  EXPECT_EQ(record, sub.of_pack('v', 0x00FC) + sub.of_pack('V', 258) + sub.of_pack('C', 7) +
                        sub.of_pack('d', 1.0));
  enum kind : std::uint16_t { sst = 0x00FC };
  EXPECT_EQ(sub.of_pack('v', sst).to_hex(), "FC 00") << "an enumeration packs as an integer";
}

TEST(n_xls_subroutines_v5, of_pack_hex_table) {
  n_xls_subroutines_v5 sub;
  const struct {
    const char* text;
    const char* hex;
  } cases[] = {
      {"0809", "08 09"}, {"ABC", "AB 0C"},  {"ab", "00"},
      {"G1", "01"},      {"FF00", "FF 00"}, {"7", "07"},
  };
  for (const auto& c : cases) {
    auto packed = sub.of_pack_hex(c.text);
    ASSERT_TRUE(packed) << c.text;
    EXPECT_EQ(packed->to_hex(), c.hex) << c.text;
  }
  EXPECT_FALSE(sub.of_pack_hex("")) << "empty text gives null";
  EXPECT_EQ(sub.of_pack_hex(std::string(400, '1'))->size(), 200u);
  EXPECT_EQ(sub.of_pack_hex(std::string(201, '1'))->size(), 101u);
}

TEST(n_xls_subroutines_v5, of_str2xls_table) {
  n_xls_subroutines_v5 sub;
  const struct {
    const char* reason;
    std::string in;
    std::string out;
  } cases[] = {
      {"CR LF pair", "a\r\nb", "a\nb"},
      {"lone CR between letters", "a\rb", "a\nb"},
      {"trailing CR", "ab\r", "ab\n"},
      {"two CRs", "a\r\rb", "a\n\nb"},
      {"CR CR LF", "a\r\r\nb", "a\nb"},
      {"CR CR CR LF then CR", "\r\r\r\n\r", "\n\n"},
      {"LF stays", "a\nb", "a\nb"},
      {"no CR", "plain text", "plain text"},
      {"empty", "", ""},
      {"double-byte text kept", "\xD6\xD0\r\n\xCE\xC4", "\xD6\xD0\n\xCE\xC4"},
  };
  for (const auto& c : cases) EXPECT_EQ(sub.of_str2xls(c.in), c.out) << c.reason;
}

TEST(n_xls_subroutines_v97, text_conversions) {
  n_xls_subroutines_v97 sub;
  EXPECT_EQ(sub.to_unicode("AB").bytes().to_hex(), "41 00 42 00");
  EXPECT_TRUE(sub.to_unicode("").empty());
  EXPECT_EQ(sub.to_unicode("\xD6\xD0").bytes().to_hex(), "2D 4E") << "one unit for a DBCS char";
  EXPECT_EQ(sub.to_unicode("\xD6\xD0", 1252).bytes().to_hex(), "D6 00 D0 00");

  const rt::utf16le ab(blob::from_hex("41 00 42 00"));
  EXPECT_EQ(sub.to_ansi(ab), "AB");
  EXPECT_EQ(sub.to_ansi(rt::utf16le(blob::from_hex("41 00 42"))), "A") << "odd byte ignored";
  EXPECT_EQ(sub.to_ansi(rt::utf16le(blob::from_hex("2D 4E")), 1252), "?");
  EXPECT_EQ(sub.to_ansi(rt::utf16le(blob::from_hex("2D 4E")), 1252, '*'), "*");
  EXPECT_EQ(sub.to_ansi(rt::utf16le(blob::from_hex("2D 4E"))), "\xD6\xD0");
  rt::scoped_ansi_codepage cp(1252);
  EXPECT_EQ(sub.to_ansi(rt::utf16le(blob::from_hex("2D 4E"))), "?")
      << "code page 0 follows the setting";
}

}  // namespace

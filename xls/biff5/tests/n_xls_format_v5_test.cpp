// BIFF5 cell format: FONT and XF record bytes, keys, setter refusals, equal keys with the
// BIFF8 format, and the cut of long texts.
#include "xls/biff5/n_xls_format_v5.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/text/codepage.h"
#include "xls/biff8/n_xls_format_v97.h"

namespace {

std::string gbk(const char* utf8) { return rt::utf8_to_codepage(utf8, 936); }

// Bytes [from, from + count) of a record, as hex.
std::string part(const rt::blob& record, std::size_t from, std::size_t count) {
  // Offsets count the four header bytes (record number and length), so offset 10 is byte 6 of the
  // record's data.
  return record.mid(from, count).to_hex();
}

TEST(n_xls_format_v5, default_font_record_and_keys) {
  rt::scoped_ansi_codepage cp(1252);  // the byte example's code page
  n_xls_format_v5 f;
  // Length 0x14 = 20 is 15 fixed bytes and the 5 of the name. The height C8 = 200 is in twentieths
  // of a point, so 10 points; 7FFF is the automatic colour and 0x190 = 400 the normal weight.
  EXPECT_EQ(f.of_get_font().to_hex(),
            "31 00 14 00 C8 00 00 00 FF 7F 90 01 00 00 00 00 00 00 05 41 72 69 61 6C");
  // The name comes first behind its three-digit length. Numbers are padded to a least width and
  // not cut, so the colour 32767 takes five digits where a palette colour takes three.
  const std::string font_key =
      "005"
      "Arial"
      "0010"
      "00"
      "00"
      "00"
      "400"
      "00"
      "0000"
      "000000"
      "00"
      "32767"
      "0";
  EXPECT_EQ(f.of_get_font_key(), font_key);
  EXPECT_EQ(f.of_get_font_key().size(), 41u);
  // 54 characters of the format's own fields and then the 41 of the font key make the 95 checked
  // below; formats that differ only in their font therefore get different keys.
  EXPECT_EQ(f.of_get_format_key(),
            "00000"
            "000"
            ""
            "0"
            "1"
            "00"
            "0"
            "02"
            "00"
            "000"
            "064"
            "065"
            "000"
            "000"
            "000"
            "000"
            "000"
            "064"
            "064"
            "064"
            "064"
            "0" +
                font_key);
  EXPECT_EQ(f.of_get_format_key().size(), 95u);
  EXPECT_EQ(f.of_get_xf_index(), 0);
}

TEST(n_xls_format_v5, font_character_set_follows_the_code_page) {
  // A character set of 0 lets the code page decide, while one the format names itself is kept: 2
  // stays 02 under both 936 and 1252.
  struct charset_case {
    std::uint16_t codepage;
    std::int16_t own_charset;
    const char* byte;
  } cases[] = {{1252, 0, "00"}, {936, 0, "86"}, {950, 0, "88"}, {932, 0, "80"},
               {949, 0, "81"},  {936, 2, "02"}, {1252, 2, "02"}};
  for (const auto& c : cases) {
    rt::scoped_ansi_codepage cp(c.codepage);
    n_xls_format_v5 f;
    f.ii_font_charset = c.own_charset;
    EXPECT_EQ(part(f.of_get_font(), 16, 1), c.byte) << c.codepage;
  }
}

TEST(n_xls_format_v5, default_style_and_cell_xf) {
  n_xls_format_v5 style;
  // The two kinds differ only in the word at byte 8: FFF5 marks a style XF without a parent, 0001
  // a locked cell XF whose parent is XF 0. The fill word 20C0 is 0x40 + (0x41 << 7), the two
  // default colours.
  EXPECT_EQ(style.of_get_xf("style").to_hex(),
            "E0 00 10 00 00 00 00 00 F5 FF 20 00 C0 20 00 00 00 00 00 00");
  // Any other text than "style", in any case, gives a cell XF.
  for (const char* kind : {"cell", "Style", ""}) {
    // A new format for each kind, because of_get_xf writes settled values back into the format it
    // is called on.
    n_xls_format_v5 cell;
    EXPECT_EQ(cell.of_get_xf(kind).to_hex(),
              "E0 00 10 00 00 00 00 00 01 00 20 00 C0 20 00 00 00 00 00 00")
        << kind;
  }
}

TEST(n_xls_format_v5, hyperlink_font_and_xf) {
  n_xls_format_v5 f;
  f.of_set_color(std::string("blue"));
  f.of_set_underline(1);
  EXPECT_EQ(f.of_get_font_key(),
            "005"
            "Arial"
            "0010"
            "00"
            "01"
            "00"
            "400"
            "00"
            "0000"
            "000000"
            "00"
            "012"
            "0");
  // Two characters shorter than the default key: colour 12 is padded to 012, where the automatic
  // colour needs 32767.
  EXPECT_EQ(f.of_get_font_key().size(), 39u);
  const rt::blob font = f.of_get_font();
  EXPECT_EQ(part(font, 8, 2), "0C 00");
  EXPECT_EQ(part(font, 14, 1), "01");
  // Set by hand here, as no workbook registers the font. An index other than 0 is what turns on
  // the font bit, 0x0800, in the alignment word.
  f.ii_font_index = 6;
  const rt::blob xf = f.of_get_xf("cell");
  EXPECT_EQ(part(xf, 4, 2), "06 00");
  EXPECT_EQ(part(xf, 10, 2), "20 08");  // alignment word 0x0820: the font bit
}

struct fill_case {
  const char* name;
  std::function<void(n_xls_format_v5&)> set;
  const char* bytes_10_to_15;  // alignment word, fill colours, pattern and bottom border
};

TEST(n_xls_format_v5, fill_words) {
  // The fill word is foreground + (background << 7). A single colour becomes the foreground of
  // solid pattern 1: 0x0A + (0x40 << 7) = 0x200A. Two colours without a pattern stay as set: 0x0A
  // + (0x0B << 7) = 0x058A, pattern 0. Colour 64 gives the default word 0x20C0, yet the fill bit
  // 0x4000 is still set.
  const fill_case cases[] = {
      {"background only", [](n_xls_format_v5& f) { f.of_set_bg_color(0x0A); }, "20 40 0A 20 01 00"},
      {"foreground only", [](n_xls_format_v5& f) { f.of_set_fg_color(0x0A); }, "20 40 0A 20 01 00"},
      {"both colours, no pattern",
       [](n_xls_format_v5& f) {
         f.of_set_fg_color(0x0A);
         f.of_set_bg_color(0x0B);
       },
       "20 40 8A 05 00 00"},
      {"pattern 2 over the default background",
       [](n_xls_format_v5& f) {
         f.of_set_fg_color(0x0A);
         f.of_set_pattern(2);
       },
       "20 40 8A 20 02 00"},
      {"unchosen background", [](n_xls_format_v5& f) { f.of_set_bg_color(64); },
       "20 40 C0 20 00 00"},
      {"unchosen foreground", [](n_xls_format_v5& f) { f.of_set_fg_color(64); },
       "20 40 C0 20 00 00"},
  };
  for (const auto& c : cases) {
    n_xls_format_v5 f;
    c.set(f);
    EXPECT_EQ(part(f.of_get_xf("cell"), 10, 6), c.bytes_10_to_15) << c.name;
  }
}

TEST(n_xls_format_v5, fill_rule_is_stored_in_the_format) {
  n_xls_format_v5 f;
  f.of_set_bg_color(0x0A);
  // Called for its side effect only: it moves the lone background colour to the foreground, gives
  // the background 0x40 and sets the solid pattern in f.
  f.of_get_xf("cell");
  EXPECT_EQ(f.ii_fg_color, 0x0A);
  EXPECT_EQ(f.ii_bg_color, 0x40);
  EXPECT_EQ(f.ii_pattern, 1);
}

TEST(n_xls_format_v5, border_words) {
  n_xls_format_v5 f;
  f.of_set_border(1);
  const rt::blob xf = f.of_get_xf("cell");
  EXPECT_EQ(part(xf, 10, 2), "20 20");
  // Three words. 8040 is bottom style 1 << 6 and its colour 0x40 << 9. 8049 is top 1, left 1 << 3,
  // right 1 << 6 and the top colour 0x40 << 9. 2040 is the left colour 0x40 and the right colour
  // 0x40 << 7.
  EXPECT_EQ(part(xf, 14, 6), "40 80 49 80 40 20");

  // A colour on a side without a line is written as 0 and stays 0.
  n_xls_format_v5 g;
  g.of_set_left_color(0x0A);
  const rt::blob gxf = g.of_get_xf("cell");
  EXPECT_EQ(part(gxf, 18, 2), "00 00");
  EXPECT_EQ(g.ii_left_color, 0);

  // Each side in its own bits: styles 1 to 4 and colours 8 to 11.
  n_xls_format_v5 h;
  // A different style and colour on each side, so that two swapped sides would change the bytes.
  h.of_set_top(1);
  h.of_set_left(2);
  h.of_set_right(3);
  h.of_set_bottom(4);
  h.of_set_top_color(8);
  h.of_set_left_color(9);
  h.of_set_right_color(10);
  h.of_set_bottom_color(11);
  const rt::blob hxf = h.of_get_xf("cell");
  // 1700 = (4 << 6) + (11 << 9) for the bottom; 10D1 = 1 + (2 << 3) + (3 << 6) + (8 << 9) for the
  // three other styles and the top colour; 0509 = 9 + (10 << 7) for the left and right colours.
  EXPECT_EQ(part(hxf, 14, 6), "00 17 D1 10 09 05");
}

TEST(n_xls_format_v5, alignment_rotation_protection_and_indexes) {
  n_xls_format_v5 f;
  f.of_set_align("right");
  // One setter serves both directions: this call sets the vertical alignment and leaves the
  // horizontal "right" of the call before, as the sum below shows.
  f.of_set_align("vcenter");
  f.of_set_text_wrap(true);
  f.of_set_text_justlast();
  ASSERT_EQ(f.of_set_rotation(3), 1);
  f.of_set_hidden(true);
  f.of_set_locked(false);
  f.ii_num_format = 164;
  f.ii_font_index = 7;
  const rt::blob xf = f.of_get_xf("cell");
  // Font 7, number format 0xA4 = 164, then the protection word: hidden is bit 2 and locked bit 1,
  // so hidden and unlocked gives 2.
  EXPECT_EQ(part(xf, 4, 6), "07 00 A4 00 02 00");
  // 3 + 8 + 0x10 + 0x80 + 0x300, used: number, font, alignment, protection.
  EXPECT_EQ(part(xf, 10, 2), "9B 9F");
}

TEST(n_xls_format_v5, refused_settings_keep_the_value) {
  n_xls_format_v5 f;
  // An accepted value other than the default goes in first, so the check after the refusals can
  // tell a kept value from a reset one.
  ASSERT_EQ(f.of_set_rotation(2), 1);
  EXPECT_EQ(f.of_set_rotation(4), -1);
  EXPECT_EQ(f.of_set_rotation(-1), -1);
  EXPECT_EQ(f.ii_rotation, 2);
  ASSERT_EQ(f.of_set_script(2), 1);
  EXPECT_EQ(f.of_set_script(3), -1);
  EXPECT_EQ(f.ii_font_script, 2);
  // 18 is the highest pattern taken; 19 is refused.
  ASSERT_EQ(f.of_set_pattern(18), 1);
  EXPECT_EQ(f.of_set_pattern(19), -1);
  EXPECT_EQ(f.ii_pattern, 18);
  EXPECT_EQ(f.of_set_align("middle"), -1);
  EXPECT_EQ(f.ii_text_h_align, 0);
}

TEST(n_xls_format_v5, empty_and_chinese_font_names) {
  n_xls_format_v5 f;
  f.of_set_font(std::string());
  const rt::blob empty = f.of_get_font();
  // Four header bytes, 15 fixed bytes and no name; the length field counts only the 15, hence 0F.
  EXPECT_EQ(empty.size(), 19u);
  EXPECT_EQ(part(empty, 2, 2), "0F 00");
  EXPECT_EQ(part(empty, 18, 1), "00");
  EXPECT_EQ(f.of_get_font_key().substr(0, 3), "000");

  rt::scoped_ansi_codepage cp(936);
  n_xls_format_v5 g;
  g.of_set_font(gbk("宋体"));
  const rt::blob font = g.of_get_font();
  // 15 fixed bytes and four name bytes are 19 = 0x13; the length byte counts bytes, not the two
  // characters.
  EXPECT_EQ(part(font, 2, 2), "13 00");
  EXPECT_EQ(part(font, 18, 5), "04 CB CE CC E5");
  EXPECT_EQ(g.of_get_font_key().substr(0, 7), "004" + gbk("宋体"));
  // The UTF-16LE form converts and stores the code-page text.
  n_xls_format_v5 h;
  h.of_set_font(rt::to_utf16le(gbk("宋体"), 936));
  EXPECT_EQ(h.is_font, gbk("宋体"));
}

TEST(n_xls_format_v5, blanks_in_keys) {
  n_xls_format_v5 f;
  f.of_set_num_format(std::string("dd.mm.yyyy hh:mm"));
  f.of_set_font(std::string("Arial Black"));
  const std::string key = f.of_get_format_key();
  // Blanks become underscores inside the key only. The length in front, 16 here, still matches
  // since one byte replaces one byte.
  EXPECT_NE(key.find("016dd.mm.yyyy_hh:mm"), std::string::npos);
  EXPECT_NE(key.find("011Arial_Black"), std::string::npos);
  EXPECT_EQ(key.find(' '), std::string::npos);
}

TEST(n_xls_format_v5, long_texts_cut_at_a_character_boundary) {
  rt::scoped_ansi_codepage cp(936);
  std::string chinese;
  for (int i = 0; i < 128; ++i) chinese += gbk("汉");  // 256 bytes
  // The limit of 255 falls inside a two-byte character when an even number of bytes precedes it.
  // 128 characters keep 127, so 254 bytes; one leading letter gives 1 + 254 = 255; two leading
  // letters leave room for 126 characters, 2 + 252 = 254.
  struct cut_case {
    std::string text;
    std::size_t kept;
  } cases[] = {
      {chinese, 254},
      {"a" + chinese.substr(0, 254), 255},
      {std::string(300, 'x'), 255},
      {"ab" + chinese.substr(0, 254), 254},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(n_xls_format_v5::of_cut_text(c.text, 255), c.text.substr(0, c.kept));
    n_xls_format_v5 f;
    // The FONT record cuts the name by the same rule, so its length byte and record length must
    // follow the kept bytes, not the text given.
    f.of_set_font(c.text);
    const rt::blob font = f.of_get_font();
    EXPECT_EQ(font.size(), 19 + c.kept);
    EXPECT_EQ(font[18], c.kept);
    // Both length bytes are needed: 15 + 254 = 269 = 0x010D no longer fits in one.
    EXPECT_EQ(font[2] | font[3] << 8, static_cast<int>(15 + c.kept));
  }
  // In a single-byte code page every byte is a character.
  rt::scoped_ansi_codepage western(1252);
  // The same bytes as above, now cut at 255 in the middle of a pair, as code page 1252 has no
  // two-byte characters.
  EXPECT_EQ(n_xls_format_v5::of_cut_text(chinese, 255).size(), 255u);
}

TEST(n_xls_format_v5, equal_keys_in_both_versions) {
  const std::function<void(n_xls_format&)> looks[] = {
      [](n_xls_format&) {},
      [](n_xls_format& f) {
        f.of_set_font(std::string("Times New Roman"));
        f.of_set_size(12);
        f.of_set_bold(true);
        f.of_set_italic(true);
        f.of_set_color(std::string("red"));
        f.of_set_num_format(std::string("#,##0.00"));
        f.of_set_align("center");
        f.of_set_bg_color(0x2A);
        f.of_set_border(7);
        f.of_set_merge_range();
      },
      [](n_xls_format& f) {
        f.of_set_num_format(std::int16_t{14});
        f.of_set_underline(1);
        f.of_set_pattern(3);
        f.of_set_rotation(1);
        f.of_set_locked(false);
      },
  };
  for (const auto& look : looks) {
    n_xls_format_v5 v5;
    n_xls_format_v97 v97;
    look(v5);
    look(v97);
    // The keys are read before any XF is built, since of_get_xf would store settled colours in the
    // format and so change what the key is made from.
    EXPECT_EQ(v5.of_get_font_key(), v97.of_get_font_key());
    EXPECT_EQ(v5.of_get_format_key(), v97.of_get_format_key());
  }
}

TEST(n_xls_format_v5, copy_takes_every_property_but_the_xf_index) {
  n_xls_format_v5 source;
  source.of_set_font(std::string("Courier"));
  source.of_set_bg_color(0x0A);
  source.of_set_num_format(std::string("0.00"));
  source.ii_font_index = 6;
  source.ii_xf_index = 20;
  n_xls_format_v5 copy;
  EXPECT_EQ(copy.of_copy(source), 1);
  // The XF index belongs to the source's own registration, so the copy starts again at 0; the font
  // index is carried over.
  EXPECT_EQ(copy.ii_xf_index, 0);
  EXPECT_EQ(copy.ii_font_index, 6);
  // Compared before the XF calls on the next line: those settle the lone background into a
  // foreground with pattern 1, which would show in the key of a format already settled.
  EXPECT_EQ(copy.of_get_format_key(), source.of_get_format_key());
  EXPECT_EQ(copy.of_get_xf("cell"), source.of_get_xf("cell"));
}

}  // namespace

// BIFF8 cell format: text twins, FONT and XF records, copy.
#include "xls/biff8/n_xls_format_v97.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/text/codepage.h"

namespace {

std::string hex(const rt::blob& b) { return b.to_hex(); }

TEST(n_xls_format_v97, new_format_carries_the_utf16_font_name) {
  n_xls_format_v97 f;
  EXPECT_EQ(f.ib_font.bytes().to_hex(), "41 00 72 00 69 00 61 00 6C 00");
  EXPECT_TRUE(f.ib_num_format.empty());
  EXPECT_EQ(f.of_get_xf_index(), 0);
}

// FONT starts with a 4-byte header: number 0x31 and data length 0x1A = 26, that is 16 fixed bytes
// plus 5 characters of 2 bytes. The height C8 00 is 200, the 10 point size in twentieths, and 90
// 01 is weight 400.
TEST(n_xls_format_v97, default_font_record_and_key) {
  n_xls_format_v97 f;
  EXPECT_EQ(hex(f.of_get_font()),
            "31 00 1A 00 C8 00 00 00 FF 7F 90 01 00 00 00 00 00 00 05 01 41 00 72 00 69 00 61 00 "
            "6C 00");
  EXPECT_EQ(f.of_get_font_key(), "005Arial001000000040000000000000000327670");
}

TEST(n_xls_format_v97, font_record_fields) {
  n_xls_format_v97 f;
  f.of_set_bold(true);
  f.of_set_italic(true);
  f.of_set_strikeout(true);
  f.of_set_outline(true);
  f.of_set_size(12);
  f.of_set_underline(1);
  f.of_set_script(1);
  f.of_set_color(10);
  const rt::blob r = f.of_get_font();
  // Skipping the 4 header bytes leaves the fixed fields. Height F0 is 12 * 20 = 240, and 1A
  // combines italic 0x02, strikeout 0x08 and outline 0x10. BC 02 is weight 700.
  EXPECT_EQ(hex(r.mid(4, 16)), "F0 00 1A 00 0A 00 BC 02 01 00 01 00 00 00 05 01");
  EXPECT_EQ(f.of_get_font_key().back(), '1');
}

TEST(n_xls_format_v97, font_name_with_blanks_and_double_byte_characters) {
  n_xls_format_v97 f;
  f.of_set_font(std::string("Times New Roman"));
  // The key begins with a three-digit name length and replaces blanks by underscores; the record
  // keeps the blanks, and its name starts at byte 20.
  EXPECT_EQ(f.of_get_font_key().substr(0, 18), "015Times_New_Roman");
  EXPECT_EQ(f.of_get_font().mid(20), rt::utf16le::from_units(u"Times New Roman").bytes());

  rt::scoped_ansi_codepage cp(936);
  n_xls_format_v97 g;
  g.of_set_font(rt::utf16le::from_units(u"\u5B8B\u4F53"));  // two double-byte characters
  // Code page 936 needs two bytes for each of these characters, so the ANSI twin and the key count
  // 4, while the record counts 2 UTF-16 units.
  EXPECT_EQ(g.is_font.size(), 4u);
  EXPECT_EQ(g.of_get_font_key().substr(0, 3), "004");
  const rt::blob r = g.of_get_font();
  EXPECT_EQ(r.size(), 24u);
  EXPECT_EQ(r[2], 20);  // data length 16 + 2 * 2
  EXPECT_EQ(r[18], 2);  // cch
}

TEST(n_xls_format_v97, long_font_name_is_cut_to_the_length_field) {
  n_xls_format_v97 f;
  f.of_set_font(std::string(300, 'x'));
  rt::blob r = f.of_get_font();
  EXPECT_EQ(r[18], 255);
  EXPECT_EQ(r.size(), 20u + 510u);
  // A surrogate pair across the cut is dropped whole.
  std::u16string units(254, u'a');
  // The text now has 254 + 2 = 256 units. A plain cut at 255 would keep half of the pair, so the
  // result must stop at 254.
  units += u"\U0001F600";
  f.of_set_font(rt::utf16le::from_units(units));
  r = f.of_get_font();
  EXPECT_EQ(r[18], 254);
  EXPECT_EQ(r.size(), 20u + 508u);
}

TEST(n_xls_format_v97, default_xf_records) {
  n_xls_format_v97 style;
  // F5 FF at byte 8 marks a style XF without a parent; a cell XF has 01 00 there, locked and
  // derived from XF 0. The remaining bytes are the same.
  EXPECT_EQ(hex(style.of_get_xf("style")),
            "E0 00 14 00 00 00 00 00 F5 FF 20 00 00 00 00 00 00 00 00 00 00 00 C0 20");
  n_xls_format_v97 cell;
  EXPECT_EQ(hex(cell.of_get_xf("cell")),
            "E0 00 14 00 00 00 00 00 01 00 20 00 00 00 00 00 00 00 00 00 00 00 C0 20");
  n_xls_format_v97 other;
  // The type text is compared with case: "Style" does not count as "style" and yields a cell XF.
  EXPECT_EQ(other.of_get_xf("Style"), cell.of_get_xf("cell"));
}

// Building the XF also settles the fill and writes the result back into the format, so the members
// are checked after of_get_xf.
TEST(n_xls_format_v97, xf_fill_settlement) {
  n_xls_format_v97 bg;
  bg.of_set_bg_color(0x0A);
  rt::blob r = bg.of_get_xf("cell");
  // A lone background colour becomes the foreground of a solid fill. The word 0x200A is foreground
  // 0x0A plus background 0x40 shifted left by 7; pattern 1 sits in the top six bits of the
  // preceding four bytes.
  EXPECT_EQ(hex(r.mid(22, 2)), "0A 20");
  EXPECT_EQ(hex(r.mid(18, 4)), "00 00 00 04");
  EXPECT_EQ(r[13], 0x40);
  EXPECT_EQ(bg.ii_fg_color, 0x0A);
  EXPECT_EQ(bg.ii_bg_color, 0x40);
  EXPECT_EQ(bg.ii_pattern, 1);

  n_xls_format_v97 fg;
  fg.of_set_fg_color(0x0C);
  fg.of_get_xf("cell");
  EXPECT_EQ(fg.ii_bg_color, 0x40);
  EXPECT_EQ(fg.ii_pattern, 1);

  // With both colours set nothing is swapped, and the pattern stays 0.
  n_xls_format_v97 both;
  both.of_set_fg_color(0x0C);
  both.of_set_bg_color(0x0D);
  both.of_get_xf("cell");
  EXPECT_EQ(both.ii_fg_color, 0x0C);
  EXPECT_EQ(both.ii_bg_color, 0x0D);
  EXPECT_EQ(both.ii_pattern, 0);

  // A pattern chosen beforehand keeps the background colour in its own place.
  n_xls_format_v97 pattern;
  pattern.of_set_pattern(2);
  pattern.of_set_bg_color(0x0D);
  pattern.of_get_xf("cell");
  EXPECT_EQ(pattern.ii_pattern, 2);
  EXPECT_EQ(pattern.ii_bg_color, 0x0D);

  n_xls_format_v97 unknown;
  unknown.of_set_fg_color(std::string("pink"));
  r = unknown.of_get_xf("cell");
  EXPECT_EQ(unknown.ii_fg_color, 0x40);
  EXPECT_EQ(r[13], 0x40);  // flags taken before the settlement
}

TEST(n_xls_format_v97, xf_border_alignment_and_rotation) {
  n_xls_format_v97 b;
  b.of_set_bottom(1);
  rt::blob r = b.of_get_xf("cell");
  // Bottom line style 1 lies in bits 12 to 15, giving 0x1000; its colour 0x40 is shifted left by 7
  // in the next four bytes, giving 0x2000.
  EXPECT_EQ(hex(r.mid(14, 4)), "00 10 00 00");
  EXPECT_EQ(hex(r.mid(18, 4)), "00 20 00 00");
  EXPECT_EQ(r[13], 0x20);

  n_xls_format_v97 a;
  a.of_set_align("center");
  a.of_set_align("vcenter");
  a.of_set_text_wrap(true);
  r = a.of_get_xf("cell");
  // 0x1A is horizontal centre 2, wrap 0x08 and vertical centre 1 shifted left by 4.
  EXPECT_EQ(r[10], 0x1A);
  EXPECT_EQ(r[13], 0x10);

  struct Case {
    std::int16_t code;
    std::uint8_t byte;
  } cases[] = {{0, 0}, {1, 255}, {2, 90}, {3, 180}};
  // The small codes map to the BIFF8 rotation byte: 255 is stacked text, 90 turns it upwards and
  // 180 turns it downwards.
  for (const auto& c : cases) {
    n_xls_format_v97 f;
    f.of_set_rotation(c.code);
    EXPECT_EQ(f.of_get_xf("cell")[11], c.byte) << c.code;
  }
  n_xls_format_v97 f;
  // The member is set directly, past the setter, to show that a code outside 0 to 3 is written as
  // no rotation.
  f.ii_rotation = 4;
  EXPECT_EQ(f.of_get_xf("cell")[11], 0);
}

TEST(n_xls_format_v97, out_of_range_values_do_not_spill_into_neighbours) {
  n_xls_format_v97 f;
  // Unmasked, 16 would set bit 4, the lowest bit of the right line style; likewise alignment 9
  // would set bit 3, the wrap bit.
  f.of_set_left(16);  // beyond 4 bits
  f.of_set_text_h_align(9);
  const rt::blob r = f.of_get_xf("cell");
  EXPECT_EQ(r[14] & 0xF0, 0);  // right line style untouched
  EXPECT_EQ(r[10] & 0x08, 0);  // wrap bit untouched
}

// A format holds either a built-in index or a text: setting one clears the other, including both
// the ANSI and the UTF-16 form of the text.
TEST(n_xls_format_v97, number_format_forms) {
  n_xls_format_v97 f;
  f.of_set_num_format(std::string("0.00"));
  EXPECT_EQ(f.ib_num_format.bytes().to_hex(), "30 00 2E 00 30 00 30 00");
  EXPECT_EQ(f.ii_num_format, 0);
  f.of_set_num_format(std::int16_t{14});
  EXPECT_EQ(f.ii_num_format, 14);
  EXPECT_TRUE(f.ib_num_format.empty());
  EXPECT_TRUE(f.is_num_format.empty());
  f.of_set_num_format(rt::utf16le::from_units(u"#,##0"));
  EXPECT_EQ(f.is_num_format, "#,##0");
  EXPECT_EQ(f.ii_num_format, 0);
}

TEST(n_xls_format_v97, copy_includes_the_twins_and_leaves_the_xf_index) {
  n_xls_format_v97 a;
  a.of_set_font(rt::utf16le::from_units(u"\u00C9crit"));
  a.of_set_num_format(std::string("0.0"));
  a.of_set_merge_range();
  a.ii_xf_index = 20;
  n_xls_format_v97 b;
  b.of_copy(a);
  EXPECT_EQ(b.ib_font, a.ib_font);
  EXPECT_EQ(b.ib_num_format, a.ib_num_format);
  EXPECT_EQ(b.of_get_format_identity(), a.of_get_format_identity());
  // The index 20 belongs to the source's own registration, so the copy keeps 0, although the merge
  // mark does travel with it.
  EXPECT_EQ(b.ii_xf_index, 0);
  EXPECT_EQ(b.ii_merge_range, 1);
}

TEST(n_xls_format_v97, identity_tells_utf16_names_apart_that_the_code_page_merges) {
  rt::scoped_ansi_codepage cp(1252);
  n_xls_format_v97 a, b;
  a.of_set_font(rt::utf16le::from_units(u"\u4E00"));
  b.of_set_font(rt::utf16le::from_units(u"\u4E01"));
  // The key is built from the code-page name, so it cannot separate characters the code page
  // lacks; the identity still can.
  EXPECT_EQ(a.of_get_font_key(), b.of_get_font_key());  // both "?"
  EXPECT_NE(a.of_get_font_identity(), b.of_get_font_identity());
}

}  // namespace

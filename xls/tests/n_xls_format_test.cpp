// Setter rules, name tables and keys of the shared cell format.
#include "xls/n_xls_format.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/text/codepage.h"

namespace {

// The key test below spells out these same defaults digit by digit, so changing a default means
// changing both tests. An XF index of 0 marks a format that has not been registered with a
// workbook.
TEST(n_xls_format, new_format_has_the_documented_defaults) {
  n_xls_format f;
  EXPECT_EQ(f.is_font, "Arial");
  EXPECT_EQ(f.ii_size, 10);
  EXPECT_EQ(f.ii_bold, 400);
  EXPECT_EQ(f.ii_color, 0x7FFF);
  EXPECT_EQ(f.ii_text_v_align, 2);
  EXPECT_EQ(f.ii_locked, 1);
  EXPECT_EQ(f.ii_fg_color, 64);
  EXPECT_EQ(f.ii_bg_color, 65);
  EXPECT_EQ(f.ii_bottom_color, 64);
  EXPECT_EQ(f.of_get_xf_index(), 0);
}

// Inputs below 8 are moved up by 8, so 0 is stored as 8, 7 as 15 and -1 as 7. Values from 8 to 63
// are kept, and larger ones become 0x7FFF. The setter returns 1 even when it replaces the value.
TEST(n_xls_format, colour_index_rule) {
  struct Case {
    std::int32_t in;
    std::uint16_t stored;
  } cases[] = {{0, 8},       {7, 15},      {8, 8},        {63, 63},
               {64, 0x7FFF}, {65, 0x7FFF}, {100, 0x7FFF}, {-1, 7}};
  for (const auto& c : cases) {
    n_xls_format f;
    EXPECT_EQ(f.of_set_color(c.in), 1);
    EXPECT_EQ(f.ii_color, c.stored) << c.in;
    EXPECT_EQ(f.of_set_bg_color(c.in), 1);
    // The cast compares the background field as 16 unsigned bits, so 0x7FFF and the small indexes
    // are checked the same way as for the font colour.
    EXPECT_EQ(static_cast<std::uint16_t>(f.ii_bg_color), c.stored) << c.in;
  }
}

// Names match in any letter case and with blanks around them, but a leading tab is not stripped.
// An unknown or empty name gives 0x7FFF instead of an error, and the setter still returns 1.
TEST(n_xls_format, colour_names) {
  struct Case {
    const char* name;
    std::uint16_t index;
  } cases[] = {{"Red", 10},  {"  navy ", 18},  {"GREY", 23},   {"orange", 53},
               {"blue", 12}, {"pink", 0x7FFF}, {"", 0x7FFF},   {"\tred", 0x7FFF},
               {"cyan", 15}, {"fuchsia", 14},  {"silver", 22}, {"white", 9}};
  for (const auto& c : cases) {
    n_xls_format f;
    EXPECT_EQ(f.of_get_color(c.name), c.index) << c.name;
    EXPECT_EQ(f.of_set_color(std::string(c.name)), 1);
    EXPECT_EQ(f.ii_color, c.index) << c.name;
  }
  n_xls_format f;
  // One call colours all four sides. The line style is separate: ii_bottom stays 0, so setting a
  // colour does not switch a border on.
  f.of_set_border_color(std::string("green"));
  EXPECT_EQ(f.ii_left_color, 17);
  EXPECT_EQ(f.ii_right_color, 17);
  EXPECT_EQ(f.ii_top_color, 17);
  EXPECT_EQ(f.ii_bottom_color, 17);
  EXPECT_EQ(f.ii_bottom, 0);
}

// One setter serves both axes, and the name decides which field changes: "right" leaves the
// vertical value alone and "top" leaves the horizontal one. An unknown or empty name returns -1
// and changes neither.
TEST(n_xls_format, alignment_names) {
  n_xls_format f;
  EXPECT_EQ(f.of_set_align("CENTER"), 1);
  EXPECT_EQ(f.ii_text_h_align, 2);
  EXPECT_EQ(f.of_set_align("right"), 1);
  EXPECT_EQ(f.of_set_align("top"), 1);
  EXPECT_EQ(f.ii_text_h_align, 3);
  EXPECT_EQ(f.ii_text_v_align, 0);
  EXPECT_EQ(f.of_set_align(" VCenter "), 1);
  EXPECT_EQ(f.ii_text_v_align, 1);
  EXPECT_EQ(f.of_set_align("middle"), -1);
  EXPECT_EQ(f.of_set_align(""), -1);
  EXPECT_EQ(f.ii_text_h_align, 3);
  EXPECT_EQ(f.ii_text_v_align, 1);
  // Merging is stored as a horizontal alignment, so it replaces the "right" set above.
  EXPECT_EQ(f.of_set_merge(), 1);
  EXPECT_EQ(f.ii_text_h_align, 6);
}

// The highest accepted values are 3 for rotation, 2 for script and 18 for pattern. A refused value
// returns -1 and the last good one stays.
TEST(n_xls_format, ranged_setters_refuse_and_keep_the_value) {
  n_xls_format f;
  EXPECT_EQ(f.of_set_rotation(3), 1);
  // The argument is a small code, not an angle, which is why 90 and 180 are refused.
  for (std::int16_t bad : {4, -1, 90, 180, 255}) EXPECT_EQ(f.of_set_rotation(bad), -1) << bad;
  EXPECT_EQ(f.ii_rotation, 3);
  EXPECT_EQ(f.of_set_script(2), 1);
  EXPECT_EQ(f.of_set_script(3), -1);
  EXPECT_EQ(f.of_set_script(-1), -1);
  EXPECT_EQ(f.ii_font_script, 2);
  EXPECT_EQ(f.of_set_pattern(18), 1);
  EXPECT_EQ(f.of_set_pattern(19), -1);
  EXPECT_EQ(f.of_set_pattern(-1), -1);
  EXPECT_EQ(f.ii_pattern, 18);
}

TEST(n_xls_format, booleans_and_borders) {
  n_xls_format f;
  f.of_set_bold(true);
  // Switching bold off restores the default weight of 400, not 0.
  f.of_set_bold(false);
  EXPECT_EQ(f.ii_bold, 400);
  f.of_set_border(7);
  // Four sides of style 7 add up to 28, which shows that each side was set, while the colours keep
  // their default of 64.
  EXPECT_EQ(f.ii_left + f.ii_right + f.ii_top + f.ii_bottom, 28);
  EXPECT_EQ(f.ii_left_color, 64);
  f.of_set_num_format(std::string("0.00"));
  // Choosing a built-in number format clears the text set just before, so the format does not
  // carry both forms at once.
  f.of_set_num_format(std::int16_t{3});
  EXPECT_EQ(f.ii_num_format, 3);
  EXPECT_EQ(f.is_num_format, "");
}

TEST(n_xls_format, default_keys) {
  n_xls_format f;
  // The key opens with the length of the font name in three digits, 005 for Arial, and closes with
  // the colour (32767, the decimal form of 0x7FFF) and one more digit.
  EXPECT_EQ(f.of_get_font_key(), "005Arial001000000040000000000000000327670");
  const std::string key = f.of_get_format_key();
  EXPECT_EQ(key,
            "000000000100002000000640650000000000000000640640640640005Arial00100000004000000000"
            "0000000327670");
  // The font key forms the last 41 characters of the format key, after 54 characters for the other
  // properties.
  EXPECT_EQ(key.size(), 95u);
  f.of_set_color(0x0C);
  f.of_set_underline(1);
  // The colour is padded to three digits but may grow longer: 0x0C is written as 012, which makes
  // this key two characters shorter than the one with 32767.
  EXPECT_EQ(f.of_get_font_key(), "005Arial0010000100400000000000000000120");
}

// Keys write blanks as underscores, so two different fonts or number formats can share a key. Code
// that must tell formats apart has to compare identities instead.
TEST(n_xls_format, keys_show_blanks_but_identities_keep_them) {
  n_xls_format a, b;
  a.of_set_font(std::string("Times New Roman"));
  b.of_set_font(std::string("Times_New_Roman"));
  EXPECT_EQ(a.of_get_font_key().substr(0, 18), "015Times_New_Roman");
  EXPECT_EQ(a.of_get_font_key(), b.of_get_font_key());
  EXPECT_NE(a.of_get_font_identity(), b.of_get_font_identity());
  n_xls_format c, d;
  c.of_set_num_format(std::string("0.00 "));
  d.of_set_num_format(std::string("0.00_"));
  EXPECT_EQ(c.of_get_format_key(), d.of_get_format_key());
  EXPECT_NE(c.of_get_format_identity(), d.of_get_format_identity());
}

TEST(n_xls_format, identity_changes_with_every_property) {
  n_xls_format base;
  const std::string id = base.of_get_format_identity();
  // Each change is applied to a fresh format, so one property cannot hide the effect of another.
  auto differs = [&](auto change) {
    n_xls_format f;
    change(f);
    return f.of_get_format_identity() != id;
  };
  EXPECT_TRUE(differs([](n_xls_format& f) { f.of_set_merge_range(); }));
  EXPECT_TRUE(differs([](n_xls_format& f) { f.of_set_italic(true); }));
  EXPECT_TRUE(differs([](n_xls_format& f) { f.of_set_size(11); }));
  EXPECT_TRUE(differs([](n_xls_format& f) { f.of_set_top_color(10); }));
  EXPECT_TRUE(differs([](n_xls_format& f) { f.of_set_locked(false); }));
  // Registration writes the XF index into the format, so the indexes must stay out of the
  // identity. Otherwise a registered format would no longer match an equal new one.
  EXPECT_FALSE(differs([](n_xls_format& f) { f.ii_xf_index = 20; }));
  EXPECT_FALSE(differs([](n_xls_format& f) { f.ii_font_index = 6; }));
}

TEST(n_xls_format, copy_takes_every_property_but_the_xf_index) {
  n_xls_format a;
  a.of_set_font(std::string("Courier"));
  a.of_set_bold(true);
  a.of_set_bg_color(10);
  a.of_set_text_justlast();
  a.ii_xf_index = 17;
  n_xls_format b;
  EXPECT_EQ(b.of_copy(a), 1);
  EXPECT_EQ(b.of_get_format_key(), a.of_get_format_key());
  EXPECT_EQ(b.of_get_format_identity(), a.of_get_format_identity());
  // The target keeps its own index of 0, so a workbook will look the copy up by its contents.
  EXPECT_EQ(b.ii_xf_index, 0);
  // Copying a format onto itself succeeds and leaves its index in place.
  EXPECT_EQ(a.of_copy(a), 1);
  EXPECT_EQ(a.ii_xf_index, 17);
}

// A number never reaches a text form: 0 is a built-in format or a colour index, and the
// text-only setters refuse it at compile time.
template <class T>
concept font_from_number = requires(T f) {
  f.of_set_font(0);
};
// The concept is true when the call inside it compiles. A literal 0 is also a null pointer
// constant, so a plain text parameter could accept it as a null string.
template <class T>
concept align_from_number = requires(T f) {
  f.of_set_align(0);
};
static_assert(!font_from_number<n_xls_format>);
static_assert(!align_from_number<n_xls_format>);

TEST(n_xls_format, literal_zero_picks_the_number_forms) {
  n_xls_format f;
  f.of_set_num_format(std::string("0.00"));
  EXPECT_EQ(f.of_set_num_format(0), 1);
  EXPECT_EQ(f.is_num_format, "");
  EXPECT_EQ(f.of_set_color(0), 1);
  // The stored 8 proves that the index rule ran. The name form would have given 0x7FFF for text it
  // does not know.
  EXPECT_EQ(f.ii_color, 8);
}

TEST(n_xls_format, utf16_forms_convert_to_code_page_text) {
  // The code page is pinned for this test because U+4E2D has no character in 1252 and therefore
  // turns into a question mark.
  rt::scoped_ansi_codepage cp(1252);
  n_xls_format f;
  f.of_set_font(rt::utf16le::from_units(u"A\u4E2DB"));
  EXPECT_EQ(f.is_font, "A?B");
  f.of_set_num_format(rt::utf16le::from_units(u"0.0"));
  EXPECT_EQ(f.is_num_format, "0.0");
  EXPECT_EQ(f.ii_num_format, 0);
}

}  // namespace

// The attributes of a cell format, each listed once: the font's and the cell's. Copying a
// format, comparing two, its format key and the exact identity that shares XF and FONT
// records all come from these two structs, so an attribute added here takes part in all of
// them (a field left out of one list could let two different formats share one record).
#pragma once

#include <cstdint>
#include <string>

namespace xls {

struct font_fields {
  std::string is_font = "Arial";
  std::int16_t ii_size = 10;
  std::int16_t ii_font_script = 0;
  std::int16_t ii_underline = 0;
  std::int16_t ii_font_strikeout = 0;
  std::uint16_t ii_bold = 400;
  std::int16_t ii_font_outline = 0;
  std::int16_t ii_font_family = 0;
  std::int16_t ii_font_charset = 0;
  std::int16_t ii_font_shadow = 0;
  std::uint16_t ii_color = 0x7FFF;
  std::int16_t ii_italic = 0;

  bool operator==(const font_fields&) const = default;

  // Calls f(value, digits of the key) for every numeric field, in key order (the name,
  // a text, comes first and is handled by the caller).
  template <typename F>
  void for_each_number(F&& f) const {
    f(ii_size, 4);
    f(ii_font_script, 2);
    f(ii_underline, 2);
    f(ii_font_strikeout, 2);
    f(ii_bold, 3);
    f(ii_font_outline, 2);
    f(ii_font_family, 4);
    f(ii_font_charset, 6);
    f(ii_font_shadow, 2);
    f(ii_color, 3);
    f(ii_italic, 1);
  }
};

struct cell_fields {
  std::int16_t ii_num_format = 0;
  std::string is_num_format;
  std::int16_t ii_hidden = 0;
  std::int16_t ii_locked = 1;
  std::int16_t ii_text_h_align = 0;
  std::int16_t ii_text_wrap = 0;
  std::int16_t ii_text_v_align = 2;
  std::int16_t ii_text_justlast = 0;
  std::int16_t ii_rotation = 0;
  std::int16_t ii_fg_color = 64;
  std::int16_t ii_bg_color = 65;
  std::int16_t ii_pattern = 0;
  std::int16_t ii_bottom = 0;
  std::int16_t ii_top = 0;
  std::int16_t ii_left = 0;
  std::int16_t ii_right = 0;
  std::int16_t ii_bottom_color = 64;
  std::int16_t ii_top_color = 64;
  std::int16_t ii_left_color = 64;
  std::int16_t ii_right_color = 64;
  std::int16_t ii_merge_range = 0;

  bool operator==(const cell_fields&) const = default;

  // Calls f(value, digits of the key) for every numeric field after the number format, in
  // key order (the built-in number and the format text come first, handled by the caller).
  template <typename F>
  void for_each_number(F&& f) const {
    f(ii_hidden, 1);
    f(ii_locked, 1);
    f(ii_text_h_align, 2);
    f(ii_text_wrap, 1);
    f(ii_text_v_align, 2);
    f(ii_text_justlast, 2);
    f(ii_rotation, 3);
    f(ii_fg_color, 3);
    f(ii_bg_color, 3);
    f(ii_pattern, 3);
    f(ii_bottom, 3);
    f(ii_top, 3);
    f(ii_left, 3);
    f(ii_right, 3);
    f(ii_bottom_color, 3);
    f(ii_top_color, 3);
    f(ii_left_color, 3);
    f(ii_right_color, 3);
    f(ii_merge_range, 1);
  }
};

}  // namespace xls

// Used-attribute flags and colour settlement of a cell XF.
#include "xls/format_attributes.h"

namespace {

constexpr std::int16_t kAutoPattern = 0x40;     // system window text colour
constexpr std::int16_t kAutoBackground = 0x41;  // system window background colour
constexpr std::int16_t kUnchosen = 0x7FFF;

}  // namespace

xls::format_attributes xls::format_attributes::of_settle(n_xls_format& f) {
  xls::format_attributes used;
  used.num = f.ii_num_format != 0;
  used.font = f.ii_font_index != 0;
  used.align = f.ii_text_h_align != 0 || f.ii_text_v_align != 2 || f.ii_text_wrap != 0;
  used.border = f.ii_bottom != 0 || f.ii_top != 0 || f.ii_left != 0 || f.ii_right != 0;
  used.fill =
      f.ii_fg_color != kAutoPattern || f.ii_bg_color != kAutoBackground || f.ii_pattern != 0;
  used.prot = f.ii_hidden != 0 || f.ii_locked != 1;

  if (f.ii_fg_color == kUnchosen) f.ii_fg_color = kAutoPattern;
  if (f.ii_bg_color == kUnchosen) f.ii_bg_color = kAutoBackground;
  for (std::int16_t* colour :
       {&f.ii_bottom_color, &f.ii_top_color, &f.ii_left_color, &f.ii_right_color}) {
    if (*colour == kUnchosen) *colour = kAutoPattern;
  }
  if (f.ii_bottom == 0) f.ii_bottom_color = 0;
  if (f.ii_top == 0) f.ii_top_color = 0;
  if (f.ii_left == 0) f.ii_left_color = 0;
  if (f.ii_right == 0) f.ii_right_color = 0;
  // Only a background colour: it becomes the solid fill's colour.
  if (f.ii_pattern <= 1 && f.ii_bg_color != kAutoBackground && f.ii_fg_color == kAutoPattern) {
    f.ii_fg_color = f.ii_bg_color;
    f.ii_bg_color = kAutoPattern;
    f.ii_pattern = 1;
  }
  // Only a foreground colour: a solid fill of it.
  if (f.ii_pattern <= 1 && f.ii_bg_color == kAutoBackground && f.ii_fg_color != kAutoPattern) {
    f.ii_bg_color = kAutoPattern;
    f.ii_pattern = 1;
  }
  return used;
}

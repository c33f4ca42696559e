// Layout units of windows and reports to screen pixels: horizontally 672 units are
// 147 pixels (1/32 of the system font's average character width), vertically a unit
// is 1/64 of the system font's height.
#pragma once

#include <QRect>

namespace rt {

class layout_units {
 public:
  static int x_px(int units);
  static int y_px(int units);
  // The same for a system font `font_px` pixels high (read once for many conversions).
  static int y_px(int units, int font_px);
  static int x_units(int px);
  static int y_units(int px);
  static QRect rect_px(int x, int y, int width, int height);
  // The system font's height in pixels (the application font's line height).
  static int font_height_px();
};

}  // namespace rt

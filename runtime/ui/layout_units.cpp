// Unit conversions, rounded to the nearest pixel or unit.
#include "runtime/ui/layout_units.h"

#include <QApplication>
#include <QFontMetrics>
#include <cmath>

namespace rt {

// Converts layout units to pixels and back; the horizontal scale is constant, while the vertical
// one follows the application font, whose height falls back to 16 without an application.
int layout_units::font_height_px() {
  if (!QApplication::instance()) return 16;
  const int h = QFontMetrics(QApplication::font()).height();
  return h > 0 ? h : 16;
}

int layout_units::x_px(int units) {
  return static_cast<int>(std::lround(static_cast<double>(units) * 147.0 / 672.0));
}

int layout_units::y_px(int units) { return y_px(units, font_height_px()); }

int layout_units::y_px(int units, int font_px) {
  return static_cast<int>(std::lround(static_cast<double>(units) * font_px / 64.0));
}

// Rounding loses detail: 100 units give 22 pixels, which come back as 101 units.
int layout_units::x_units(int px) {
  return static_cast<int>(std::lround(static_cast<double>(px) * 672.0 / 147.0));
}

int layout_units::y_units(int px) {
  return static_cast<int>(std::lround(static_cast<double>(px) * 64.0 / font_height_px()));
}

// Position and size are rounded separately, so adjoining rectangles can differ by a pixel.
QRect layout_units::rect_px(int x, int y, int width, int height) {
  return QRect(x_px(x), y_px(y), x_px(width), y_px(height));
}

}  // namespace rt

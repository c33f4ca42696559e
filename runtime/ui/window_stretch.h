// How the controls of a window without a layout follow the window when it grows past its
// design size (a resizable sheet maximised or dragged larger): its scrolling views (grids,
// charts) grow, sharing the growth with the views beside them (across) or above and below
// them (down); every edge of any control moves by the growth of the views that lie wholly
// before it on its line (to its left while they share rows of pixels with it, above it
// while they share columns). So a group box around a grid grows with it, buttons below a
// grid move down, controls to its right move right, and what lies above or left stays put.
// A window at or below its design size shows every control at its design place.
#pragma once

#include <QRect>
#include <QSize>
#include <vector>

namespace rt {

struct stretch_place {
  QRect design;    // the control's place at the window's design size
  bool stretches;  // a scrolling view, which grows
};

// The places of `controls` in a window `growth` larger than its design size (negative
// parts count as 0).
std::vector<QRect> window_stretch(const std::vector<stretch_place>& controls, QSize growth);

}  // namespace rt

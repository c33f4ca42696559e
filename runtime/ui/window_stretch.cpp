// Controls following a grown window; see window_stretch.h.
#include "runtime/ui/window_stretch.h"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

// The two extents [a0, a1) and [b0, b1) share a pixel.
bool overlap(int a0, int a1, int b0, int b1) { return a0 < b1 && b0 < a1; }

bool share_rows(const QRect& a, const QRect& b) {
  return overlap(a.top(), a.top() + a.height(), b.top(), b.top() + b.height());
}

bool share_columns(const QRect& a, const QRect& b) {
  return overlap(a.left(), a.left() + a.width(), b.left(), b.left() + b.width());
}

int right_of(const QRect& r) { return r.left() + r.width(); }
int bottom_of(const QRect& r) { return r.top() + r.height(); }

}  // namespace

std::vector<QRect> window_stretch(const std::vector<stretch_place>& controls, QSize growth) {
  const int across = std::max(0, growth.width());
  const int down = std::max(0, growth.height());
  // Each view's share: the growth divided among the views beside it (across) or above
  // and below it (down), itself included.
  std::vector<double> share_across(controls.size(), 0);
  std::vector<double> share_down(controls.size(), 0);
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (!controls[i].stretches) continue;
    int beside = 0;
    int stacked = 0;
    for (const stretch_place& other : controls) {
      if (!other.stretches) continue;
      if (share_rows(controls[i].design, other.design)) ++beside;
      if (share_columns(controls[i].design, other.design)) ++stacked;
    }
    share_across[i] = static_cast<double>(across) / beside;
    share_down[i] = static_cast<double>(down) / stacked;
  }
  std::vector<QRect> places;
  places.reserve(controls.size());
  for (const stretch_place& c : controls) {
    const QRect& r = c.design;
    // The growth of the views wholly before the edge at `edge` on the control's line.
    const auto moved_across = [&](int edge) {
      double sum = 0;
      for (std::size_t i = 0; i < controls.size(); ++i) {
        const QRect& v = controls[i].design;
        if (controls[i].stretches && share_rows(v, r) && right_of(v) <= edge)
          sum += share_across[i];
      }
      return static_cast<int>(std::lround(sum));
    };
    const auto moved_down = [&](int edge) {
      double sum = 0;
      for (std::size_t i = 0; i < controls.size(); ++i) {
        const QRect& v = controls[i].design;
        if (controls[i].stretches && share_columns(v, r) && bottom_of(v) <= edge)
          sum += share_down[i];
      }
      return static_cast<int>(std::lround(sum));
    };
    const int left = r.left() + moved_across(r.left());
    const int top = r.top() + moved_down(r.top());
    const int right = right_of(r) + moved_across(right_of(r));
    const int bottom = bottom_of(r) + moved_down(bottom_of(r));
    places.emplace_back(left, top, right - left, bottom - top);
  }
  return places;
}

}  // namespace rt

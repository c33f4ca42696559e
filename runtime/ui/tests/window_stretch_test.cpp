// Controls following a grown window, as a table of the program's sheet layouts: one grid
// under buttons (the journal lists, reports and chart), two grids in group boxes above a
// row of buttons (the reconciliation), a grid with controls to its right (settlement
// methods); a window at its design size or smaller keeps every place.
#include "runtime/ui/window_stretch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using rt::stretch_place;

struct stretch_case {
  const char* name;
  std::vector<stretch_place> controls;
  QSize growth;
  std::vector<QRect> places;
};

TEST(window_stretch, Cases) {
  const QRect button(10, 10, 60, 20);
  const QRect grid(10, 40, 400, 300);
  const std::vector<stretch_case> cases = {
      {"one grid under a button: the grid takes all, the button stays",
       {{button, false}, {grid, true}},
       {200, 100},
       {button, QRect(10, 40, 600, 400)}},
      {"no growth: design places", {{button, false}, {grid, true}}, {0, 0}, {button, grid}},
      {"smaller than the design: design places",
       {{button, false}, {grid, true}},
       {-50, -30},
       {button, grid}},
      {"two grids in boxes above buttons: each grid half the height, boxes with their grids, "
       "the lower box and grid move down by the upper grid's half, the buttons by all",
       {{QRect(5, 30, 420, 150), false},  // box around the upper grid
        {QRect(10, 40, 400, 130), true},
        {QRect(5, 190, 420, 150), false},  // box around the lower grid
        {QRect(10, 200, 400, 130), true},
        {QRect(10, 350, 60, 20), false},  // a button below both
        {QRect(300, 5, 60, 20), false}},  // a button above, at the right: stays
       {100, 60},
       {QRect(5, 30, 520, 180), QRect(10, 40, 500, 160), QRect(5, 220, 520, 180),
        QRect(10, 230, 500, 160), QRect(10, 410, 60, 20), QRect(300, 5, 60, 20)}},
      {"controls right of a grid move right with its growth, the one below it down",
       {{QRect(10, 10, 200, 180), true},
        {QRect(220, 12, 80, 20), false},
        {QRect(220, 170, 80, 20), false},
        {QRect(10, 200, 80, 20), false}},
       {40, 20},
       {QRect(10, 10, 240, 200), QRect(260, 12, 80, 20), QRect(260, 170, 80, 20),
        QRect(10, 220, 80, 20)}},
      {"two grids side by side share the width",
       {{QRect(0, 0, 100, 100), true}, {QRect(110, 0, 100, 100), true}},
       {50, 10},
       {QRect(0, 0, 125, 110), QRect(135, 0, 125, 110)}},
      {"no grid: nothing moves", {{button, false}}, {300, 300}, {button}},
  };
  for (const stretch_case& c : cases) {
    EXPECT_EQ(rt::window_stretch(c.controls, c.growth), c.places) << c.name;
  }
}

}  // namespace

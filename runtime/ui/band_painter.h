// Draws the report view's bands: the background, the highlight of selected rows, and
// every object of each band line in sight at its position and size with its font,
// colours, border and display text (check boxes and radio buttons as such). The cell
// being edited shows its editor instead of its text. A number, date or time never shows cut:
// it is drawn whole or, too wide for its cell, as a row of '#' filling the cell.
#pragma once

#include <QPainter>
#include <vector>

#include "runtime/ui/report_view.h"

namespace rt {

class band_painter {
 public:
  band_painter(report_view& view, QPainter& painter) : view_(view), p_(painter) {}

  // The whole viewport: background, then the lines in sight.
  void paint(const std::vector<report_view::band_line>& lines);

 private:
  void draw_object(const report_view::band_line& line, const report_object& obj);
  void draw_checkbox(const QRect& r, const std::string& name, const std::string& column,
                     std::int32_t row);
  void draw_radiobuttons(const QRect& r, const std::string& column, std::int32_t row);
  void draw_text(const QRect& r, const report_view::band_line& line, const std::string& name,
                 const std::string& style);
  void draw_border(const QRect& r, int border);
  // The object shows a number, a date or a time (not a label for one).
  bool shows_a_quantity(const report_view::band_line& line, const std::string& name,
                        const std::string& style);

  report_view& view_;
  QPainter& p_;
};

}  // namespace rt

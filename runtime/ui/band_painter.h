// Draws the report view's bands: the background, the highlight of selected rows, and
// every object of each band line in sight at its position and size with its font,
// colours, border and display text (check boxes and radio buttons as such). The cell
// being edited shows its editor instead of its text. A number, date or time never shows cut:
// it is drawn whole or, too wide for its cell, as a row of '#' filling the cell.
// Every cell in sight is drawn on each paint, so what is the same on every row of an object
// (its properties that are no expression, its font, the widths of the texts it showed) is found
// once per layout of the control and kept in the view.
#pragma once

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QTextLayout>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/ui/report_view.h"

namespace rt {

// What the band painter keeps of a view from one paint to the next, for one layout_version
// of its control.
struct paint_cache {
  // The properties the painter reads of every object.
  enum prop {
    kVisibleProp,
    kBackgroundMode,
    kBackgroundColorProp,
    kFontHeightProp,
    kFontFaceProp,
    kFontWeightProp,
    kFontItalicProp,
    kFontUnderlineProp,
    kColorProp,
    kAlignmentProp,
    kBorder,
    kCheckboxOn,
    kCodeTable,
    kEditStyle,
    kXProp,
    kYProp,
    kWidthProp,
    kHeightProp,
    kPropCount
  };
  // A property with no expression: its value, the same on every row.
  struct fact {
    bool varies = true;
    std::string value;
  };
  struct object_facts {
    std::array<fact, kPropCount> facts;
    std::string column;  // the column it shows, for a column object
    std::string style;   // its edit style in lower case, when that is no expression
    // x, y, width and height in report units, when none of them is an expression.
    std::optional<std::array<int, 4>> units;
    // The font, when none of its properties is an expression.
    std::optional<QFont> font;
    // The advances of texts drawn in that font (for the logical DPI `dpi`).
    QHash<QString, qreal> widths;
    int dpi = 0;
    // The texts drawn in that font, shaped and laid out as one line (for `layout_dpi`).
    QHash<QString, std::shared_ptr<QTextLayout>> layouts;
    int layout_dpi = 0;
  };
  std::uint64_t version = 0;
  std::vector<object_facts> objects;  // by index into the definition's objects
};

class band_painter {
 public:
  band_painter(report_view& view, QPainter& painter);

  // The whole viewport: background, then the lines in sight.
  void paint(const std::vector<report_view::band_line>& lines);

 private:
  using object_facts = paint_cache::object_facts;
  // The text of property `prop` of the object on `row`.
  const std::string& property(object_facts& facts, const std::string& name, paint_cache::prop prop,
                              std::int32_t row);
  void draw_object(const report_view::band_line& line, const report_object& obj,
                   object_facts& facts);
  void draw_checkbox(const QRect& r, object_facts& facts, const std::string& name,
                     std::int32_t row);
  void draw_radiobuttons(const QRect& r, const std::string& column, std::int32_t row);
  void draw_text(const QRect& r, const report_view::band_line& line, const report_object& obj,
                 object_facts& facts, const std::string& style);
  void draw_border(const QRect& r, int border);
  // The object shows a number, a date or a time (not a label for one).
  bool shows_a_quantity(const report_view::band_line& line, const report_object& obj,
                        object_facts& facts, const std::string& style);
  // drawText(r, align, text) for a text of the object: a text shaped on an earlier paint is
  // drawn as it was laid out then.
  void draw_line(object_facts& facts, const QRect& r, int align, const QString& text);
  // The advance of `text` in the painter's font, which is the object's font.
  qreal advance(object_facts& facts, const QString& text);

  report_view& view_;
  QPainter& p_;
  paint_cache& cache_;
  // layout_units::font_height_px and the horizontal scroll position, for this paint.
  int font_px_ = 0;
  int scroll_x_ = 0;
  // The values of properties that are expressions, as last evaluated.
  std::array<std::string, paint_cache::kPropCount> varying_;
};

}  // namespace rt

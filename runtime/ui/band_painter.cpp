// The band painter; see band_painter.h.
#include "runtime/ui/band_painter.h"

#include <QFontMetricsF>
#include <QPixmapCache>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <algorithm>

#include "runtime/report/property_map.h"
#include "runtime/report/report_paths.h"
#include "runtime/ui/font_mapper.h"
#include "runtime/ui/layout_units.h"
#include "runtime/ui/report_cells.h"
#include "runtime/ui/report_colors.h"

namespace rt {
namespace {

namespace paths = report_paths;
using report_cells::is_yes;
using report_cells::qs;
using report_cells::to_int;

// Border kinds of an object's border property.
enum border_kind {
  kShadowBox = 1,
  kBox = 2,
  kResize = 3,
  kUnderline = 4,
  kLowered = 5,
  kRaised = 6
};

// The path of each property the painter reads.
constexpr std::array<std::string_view, paint_cache::kPropCount> kPaths = {paths::kVisible,
                                                                          "background.mode",
                                                                          paths::kBackgroundColor,
                                                                          paths::kFontHeight,
                                                                          paths::kFontFace,
                                                                          paths::kFontWeight,
                                                                          paths::kFontItalic,
                                                                          paths::kFontUnderline,
                                                                          paths::kColor,
                                                                          paths::kAlignment,
                                                                          "border",
                                                                          "checkbox.on",
                                                                          "edit.codetable",
                                                                          "edit.style",
                                                                          paths::kX,
                                                                          paths::kY,
                                                                          paths::kWidth,
                                                                          paths::kHeight};

// More texts than a few screens show: the widths or the laid out texts (about a kilobyte
// each) kept of an object start again.
constexpr qsizetype kMostWidths = 4096;
constexpr qsizetype kMostLayouts = 256;

}  // namespace

band_painter::band_painter(report_view& view, QPainter& painter)
    : view_(view),
      p_(painter),
      cache_(view.paint_cache_ ? *view.paint_cache_
                               : *(view.paint_cache_ = std::make_unique<paint_cache>())) {
  font_px_ = layout_units::font_height_px();
  scroll_x_ = view_.horizontalScrollBar()->value();
  if (!view_.valid() || cache_.version == view_.layout_version()) return;
  // A load or Modify: every object's properties are looked up again.
  cache_.version = view_.layout_version();
  const auto& objects = view_.definition().objects();
  cache_.objects.assign(objects.size(), {});
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const std::string& name = objects[i].name;
    object_facts& facts = cache_.objects[i];
    for (std::size_t k = 0; k < kPaths.size(); ++k) {
      // An expression's value differs by row; Describe quotes it with its default.
      const std::string described = view_.Describe(paths::object(name, kPaths[k]));
      paint_cache::fact& f = facts.facts[k];
      f.varies = described.find('\t') != std::string::npos;
      if (!f.varies) f.value = view_.property(name, kPaths[k]);
    }
    facts.column = report_cells::column_of(view_, name);
    facts.style = ascii_lower(facts.facts[paint_cache::kEditStyle].value);
    if (!facts.facts[paint_cache::kXProp].varies && !facts.facts[paint_cache::kYProp].varies &&
        !facts.facts[paint_cache::kWidthProp].varies &&
        !facts.facts[paint_cache::kHeightProp].varies) {
      facts.units = std::array<int, 4>{to_int(facts.facts[paint_cache::kXProp].value, 0),
                                       to_int(facts.facts[paint_cache::kYProp].value, 0),
                                       to_int(facts.facts[paint_cache::kWidthProp].value, 0),
                                       to_int(facts.facts[paint_cache::kHeightProp].value, 0)};
    }
    const auto fixed = [&](paint_cache::prop p) { return !facts.facts[p].varies; };
    if (fixed(paint_cache::kFontHeightProp) && fixed(paint_cache::kFontFaceProp) &&
        fixed(paint_cache::kFontWeightProp) && fixed(paint_cache::kFontItalicProp) &&
        fixed(paint_cache::kFontUnderlineProp)) {
      const int points = to_int(facts.facts[paint_cache::kFontHeightProp].value, -10);
      QFont font = font_mapper::font(facts.facts[paint_cache::kFontFaceProp].value,
                                     points < 0 ? -points : points,
                                     to_int(facts.facts[paint_cache::kFontWeightProp].value, 400),
                                     is_yes(facts.facts[paint_cache::kFontItalicProp].value),
                                     is_yes(facts.facts[paint_cache::kFontUnderlineProp].value));
      if (points > 0) font.setPixelSize(points);
      facts.font = font;
    }
  }
}

const std::string& band_painter::property(object_facts& facts, const std::string& name,
                                          paint_cache::prop prop, std::int32_t row) {
  const paint_cache::fact& f = facts.facts[prop];
  if (!f.varies) return f.value;
  std::string& value = varying_[prop];
  value = view_.property(name, kPaths[prop], row);
  return value;
}

void band_painter::paint(const std::vector<report_view::band_line>& lines) {
  const bool valid = view_.valid();
  const QColor base = view_.palette().color(QPalette::Base);
  const QColor background =
      valid ? report_colors::color(view_.definition().report_props().get("color")).value_or(base)
            : base;
  p_.fillRect(view_.viewport()->rect(), background);
  if (!valid || view_.graph()) return;
  for (const auto& line : lines) {
    if (line.band == "detail" && view_.IsSelected(line.row)) {
      p_.fillRect(QRect(0, line.top, view_.viewport()->width(), line.height),
                  view_.palette().color(QPalette::Highlight).lighter(160));
    }
    for (const auto& b : view_.bands_) {
      if (b.band != line.band) continue;
      for (int i : b.objects) {
        const auto index = static_cast<std::size_t>(i);
        draw_object(line, view_.definition().objects()[index], cache_.objects[index]);
      }
    }
  }
}

void band_painter::draw_object(const report_view::band_line& line, const report_object& obj,
                               object_facts& facts) {
  using P = paint_cache::prop;
  const std::string& name = obj.name;
  const std::int32_t row = line.row;
  if (obj.kind() == "graph") return;
  const std::string& visible = property(facts, name, P::kVisibleProp, row);
  if (visible == "0" || iequals(visible, "no")) return;
  // As report_view::object_rect places it, with the font height of this paint.
  const std::array<int, 4> u =
      facts.units ? *facts.units
                  : std::array<int, 4>{to_int(property(facts, name, P::kXProp, row), 0),
                                       to_int(property(facts, name, P::kYProp, row), 0),
                                       to_int(property(facts, name, P::kWidthProp, row), 0),
                                       to_int(property(facts, name, P::kHeightProp, row), 0)};
  const QRect r(layout_units::x_px(u[0]) - scroll_x_, line.top + layout_units::y_px(u[1], font_px_),
                layout_units::x_px(u[2]), layout_units::y_px(u[3], font_px_));
  if (r.isEmpty()) return;

  p_.save();
  p_.setClipRect(r.adjusted(-2, -2, 2, 2));
  if (to_int(property(facts, name, P::kBackgroundMode, row), 0) != 1) {
    if (auto bg = report_colors::color(property(facts, name, P::kBackgroundColorProp, row))) {
      p_.fillRect(r, *bg);
    }
  }
  if (facts.font) {
    p_.setFont(*facts.font);
  } else {
    const int points = to_int(property(facts, name, P::kFontHeightProp, row), -10);
    QFont font = font_mapper::font(property(facts, name, P::kFontFaceProp, row),
                                   points < 0 ? -points : points,
                                   to_int(property(facts, name, P::kFontWeightProp, row), 400),
                                   is_yes(property(facts, name, P::kFontItalicProp, row)),
                                   is_yes(property(facts, name, P::kFontUnderlineProp, row)));
    if (points > 0) font.setPixelSize(points);
    p_.setFont(font);
  }
  const QColor fg = report_colors::color(property(facts, name, P::kColorProp, row))
                        .value_or(view_.palette().color(QPalette::WindowText));
  p_.setPen(fg);

  // The edit style as the view reads it: on the first row.
  const std::string object_style = facts.facts[P::kEditStyle].varies
                                       ? ascii_lower(property(facts, name, P::kEditStyle, 1))
                                       : facts.style;
  const std::string es = obj.kind() == "column" ? object_style : std::string();
  const std::string& column = facts.column;
  const bool editing_here = view_.editor_ && row == view_.edit_row_ &&
                            column == view_.edit_column_ && line.band == "detail";
  if (es == "checkbox") {
    draw_checkbox(r, facts, name, row);
  } else if (es == "radiobuttons") {
    draw_radiobuttons(r, column, row);
  } else if (!editing_here) {
    draw_text(r, line, obj, facts, object_style);
  }
  draw_border(r, to_int(property(facts, name, P::kBorder, row), 0));
  p_.restore();
}

void band_painter::draw_checkbox(const QRect& r, object_facts& facts, const std::string& name,
                                 std::int32_t row) {
  QStyleOptionButton opt;
  const int s = std::min({r.height(), r.width(), 16});
  opt.rect = QRect(r.x() + (r.width() - s) / 2, r.y() + (r.height() - s) / 2, s, s);
  const auto value = view_.GetItemString(row, facts.column);
  const bool on = value && *value == property(facts, name, paint_cache::kCheckboxOn, row);
  opt.state = QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off);
  // The style draws a box of one size and state alike wherever it stands: drawn once, then
  // copied (drawing each box through the style was a fifth of a grid's paint).
  const qreal ratio = p_.device()->devicePixelRatioF();
  const QString key = QStringLiteral("cashbook-checkbox-%1-%2-%3-%4-%5")
                          .arg(s)
                          .arg(on ? 1 : 0)
                          .arg(ratio)
                          .arg(view_.palette().cacheKey())
                          .arg(view_.style()->name());
  QPixmap box;
  if (!QPixmapCache::find(key, &box)) {
    box = QPixmap(QSize(s, s) * ratio);
    box.setDevicePixelRatio(ratio);
    box.fill(Qt::transparent);
    QPainter painter(&box);
    QStyleOptionButton at_origin = opt;
    at_origin.rect = QRect(0, 0, s, s);
    view_.style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &at_origin, &painter, &view_);
    painter.end();
    QPixmapCache::insert(key, box);
  }
  p_.drawPixmap(opt.rect.topLeft(), box);
}

void band_painter::draw_radiobuttons(const QRect& r, const std::string& column, std::int32_t row) {
  const auto table = view_.code_table(column);
  const auto value = view_.GetItemString(row, column);
  const int count = std::max<int>(1, static_cast<int>(table.size()));
  const int each = r.width() / count;
  for (int i = 0; i < static_cast<int>(table.size()); ++i) {
    const QRect cell(r.x() + i * each, r.y(), each, r.height());
    QStyleOptionButton opt;
    const int s = std::min(cell.height(), 14);
    opt.rect = QRect(cell.x(), cell.y() + (cell.height() - s) / 2, s, s);
    const bool on = value && *value == table[static_cast<std::size_t>(i)].second;
    opt.state = QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off);
    view_.style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &opt, &p_, &view_);
    p_.drawText(cell.adjusted(s + 3, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                qs(table[static_cast<std::size_t>(i)].first));
  }
}

void band_painter::draw_text(const QRect& r, const report_view::band_line& line,
                             const report_object& obj, object_facts& facts,
                             const std::string& style) {
  int align = Qt::AlignVCenter;
  switch (to_int(property(facts, obj.name, paint_cache::kAlignmentProp, line.row), 0)) {
    case 1:
      align |= Qt::AlignRight;
      break;
    case 2:
      align |= Qt::AlignHCenter;
      break;
    default:
      align |= Qt::AlignLeft;
      break;
  }
  const QString text = qs(view_.shown_text(line, obj.name, style));
  const QRect padded = r.adjusted(2, 0, -2, 0);
  if (!shows_a_quantity(line, obj, facts, style)) {
    draw_line(facts, padded, align, text);
    return;
  }
  // A number or a date cut at an edge reads as another value: it goes whole into the cell,
  // its padding given up if need be, or the cell is filled with '#', as spreadsheets do.
  const qreal width = advance(facts, text);
  if (width <= padded.width()) {
    draw_line(facts, padded, align, text);
  } else if (width <= r.width()) {
    draw_line(facts, r, align, text);
  } else {
    const qreal hash = std::max<qreal>(1, advance(facts, QString(QLatin1Char('#'))));
    const int count = std::max(1, static_cast<int>(r.width() / hash));
    draw_line(facts, r, align, QString(count, QLatin1Char('#')));
  }
}

void band_painter::draw_line(object_facts& facts, const QRect& r, int align, const QString& text) {
  // What the shaped text can stand for: one line in the object's own font, left to right,
  // with no decoration, which drawText would lay out alike on every paint.
  const QFont& font = p_.font();
  const bool one_line = std::none_of(text.begin(), text.end(), [](QChar c) {
    return c == u'\r' || c == u'\n' || c == u'\t' || c == u'\x9c' || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
  });
  if (!facts.font || !one_line || font.underline() || font.strikeOut() || font.overline() ||
      p_.layoutDirection() != Qt::LeftToRight) {
    p_.drawText(r, align, text);
    return;
  }
  if (text.isEmpty() || p_.pen().style() == Qt::NoPen) return;
  const int dpi = p_.device()->logicalDpiY();
  if (facts.layout_dpi != dpi || facts.layouts.size() >= kMostLayouts) {
    facts.layouts.clear();
    facts.layout_dpi = dpi;
  }
  auto it = facts.layouts.find(text);
  if (it == facts.layouts.end()) {
    // Laid out as drawText lays out a line: aligned left (the offsets below align it), no
    // width to wrap at.
    auto layout = std::make_shared<QTextLayout>(text, font);
    QTextOption option = layout->textOption();
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid()) line.setLineWidth(0x01000000);
    layout->endLayout();
    it = facts.layouts.insert(text, layout);
  }
  const QTextLayout& layout = **it;
  if (layout.lineCount() != 1) {
    p_.drawText(r, align, text);
    return;
  }
  // Placed and clipped as drawText places a line in a rectangle.
  const QTextLine line = layout.lineAt(0);
  const QRectF box(r);
  const qreal height = line.ascent() + line.descent();
  const qreal width = line.naturalTextWidth();
  qreal yoff = 0;
  qreal xoff = 0;
  if (align & Qt::AlignBottom) {
    yoff = box.height() - height;
  } else if (align & Qt::AlignVCenter) {
    yoff = (box.height() - height) / 2;
  }
  if (align & Qt::AlignRight) {
    xoff = box.width() - width;
  } else if (align & Qt::AlignHCenter) {
    xoff = (box.width() - width) / 2;
  }
  const bool clip = !box.contains(QRectF(box.x() + xoff, box.y() + yoff, width, height));
  if (clip) {
    p_.save();
    p_.setClipRect(box, Qt::IntersectClip);
  }
  const qreal advance = line.horizontalAdvance();
  xoff = 0;
  if (align & Qt::AlignRight) {
    xoff = box.width() - advance;
  } else if (align & Qt::AlignHCenter) {
    xoff = (box.width() - advance) / 2;
  }
  line.draw(&p_, QPointF(box.x() + xoff, box.y() + yoff));
  if (clip) p_.restore();
}

qreal band_painter::advance(object_facts& facts, const QString& text) {
  const QFontMetricsF metrics(p_.font(), p_.device());
  // Kept only for the object's own font and the device it was measured for.
  if (!facts.font) return metrics.horizontalAdvance(text);
  const int dpi = p_.device()->logicalDpiY();
  if (facts.dpi != dpi || facts.widths.size() >= kMostWidths) {
    facts.widths.clear();
    facts.dpi = dpi;
  }
  const auto it = facts.widths.constFind(text);
  if (it != facts.widths.constEnd()) return *it;
  const qreal width = metrics.horizontalAdvance(text);
  facts.widths.insert(text, width);
  return width;
}

bool band_painter::shows_a_quantity(const report_view::band_line& line, const report_object& obj,
                                    object_facts& facts, const std::string& style) {
  if (obj.kind() != "column" && obj.kind() != "compute") return false;
  // A column's drop-down, check box or code table shows a label, which may be cut as any text.
  if (obj.kind() == "column" &&
      ((!style.empty() && style != "edit") ||
       is_yes(property(facts, obj.name, paint_cache::kCodeTable, line.row)))) {
    return false;
  }
  const std::string& source = obj.kind() == "column" ? facts.column : obj.name;
  const report_value value = view_.GetItem(line.row, source);
  using kind = report_value::kind;
  return value.is_number() || value.type() == kind::date || value.type() == kind::datetime ||
         value.type() == kind::time;
}

void band_painter::draw_border(const QRect& r, int border) {
  const QPalette& palette = view_.palette();
  switch (border) {
    case kShadowBox:
      p_.setPen(palette.color(QPalette::Shadow));
      p_.drawRect(r.adjusted(0, 0, -2, -2));
      p_.drawLine(r.left() + 2, r.bottom(), r.right(), r.bottom());
      p_.drawLine(r.right(), r.top() + 2, r.right(), r.bottom());
      break;
    case kBox:
    case kResize:
      p_.setPen(palette.color(QPalette::WindowText));
      p_.drawRect(r.adjusted(0, 0, -1, -1));
      break;
    case kUnderline:
      p_.setPen(palette.color(QPalette::WindowText));
      p_.drawLine(r.bottomLeft(), r.bottomRight());
      break;
    case kLowered:
    case kRaised: {
      const bool raised = border == kRaised;
      const QColor light = palette.color(QPalette::Light);
      const QColor dark = palette.color(QPalette::Dark);
      p_.setPen(raised ? light : dark);
      p_.drawLine(r.topLeft(), r.topRight());
      p_.drawLine(r.topLeft(), r.bottomLeft());
      p_.setPen(raised ? dark : light);
      p_.drawLine(r.bottomLeft(), r.bottomRight());
      p_.drawLine(r.topRight(), r.bottomRight());
      break;
    }
    default:
      break;
  }
}

}  // namespace rt

// The band painter; see band_painter.h.
#include "runtime/ui/band_painter.h"

#include <QFontMetricsF>
#include <QStyleOptionButton>
#include <algorithm>

#include "runtime/report/report_paths.h"
#include "runtime/ui/font_mapper.h"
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

}  // namespace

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
      for (int i : b.objects)
        draw_object(line, view_.definition().objects()[static_cast<std::size_t>(i)]);
    }
  }
}

void band_painter::draw_object(const report_view::band_line& line, const report_object& obj) {
  const std::string& name = obj.name;
  const std::int32_t row = line.row;
  if (obj.kind() == "graph") return;
  const std::string visible = view_.property(name, paths::kVisible, row);
  if (visible == "0" || iequals(visible, "no")) return;
  const QRect r = view_.object_rect(line, name);
  if (r.isEmpty()) return;

  p_.save();
  p_.setClipRect(r.adjusted(-2, -2, 2, 2));
  if (to_int(view_.property(name, "background.mode", row), 0) != 1) {
    if (auto bg = report_colors::color(view_.property(name, paths::kBackgroundColor, row))) {
      p_.fillRect(r, *bg);
    }
  }
  const int points = to_int(view_.property(name, paths::kFontHeight, row), -10);
  QFont font =
      font_mapper::font(view_.property(name, paths::kFontFace, row), points < 0 ? -points : points,
                        to_int(view_.property(name, paths::kFontWeight, row), 400),
                        is_yes(view_.property(name, paths::kFontItalic, row)),
                        is_yes(view_.property(name, paths::kFontUnderline, row)));
  if (points > 0) font.setPixelSize(points);
  p_.setFont(font);
  const QColor fg = report_colors::color(view_.property(name, paths::kColor, row))
                        .value_or(view_.palette().color(QPalette::WindowText));
  p_.setPen(fg);

  // Looked up once: every cell of every line in sight is drawn on each paint.
  const std::string object_style = report_cells::edit_style(view_, name);
  const std::string es = obj.kind() == "column" ? object_style : std::string();
  const std::string column = report_cells::column_of(view_, name);
  const bool editing_here = view_.editor_ && row == view_.edit_row_ &&
                            column == view_.edit_column_ && line.band == "detail";
  if (es == "checkbox") {
    draw_checkbox(r, name, column, row);
  } else if (es == "radiobuttons") {
    draw_radiobuttons(r, column, row);
  } else if (!editing_here) {
    draw_text(r, line, name, object_style);
  }
  draw_border(r, to_int(view_.property(name, "border", row), 0));
  p_.restore();
}

void band_painter::draw_checkbox(const QRect& r, const std::string& name, const std::string& column,
                                 std::int32_t row) {
  QStyleOptionButton opt;
  const int s = std::min({r.height(), r.width(), 16});
  opt.rect = QRect(r.x() + (r.width() - s) / 2, r.y() + (r.height() - s) / 2, s, s);
  const auto value = view_.GetItemString(row, column);
  const bool on = value && *value == view_.property(name, "checkbox.on", row);
  opt.state = QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off);
  view_.style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &p_, &view_);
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
                             const std::string& name, const std::string& style) {
  int align = Qt::AlignVCenter;
  switch (to_int(view_.property(name, paths::kAlignment, line.row), 0)) {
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
  const QString text = qs(view_.shown_text(line, name, style));
  const QRect padded = r.adjusted(2, 0, -2, 0);
  if (!shows_a_quantity(line, name, style)) {
    p_.drawText(padded, align, text);
    return;
  }
  // A number or a date cut at an edge reads as another value: it goes whole into the cell,
  // its padding given up if need be, or the cell is filled with '#', as spreadsheets do.
  const QFontMetricsF metrics(p_.font(), p_.device());
  const qreal width = metrics.horizontalAdvance(text);
  if (width <= padded.width()) {
    p_.drawText(padded, align, text);
  } else if (width <= r.width()) {
    p_.drawText(r, align, text);
  } else {
    const qreal hash = std::max<qreal>(1, metrics.horizontalAdvance(QLatin1Char('#')));
    const int count = std::max(1, static_cast<int>(r.width() / hash));
    p_.drawText(r, align, QString(count, QLatin1Char('#')));
  }
}

bool band_painter::shows_a_quantity(const report_view::band_line& line, const std::string& name,
                                    const std::string& style) {
  const report_object* obj = view_.definition().find_object(name);
  if (!obj || (obj->kind() != "column" && obj->kind() != "compute")) return false;
  // A column's drop-down, check box or code table shows a label, which may be cut as any text.
  if (obj->kind() == "column" && ((!style.empty() && style != "edit") ||
                                  is_yes(view_.property(name, "edit.codetable", line.row)))) {
    return false;
  }
  const std::string source = obj->kind() == "column" ? report_cells::column_of(view_, name) : name;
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

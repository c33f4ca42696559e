// The report view; see report_view.h. Layout works row by row from the first row in
// sight: group headers where a group starts, the detail band, group trailers where a
// group ends, the summary after the last row. Group starts come from the engine's
// group index (FindGroupChange), so nothing here walks all rows.
#include "runtime/ui/report_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyleOptionButton>
#include <QTimer>
#include <algorithm>
#include <charconv>

#include "runtime/report/property_map.h"
#include "runtime/report/report_paths.h"
#include "runtime/ui/font_mapper.h"
#include "runtime/ui/layout_units.h"
#include "runtime/ui/report_colors.h"
#include "runtime/ui/report_graph.h"
#include "runtime/ui/window.h"

namespace rt {
namespace {

namespace paths = report_paths;

int to_int(std::string_view s, int fallback) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '"')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '"')) s.remove_suffix(1);
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && end == s.data() + s.size() ? v : fallback;
}

bool is_yes(std::string_view s) {
  return iequals(s, "yes") || iequals(s, "true") || s == "1" || iequals(s, "\"yes\"");
}

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Display format letters to Qt's: mm (month) -> MM.
QString qt_date_format(const std::string& format) {
  QString f = qs(format);
  if (f.isEmpty() || f.startsWith('[')) return "yyyy-MM-dd";
  f.replace("mm", "MM");
  return f;
}

// The date editor's value that stands for no date: the earliest it can hold, so that every
// real date shows as itself.
const QDate kNullDate(100, 1, 1);

}  // namespace

report_view::report_view(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  verticalScrollBar()->setSingleStep(1);
  on_changed = [this] { refresh(); };
}

report_view::~report_view() { on_changed = nullptr; }

int report_view::set_dataobject(std::string_view name) {
  end_edit(false);
  const int rc = set_definition(name);
  rebuild_bands();
  refresh();
  return rc;
}

int report_view::SetFocus() {
  setFocus(Qt::OtherFocusReason);
  // The focus goes into the edit of the current row and column (the first column the
  // keyboard reaches when the current one takes none), as a click there would.
  if (RowCount() > 0 && !(editor_ && edit_row_ == GetRow() && edit_column_ == GetColumnName())) {
    const auto columns = keyboard_columns();
    const std::string column = GetColumnName();
    const std::int32_t row = std::clamp<std::int32_t>(GetRow(), 1, RowCount());
    if (std::find(columns.begin(), columns.end(), column) != columns.end()) {
      begin_edit(row, column);
    } else if (!editor_ && !columns.empty()) {
      begin_edit(row, columns.front());
    }
  }
  return report_control::SetFocus();
}

int report_view::ScrollToRow(std::int32_t row) {
  const int rc = report_control::ScrollToRow(row);
  if (rc != 1 || graph_) return rc;
  const std::int32_t wanted = scroll_row();
  const int bottom = viewport()->height() - band_px("footer");
  auto shown_from = [&](std::int32_t first) {
    const auto lines = lines_from(first);
    return std::any_of(lines.begin(), lines.end(), [&](const band_line& l) {
      return l.band == "detail" && l.row == wanted && l.top + l.height <= bottom;
    });
  };
  if (shown_from(first_visible_row())) return rc;
  if (wanted < first_visible_row()) {
    scroll_to(wanted);
    return rc;
  }
  // The row goes to the bottom: start a page of rows above it and move down while group
  // bands, which the page of rows does not count, push it out of sight.
  std::int32_t first = std::max(1, wanted - verticalScrollBar()->pageStep() + 1);
  while (first < wanted && !shown_from(first)) ++first;
  scroll_to(first);
  return rc;
}

void report_view::set_dataobject_loaded() {
  end_edit(false);
  rebuild_bands();
  refresh();
}

void report_view::set_border(bool border) {
  setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
}

void report_view::rebuild_bands() {
  bands_.clear();
  group_levels_.clear();
  if (!valid()) return;
  const report_definition& def = definition();
  for (const std::string& band : def.band_names()) bands_.push_back({band, {}});
  for (std::size_t i = 0; i < def.objects().size(); ++i) {
    const std::string band = property(def.objects()[i].name, paths::kBand);
    for (auto& b : bands_) {
      if (iequals(b.band, band)) b.objects.push_back(static_cast<int>(i));
    }
  }
  for (const auto& g : def.groups()) group_levels_.push_back(g.level);
  std::sort(group_levels_.begin(), group_levels_.end());

  const bool is_graph = def.processing() == 3;
  if (is_graph && !graph_) {
    graph_ = new report_graph(viewport());
    graph_->setGeometry(viewport()->rect());
    graph_->show();
  } else if (!is_graph && graph_) {
    delete graph_;
    graph_ = nullptr;
  }
}

int report_view::band_px(std::string_view band) const {
  if (!valid()) return 0;
  const auto h = definition().band_height(band);
  return h && *h > 0 ? layout_units::y_px(*h) : 0;
}

int report_view::report_width_px() {
  int right = 0;
  if (!valid()) return 0;
  for (const auto& obj : definition().objects()) {
    const int x = to_int(property(obj.name, paths::kX), 0);
    const int w = to_int(property(obj.name, paths::kWidth), 0);
    right = std::max(right, x + w);
  }
  return layout_units::x_px(right) + 2;
}

std::int32_t report_view::first_visible_row() const {
  if (RowCount() == 0) return 0;
  return std::clamp<std::int32_t>(verticalScrollBar()->value() + 1, 1, RowCount());
}

void report_view::scroll_to(std::int32_t row) {
  verticalScrollBar()->setValue(std::max<std::int32_t>(0, row - 1));
}

std::vector<report_view::band_line> report_view::visible_lines() {
  return lines_from(first_visible_row());
}

std::vector<report_view::band_line> report_view::lines_from(std::int32_t first) {
  std::vector<band_line> lines;
  if (!valid() || graph_) return lines;
  const std::int32_t n = RowCount();
  const int header = band_px("header");
  const int footer = band_px("footer");
  if (header > 0) lines.push_back({"header", first, 0, header});
  int y = header;
  const int bottom = viewport()->height() - footer;
  const int detail = band_px("detail");
  auto starts = [&](std::int32_t r, int level) { return r == 1 || FindGroupChange(r, level) == r; };
  auto ends = [&](std::int32_t r, int level) {
    return r == n || FindGroupChange(r + 1, level) == r + 1;
  };
  // Rows without height would never fill the view: stop after a screenful of rows.
  const std::int32_t limit = first + std::max(1, viewport()->height());
  for (std::int32_t r = first; n > 0 && r <= n && r < limit && y < bottom; ++r) {
    for (int level : group_levels_) {
      if (!starts(r, level)) continue;
      const std::string band = "header." + std::to_string(level);
      const int h = band_px(band);
      if (h > 0) lines.push_back({band, r, y, h});
      y += h;
    }
    if (detail > 0) lines.push_back({"detail", r, y, detail});
    y += detail;
    for (auto it = group_levels_.rbegin(); it != group_levels_.rend(); ++it) {
      if (!ends(r, *it)) continue;
      const std::string band = "trailer." + std::to_string(*it);
      const int h = band_px(band);
      if (h > 0) lines.push_back({band, r, y, h});
      y += h;
    }
    if (r == n) {
      const int h = band_px("summary");
      if (h > 0) lines.push_back({"summary", r, y, h});
    }
  }
  if (footer > 0) lines.push_back({"footer", n, viewport()->height() - footer, footer});
  return lines;
}

QRect report_view::object_rect(const band_line& line, std::string_view object) {
  const std::string name(object);
  const int x = layout_units::x_px(to_int(property(name, paths::kX, line.row), 0));
  const int y = layout_units::y_px(to_int(property(name, paths::kY, line.row), 0));
  const int w = layout_units::x_px(to_int(property(name, paths::kWidth, line.row), 0));
  const int h = layout_units::y_px(to_int(property(name, paths::kHeight, line.row), 0));
  return QRect(x - horizontalScrollBar()->value(), line.top + y, w, h);
}

QRect report_view::cell_rect(std::int32_t row, std::string_view object) {
  for (const auto& line : visible_lines()) {
    if (line.band == "detail" && line.row == row) return object_rect(line, object);
  }
  return {};
}

std::string report_view::shown_text(const band_line& line, std::string_view object) {
  return shown_text(line, object, edit_style(object));
}

std::string report_view::shown_text(const band_line& line, std::string_view object,
                                    const std::string& style) {
  // A password shows a fixed mask, never the text nor its length.
  if (style == "password") {
    const report_object* obj = definition().find_object(object);
    if (!obj || !GetItemString(line.row, column_of(object))) return {};
    const std::string format = property(std::string(object), paths::kFormat, line.row);
    const bool mask = !format.empty() && format.find_first_not_of('*') == std::string::npos;
    return mask ? format : "*********";
  }
  return display_text(line.row, object);
}

std::string report_view::column_of(std::string_view object) const {
  const report_object* obj = definition().find_object(object);
  if (!obj || obj->kind() != "column") return {};
  if (const std::string* c = obj->props().find("column")) return *c;
  return obj->name;
}

std::string report_view::detail_object(const std::string& column) {
  for (const auto& obj : definition().objects()) {
    if (obj.kind() == "column" && column_of(obj.name) == column &&
        iequals(property(obj.name, paths::kBand), "detail")) {
      return obj.name;
    }
  }
  return {};
}

std::string report_view::edit_style(std::string_view object) {
  return ascii_lower(property(std::string(object), "edit.style"));
}

void report_view::draw_object(QPainter& p, const band_line& line, const report_object& obj) {
  const std::string& name = obj.name;
  const std::int32_t row = line.row;
  if (obj.kind() == "graph") return;
  const std::string visible = property(name, paths::kVisible, row);
  if (visible == "0" || iequals(visible, "no")) return;
  const QRect r = object_rect(line, name);
  if (r.isEmpty()) return;

  p.save();
  p.setClipRect(r.adjusted(-2, -2, 2, 2));
  if (to_int(property(name, "background.mode", row), 0) != 1) {
    if (auto bg = report_colors::color(property(name, paths::kBackgroundColor, row))) {
      p.fillRect(r, *bg);
    }
  }
  const int points = to_int(property(name, paths::kFontHeight, row), -10);
  QFont font =
      font_mapper::font(property(name, paths::kFontFace, row), points < 0 ? -points : points,
                        to_int(property(name, paths::kFontWeight, row), 400),
                        is_yes(property(name, paths::kFontItalic, row)),
                        is_yes(property(name, paths::kFontUnderline, row)));
  if (points > 0) font.setPixelSize(points);
  p.setFont(font);
  const QColor fg = report_colors::color(property(name, paths::kColor, row))
                        .value_or(palette().color(QPalette::WindowText));
  p.setPen(fg);

  // Looked up once: every cell of every line in sight is drawn on each paint.
  const std::string object_style = edit_style(name);
  const std::string es = obj.kind() == "column" ? object_style : std::string();
  const std::string column = column_of(name);
  const bool editing_here =
      editor_ && row == edit_row_ && column == edit_column_ && line.band == "detail";
  if (es == "checkbox") {
    QStyleOptionButton opt;
    const int s = std::min({r.height(), r.width(), 16});
    opt.rect = QRect(r.x() + (r.width() - s) / 2, r.y() + (r.height() - s) / 2, s, s);
    const auto value = GetItemString(row, column);
    const bool on = value && *value == property(name, "checkbox.on", row);
    opt.state = QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &p, this);
  } else if (es == "radiobuttons") {
    const auto table = code_table(column);
    const auto value = GetItemString(row, column);
    const int count = std::max<int>(1, static_cast<int>(table.size()));
    const int each = r.width() / count;
    for (int i = 0; i < static_cast<int>(table.size()); ++i) {
      const QRect cell(r.x() + i * each, r.y(), each, r.height());
      QStyleOptionButton opt;
      const int s = std::min(cell.height(), 14);
      opt.rect = QRect(cell.x(), cell.y() + (cell.height() - s) / 2, s, s);
      const bool on = value && *value == table[static_cast<std::size_t>(i)].second;
      opt.state = QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off);
      style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &opt, &p, this);
      p.drawText(cell.adjusted(s + 3, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                 qs(table[static_cast<std::size_t>(i)].first));
    }
  } else if (!editing_here) {
    int align = Qt::AlignVCenter;
    switch (to_int(property(name, paths::kAlignment, row), 0)) {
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
    p.drawText(r.adjusted(2, 0, -2, 0), align, qs(shown_text(line, name, object_style)));
  }

  const int border = to_int(property(name, "border", row), 0);
  switch (border) {
    case 1:  // shadow box
      p.setPen(palette().color(QPalette::Shadow));
      p.drawRect(r.adjusted(0, 0, -2, -2));
      p.drawLine(r.left() + 2, r.bottom(), r.right(), r.bottom());
      p.drawLine(r.right(), r.top() + 2, r.right(), r.bottom());
      break;
    case 2:  // box
    case 3:  // resize
      p.setPen(palette().color(QPalette::WindowText));
      p.drawRect(r.adjusted(0, 0, -1, -1));
      break;
    case 4:  // underline
      p.setPen(palette().color(QPalette::WindowText));
      p.drawLine(r.bottomLeft(), r.bottomRight());
      break;
    case 5:    // lowered
    case 6: {  // raised
      const bool raised = border == 6;
      const QColor light = palette().color(QPalette::Light);
      const QColor dark = palette().color(QPalette::Dark);
      p.setPen(raised ? light : dark);
      p.drawLine(r.topLeft(), r.topRight());
      p.drawLine(r.topLeft(), r.bottomLeft());
      p.setPen(raised ? dark : light);
      p.drawLine(r.bottomLeft(), r.bottomRight());
      p.drawLine(r.topRight(), r.bottomRight());
      break;
    }
    default:
      break;
  }
  p.restore();
}

void report_view::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  const QColor background = valid() ? report_colors::color(definition().report_props().get("color"))
                                          .value_or(palette().color(QPalette::Base))
                                    : palette().color(QPalette::Base);
  p.fillRect(viewport()->rect(), background);
  if (!valid() || graph_) return;
  for (const auto& line : visible_lines()) {
    if (line.band == "detail" && IsSelected(line.row)) {
      p.fillRect(QRect(0, line.top, viewport()->width(), line.height),
                 palette().color(QPalette::Highlight).lighter(160));
    }
    for (const auto& b : bands_) {
      if (b.band != line.band) continue;
      for (int i : b.objects)
        draw_object(p, line, definition().objects()[static_cast<std::size_t>(i)]);
    }
  }
}

void report_view::click_at(QPoint pos) {
  std::string hit;
  std::int32_t row = 0;
  for (const auto& line : visible_lines()) {
    if (pos.y() < line.top || pos.y() >= line.top + line.height) continue;
    row = line.band == "detail" ? line.row : 0;
    for (const auto& b : bands_) {
      if (b.band != line.band) continue;
      for (int i : b.objects) {
        const auto& obj = definition().objects()[static_cast<std::size_t>(i)];
        if (object_rect(line, obj.name).contains(pos)) hit = obj.name;
      }
    }
  }
  if (editor_ && !end_edit(true)) return;
  click(layout_units::x_units(pos.x() + horizontalScrollBar()->value()),
        layout_units::y_units(pos.y()), row, hit);
  if (row <= 0 || hit.empty()) return;
  const std::string column = column_of(hit);
  if (column.empty() || !editable(column)) return;
  const std::string style = edit_style(hit);
  if (style == "checkbox" || style == "radiobuttons") {
    toggle_cell(row, hit, pos.x());
    return;
  }
  if (!begin_edit(row, column)) return;
  // The click that starts a text edit has selected its text already.
  select_on_click_ = false;
  // One click on a drop-down opens its list, as on a combo box.
  open_list();
}

void report_view::toggle_cell(std::int32_t row, const std::string& object, int x) {
  const std::string column = column_of(object);
  SetRow(row);
  SetColumn(column);
  std::string value;
  const auto now = GetItemString(row, column);
  if (edit_style(object) == "checkbox") {
    const std::string on = property(object, "checkbox.on", row);
    value = now && *now == on ? property(object, "checkbox.off", row) : on;
  } else {
    const auto table = code_table(column);
    if (table.empty()) return;
    std::size_t index = 0;
    if (x >= 0) {
      // The button under the click.
      const QRect r = cell_rect(row, object);
      const int each = std::max(1, r.width() / static_cast<int>(table.size()));
      index = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(0, (x - r.x()) / each)), 0,
                                      table.size() - 1);
    } else {
      // From the keyboard: the button after the one that is on.
      const auto on = std::find_if(table.begin(), table.end(),
                                   [&](const auto& entry) { return now && entry.second == *now; });
      index =
          on == table.end() ? 0 : static_cast<std::size_t>(on - table.begin() + 1) % table.size();
    }
    value = table[index].second;
  }
  SetText(value);
  AcceptText();
  viewport()->update();
}

void report_view::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  if (event->button() == Qt::LeftButton) click_at(event->position().toPoint());
}

std::vector<std::string> report_view::tab_columns() {
  std::vector<std::pair<int, std::string>> order;
  if (!valid()) return {};
  for (const auto& obj : definition().objects()) {
    if (obj.kind() != "column") continue;
    const std::string column = column_of(obj.name);
    const int tab = to_int(property(obj.name, "tabsequence"), 0);
    if (tab > 0 && editable(column)) order.emplace_back(tab, column);
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> out;
  for (auto& o : order) out.push_back(std::move(o.second));
  return out;
}

std::vector<std::string> report_view::keyboard_columns() {
  // A field placed wholly outside its band is never seen: the keyboard passes it by.
  const int band = valid() ? definition().band_height("detail").value_or(0) : 0;
  if (band <= 0) return tab_columns();
  std::vector<std::string> out;
  for (auto& column : tab_columns()) {
    const std::string object = detail_object(column);
    const int y = to_int(property(object, paths::kY), 0);
    if (y < band && y + to_int(property(object, paths::kHeight), 0) > 0)
      out.push_back(std::move(column));
  }
  return out;
}

bool report_view::is_form() const { return valid() && definition().processing() == 0; }

bool report_view::begin_edit(std::int32_t row, std::string_view column) {
  if (editor_ && !end_edit(true)) return false;
  const std::string col(column);
  if (row <= 0 || row > RowCount() || !editable(col)) return false;
  const std::string object = detail_object(col);
  if (object.empty()) return false;
  started_ = true;
  SetRow(row);
  SetColumn(col);
  edit_row_ = row;
  edit_column_ = col;
  edit_object_ = object;
  // The row being edited is brought wholly into sight.
  ScrollToRow(row);

  const std::string style = edit_style(object);
  const auto value = GetItemString(row, col);
  const int col_index = column_number(col) - 1;
  const bool is_date =
      col_index >= 0 && definition().columns()[static_cast<std::size_t>(col_index)].type.kind ==
                            column_type::base::date;
  QWidget* w = nullptr;
  if (style == "dddw" || style == "ddlb" || style == "radiobuttons") {
    auto* combo = new QComboBox(viewport());
    if (style == "dddw") {
      if (report_control* child = child_report(col)) {
        const std::string display = property(object, "dddw.displaycolumn");
        const std::string data = property(object, "dddw.datacolumn");
        for (std::int32_t r = 1; r <= child->RowCount(); ++r) {
          combo->addItem(qs(child->GetItemString(r, display).value_or("")),
                         qs(child->GetItemString(r, data).value_or("")));
        }
      }
    } else {
      for (const auto& [shown, data] : code_table(col)) combo->addItem(qs(shown), qs(data));
    }
    combo->setCurrentIndex(value ? combo->findData(qs(*value)) : -1);
    connect(combo, &QComboBox::activated, this, [this] {
      push_text();
      commit_editor();
    });
    w = combo;
  } else if (style == "checkbox") {
    auto* box = new QCheckBox(viewport());
    box->setChecked(value && *value == property(object, "checkbox.on", row));
    connect(box, &QCheckBox::toggled, this, [this] {
      push_text();
      commit_editor();
    });
    w = box;
  } else if (is_date) {
    auto* date = new QDateEdit(viewport());
    date->setMinimumDate(kNullDate);
    date->setSpecialValueText(" ");
    date->setDisplayFormat(qt_date_format(property(object, paths::kFormat, row)));
    const QDate d = value ? QDate::fromString(qs(*value), "yyyy-MM-dd") : QDate();
    date->setDate(d.isValid() ? d : kNullDate);
    connect(date, &QDateEdit::dateChanged, this, [this] { push_text(); });
    w = date;
  } else {
    auto* line = new QLineEdit(viewport());
    line->setFrame(false);
    if (style == "password") line->setEchoMode(QLineEdit::Password);
    line->setText(qs(value.value_or("")));
    line->selectAll();
    connect(line, &QLineEdit::textEdited, this, [this] { push_text(); });
    w = line;
  }
  w->setObjectName(qs(col));
  w->setFocusPolicy(Qt::StrongFocus);
  w->installEventFilter(this);
  editor_ = w;
  // An edit started by the keyboard or the window's first focus: the first click into it
  // keeps its text selected.
  select_on_click_ = true;
  place_editor();
  w->show();
  w->setFocus(Qt::OtherFocusReason);
  viewport()->update();
  return true;
}

bool report_view::open_list() {
  auto* combo = qobject_cast<QComboBox*>(editor_.data());
  if (!combo || !combo->isVisible()) return false;
  combo->setFocus(Qt::OtherFocusReason);
  combo->showPopup();
  return true;
}

void report_view::place_editor() {
  if (!editor_) return;
  // Another row became current or the edited row is gone: the edit ends, so that the
  // editor never stands over a cell that is not its own.
  if (!committing_ && !ending_ && (edit_row_ > RowCount() || GetRow() != edit_row_)) {
    leave_edited_row();
    return;
  }
  const QRect r = cell_rect(edit_row_, edit_object_);
  editor_->setVisible(!r.isEmpty());
  if (!r.isEmpty()) editor_->setGeometry(r);
}

void report_view::leave_edited_row() {
  const std::int32_t row = GetRow();
  const std::string column = GetColumnName();
  // The text being typed goes into its own row first, as when the person moves on to
  // another row; text that the row refuses goes with the editor.
  const bool stored = edit_row_ <= RowCount() && commit_editor();
  end_edit(stored);
  if (editor_) end_edit(false);
  if (row >= 1 && row <= RowCount()) {
    SetRow(row);
    if (!column.empty()) SetColumn(column);
  }
}

std::string report_view::editor_text() {
  if (auto* combo = qobject_cast<QComboBox*>(editor_.data())) {
    // No entry picked (also a value that the list does not hold): the cell keeps its value.
    if (combo->currentIndex() < 0) return GetItemString(edit_row_, edit_column_).value_or("");
    return combo->currentData().toString().toStdString();
  }
  if (auto* box = qobject_cast<QCheckBox*>(editor_.data())) {
    // A box left as the cell shows it keeps the cell's value, also one that is neither
    // the on nor the off value.
    const auto now = GetItemString(edit_row_, edit_column_);
    const std::string on = property(edit_object_, "checkbox.on", edit_row_);
    if (box->isChecked() == (now && *now == on)) return now.value_or("");
    return box->isChecked() ? on : property(edit_object_, "checkbox.off", edit_row_);
  }
  if (auto* date = qobject_cast<QDateEdit*>(editor_.data())) {
    return date->date() == kNullDate ? "" : date->date().toString("yyyy-MM-dd").toStdString();
  }
  if (auto* line = qobject_cast<QLineEdit*>(editor_.data())) return line->text().toStdString();
  return {};
}

void report_view::push_text() {
  if (!editor_) return;
  SetRow(edit_row_);
  SetColumn(edit_column_);
  SetText(editor_text());
}

bool report_view::commit_editor() {
  if (!editor_ || committing_) return true;
  const std::string text = editor_text();
  // Nothing typed since the row last took a value: no change, no itemchanged, and
  // nothing left pending for a later AcceptText.
  if (text == GetItemString(edit_row_, edit_column_).value_or("")) {
    drop_pending_text();
    return true;
  }
  const QPointer<report_view> self(this);
  committing_ = true;
  SetRow(edit_row_);
  SetColumn(edit_column_);
  SetText(text);
  const int rc = AcceptText();
  // The itemchanged handler may have closed the window of the report.
  if (!self) return rc == 1;
  committing_ = false;
  if (rc != 1) {
    if (editor_) editor_->setFocus(Qt::OtherFocusReason);
    return false;
  }
  // The handler may have moved to another row.
  place_editor();
  viewport()->update();
  return true;
}

bool report_view::end_edit(bool accept) {
  if (!editor_) return true;
  if (accept && !commit_editor()) return false;
  // An edit given up: the cell keeps its value, so the typed text must not reach it later.
  if (!accept) drop_pending_text();
  QWidget* w = editor_;
  editor_ = nullptr;
  if (w) {
    w->removeEventFilter(this);
    if (auto* combo = qobject_cast<QComboBox*>(w)) combo->hidePopup();
    // The focus stays with the report instead of wandering along the focus chain when
    // the focused editor hides.
    if (w == QApplication::focusWidget() || w->isAncestorOf(QApplication::focusWidget()) ||
        window()->focusWidget() == w) {
      ending_ = true;
      setFocus(Qt::OtherFocusReason);
      ending_ = false;
    }
    w->hide();
    w->deleteLater();
  }
  edit_column_.clear();
  viewport()->update();
  return true;
}

void report_view::drop_pending_text() {
  // Only the text typed into this editor's own cell is dropped.
  if (!valid() || edit_column_.empty() || GetRow() != edit_row_ ||
      GetColumnName() != edit_column_) {
    return;
  }
  discard_text();
}

bool report_view::tab_to(bool forward) {
  const auto columns = keyboard_columns();
  if (columns.empty() || RowCount() == 0) return false;
  std::int32_t row = editor_ ? edit_row_ : std::clamp<std::int32_t>(GetRow(), 1, RowCount());
  const std::string from = editor_ ? edit_column_ : GetColumnName();
  const auto it = std::find(columns.begin(), columns.end(), from);
  if (editor_ && !end_edit(true)) return false;
  std::ptrdiff_t index = it == columns.end()
                             ? (forward ? -1 : static_cast<std::ptrdiff_t>(columns.size()))
                             : it - columns.begin();
  index += forward ? 1 : -1;
  if (index >= static_cast<std::ptrdiff_t>(columns.size())) {
    if (is_form() || row >= RowCount()) {
      leave_report(true);
      return false;
    }
    ++row;
    index = 0;
  } else if (index < 0) {
    if (is_form() || row <= 1) {
      leave_report(false);
      return false;
    }
    --row;
    index = static_cast<std::ptrdiff_t>(columns.size()) - 1;
  }
  return begin_edit(row, columns[static_cast<std::size_t>(index)]);
}

void report_view::leave_report(bool forward) {
  if (editor_ && !end_edit(true)) return;
  if (!hasFocus()) {
    ending_ = true;
    setFocus(Qt::OtherFocusReason);
    ending_ = false;
  }
  // The window's focus chain from the report itself.
  QAbstractScrollArea::focusNextPrevChild(forward);
}

bool report_view::start_edit_here(bool first) {
  const auto columns = keyboard_columns();
  if (columns.empty() || RowCount() == 0) return false;
  const std::int32_t row = std::clamp<std::int32_t>(GetRow(), 1, RowCount());
  return begin_edit(row, first ? columns.front() : columns.back());
}

bool report_view::focusNextPrevChild(bool next) {
  // A focused editor hiding hands the focus on; the report keeps it then.
  if (ending_) return true;
  if ((editor_ || hasFocus()) && RowCount() > 0 && !keyboard_columns().empty()) {
    tab_to(next);
    return true;
  }
  return QAbstractScrollArea::focusNextPrevChild(next);
}

bool report_view::filter_editor_key(QKeyEvent* key) {
  // A date without a value shows blank and takes no typing: the first digit or arrow
  // starts from today's date with its first part selected, so the typed date replaces it.
  auto* date = qobject_cast<QDateEdit*>(editor_.data());
  const bool arrow = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
  if (date && date->date() == kNullDate &&
      (arrow || (!key->text().isEmpty() && key->text()[0].isDigit()))) {
    date->setDate(QDate::currentDate());
    date->setCurrentSectionIndex(0);
    date->setSelectedSection(date->sectionAt(0));
    if (arrow) return true;
  }
  const auto mods = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      // In a form Enter moves on to the next field; in its last field, and in a grid, it
      // hands the text in, which raises itemchanged when it changed.
      const auto columns = keyboard_columns();
      if (is_form() && !columns.empty() && columns.back() != edit_column_) {
        tab_to(true);
        return true;
      }
      commit_editor();
      if (auto* line = qobject_cast<QLineEdit*>(editor_.data())) line->selectAll();
      select_on_click_ = true;
      return true;
    }
    case Qt::Key_Tab:
      if (mods) return false;
      tab_to(true);
      return true;
    case Qt::Key_Backtab:
      if (mods & ~Qt::ShiftModifier) return false;
      tab_to(false);
      return true;
    case Qt::Key_Escape:
      end_edit(false);
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
      // A text field of a grid: the same column of the row above or below.
      if (!qobject_cast<QLineEdit*>(editor_.data()) || is_form() || mods) return false;
      const std::int32_t next = edit_row_ + (key->key() == Qt::Key_Down ? 1 : -1);
      if (next >= 1 && next <= RowCount()) begin_edit(next, std::string(edit_column_));
      return true;
    }
    default:
      return false;
  }
}

bool report_view::filter_editor_mouse(QMouseEvent* mouse) {
  if (mouse->button() != Qt::LeftButton) return false;
  // A click into a text field that comes back to it selects its text, so that typing
  // replaces it; a click while typing places the caret.
  if (auto* line = qobject_cast<QLineEdit*>(editor_.data())) {
    if (line->hasFocus() && !select_on_click_) return false;
    select_on_click_ = false;
    line->setFocus(Qt::MouseFocusReason);
    line->selectAll();
    return true;
  }
  // Anywhere in a check box's cell toggles it, not only on its indicator.
  if (auto* box = qobject_cast<QCheckBox*>(editor_.data())) {
    box->setFocus(Qt::MouseFocusReason);
    box->toggle();
    return true;
  }
  return false;
}

bool report_view::eventFilter(QObject* watched, QEvent* event) {
  if (!editor_ || watched != editor_.data())
    return QAbstractScrollArea::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress:
      if (filter_editor_key(static_cast<QKeyEvent*>(event))) return true;
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (filter_editor_mouse(static_cast<QMouseEvent*>(event))) return true;
      break;
    case QEvent::FocusOut: {
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      // A message box or another window: the edit stays, and a click on return selects.
      if (reason == Qt::ActiveWindowFocusReason) select_on_click_ = true;
      // A drop-down list opening, a message box or another window is no end of the edit.
      if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !committing_ &&
          !ending_) {
        QPointer<report_view> self(this);
        QTimer::singleShot(0, this, [self] {
          if (!self || !self->editor_) return;
          QWidget* focus = QApplication::focusWidget();
          if (focus == self->editor_ || self->editor_->isAncestorOf(focus)) return;
          // A popup of the editor (its list) holds the focus for it.
          if (QApplication::activePopupWidget()) return;
          self->end_edit(true);
        });
      }
      break;
    }
    default:
      break;
  }
  return QAbstractScrollArea::eventFilter(watched, event);
}

void report_view::keyPressEvent(QKeyEvent* event) {
  const std::int32_t row = GetRow();
  const bool alt = event->modifiers() & Qt::AltModifier;
  switch (event->key()) {
    case Qt::Key_Down:
      if (alt) break;
      if (row < RowCount()) {
        SetRow(row + 1);
        ScrollToRow(row + 1);
      }
      return;
    case Qt::Key_Up:
      if (row > 1) {
        SetRow(row - 1);
        ScrollToRow(row - 1);
      }
      return;
    case Qt::Key_PageDown:
      verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
      return;
    case Qt::Key_PageUp:
      verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
      return;
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
      tab_to(true);
      return;
    default:
      break;
  }
  // F4, Alt+Down and Space on the current cell: a drop-down opens its list, a check box
  // or radio buttons take the next value.
  const std::string column = GetColumnName();
  const bool opens = event->key() == Qt::Key_F4 || event->key() == Qt::Key_Space ||
                     (event->key() == Qt::Key_Down && alt);
  if (opens && row > 0 && !column.empty() && editable(column)) {
    const std::string object = detail_object(column);
    const std::string style = edit_style(object);
    if (style == "checkbox" || style == "radiobuttons") {
      if (event->key() == Qt::Key_Space) toggle_cell(row, object, -1);
      return;
    }
    if (begin_edit(row, column)) open_list();
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

void report_view::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  if (ending_ || RowCount() == 0) return;
  const auto reason = event->reason();
  if (editor_) {
    // The focus belongs to the editor while one stands.
    if (reason != Qt::MouseFocusReason && editor_->isVisible()) editor_->setFocus(reason);
    return;
  }
  // Tabbing into the report starts editing its first (or last) column in tab order; the
  // first focus of all (the window opening) starts with the first column.
  if (reason == Qt::TabFocusReason)
    start_edit_here(true);
  else if (reason == Qt::BacktabFocusReason)
    start_edit_here(false);
  else if (!started_ && reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason) {
    start_edit_here(true);
  }
}

void report_view::showEvent(QShowEvent* event) {
  QAbstractScrollArea::showEvent(event);
  if (started_ || event->spontaneous() || RowCount() == 0 || keyboard_columns().empty()) return;
  // A window that opens with the report puts the focus in its first editable column,
  // unless something else of that window holds it already.
  QWidget* owner = window();
  for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
    if (qobject_cast<rt::window*>(w)) {
      owner = w;
      break;
    }
  }
  QWidget* focus = window()->focusWidget();
  if (focus && focus != this && owner->isAncestorOf(focus)) return;
  setFocus(Qt::OtherFocusReason);
}

void report_view::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  if (graph_) graph_->setGeometry(viewport()->rect());
  update_scrollbars();
  place_editor();
}

void report_view::scrollContentsBy(int, int) {
  place_editor();
  viewport()->update();
}

void report_view::update_scrollbars() {
  const std::int32_t n = graph_ ? 0 : RowCount();
  const int detail = std::max(1, band_px("detail"));
  const int page =
      std::max(1, (viewport()->height() - band_px("header") - band_px("footer")) / detail);
  verticalScrollBar()->setPageStep(page);
  // No scrolling when every row fits from the first one.
  bool all_fit = n == 0;
  if (!all_fit && n <= 2 * page) {
    const auto lines = lines_from(1);
    const int bottom = viewport()->height() - band_px("footer");
    all_fit = std::any_of(lines.begin(), lines.end(), [&](const band_line& l) {
      return l.row == n && l.band == "detail" && l.top + l.height <= bottom;
    });
  }
  verticalScrollBar()->setRange(0, all_fit ? 0 : std::max<std::int32_t>(0, n - 1));
  const int width = graph_ ? 0 : report_width_px();
  horizontalScrollBar()->setPageStep(viewport()->width());
  horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
}

void report_view::refresh() {
  update_scrollbars();
  if (graph_) graph_->build(*this);
  place_editor();
  viewport()->update();
}

}  // namespace rt

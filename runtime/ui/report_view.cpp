// The report view; see report_view.h. Layout works row by row from the first row in
// sight: group headers where a group starts, the detail band, group trailers where a
// group ends, the summary after the last row. Group starts come from the engine's
// group index (FindGroupChange), so nothing here walks all rows.
#include "runtime/ui/report_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>
#include <algorithm>

#include "runtime/report/property_map.h"
#include "runtime/report/report_paths.h"
#include "runtime/ui/band_painter.h"
#include "runtime/ui/cell_editor.h"
#include "runtime/ui/cell_editor_factory.h"
#include "runtime/ui/checkbox_cell_editor.h"
#include "runtime/ui/layout_units.h"
#include "runtime/ui/radiobuttons_cell_editor.h"
#include "runtime/ui/refusal_notice.h"
#include "runtime/ui/report_cells.h"
#include "runtime/ui/report_graph.h"
#include "runtime/ui/report_navigation.h"
#include "runtime/ui/window.h"

namespace rt {
namespace {

namespace paths = report_paths;
using report_cells::to_int;

}  // namespace

report_view::report_view(QWidget* parent)
    : QAbstractScrollArea(parent),
      navigation_(std::make_unique<report_navigation>(*this)),
      notice_(new refusal_notice(this)) {
  setFocusPolicy(Qt::StrongFocus);
  // The band painter fills the whole viewport itself: Qt need not clear it first.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  verticalScrollBar()->setSingleStep(1);
  on_changed = [this] { refresh_later(); };
}

report_view::~report_view() {
  on_changed = nullptr;
  // The editor goes while the control it edits is still there.
  delete editor_.data();
}

QWidget* report_view::editor() const { return editor_ ? editor_->widget() : nullptr; }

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
    const auto columns = navigation_->keyboard_columns();
    const std::string column = GetColumnName();
    const std::int32_t row = std::clamp<std::int32_t>(GetRow(), 1, RowCount());
    if (std::find(columns.begin(), columns.end(), column) != columns.end()) {
      begin_edit(row, column);
    } else if (!editor_ && !columns.empty()) {
      begin_edit(row, columns.front());
    }
  }
  // The text is selected, so that typing replaces it, and stays so for a click into it.
  if (editor_) {
    editor_->select_all();
    editor_->select_on_next_click(true);
  }
  return report_control::SetFocus();
}

int report_view::AcceptText() {
  if (!editor_ || committing_ || GetRow() != edit_row_ || GetColumnName() != edit_column_) {
    return report_control::AcceptText();
  }
  return commit_editor() ? 1 : -1;
}

int report_view::ScrollToRow(std::int32_t row) {
  const int rc = report_control::ScrollToRow(row);
  flush_refresh();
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

void report_view::set_read_only(bool read_only) {
  if (read_only) end_edit(false);
  read_only_ = read_only;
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
  if (!valid()) return 0;
  // Positions and widths change only with the definition (a load or Modify).
  if (width_version_ == layout_version()) return width_px_;
  int right = 0;
  for (const auto& obj : definition().objects()) {
    const int x = to_int(property(obj.name, paths::kX), 0);
    const int w = to_int(property(obj.name, paths::kWidth), 0);
    right = std::max(right, x + w);
  }
  width_px_ = layout_units::x_px(right) + 2;
  width_version_ = layout_version();
  return width_px_;
}

std::int32_t report_view::first_visible_row() const {
  if (RowCount() == 0) return 0;
  return std::clamp<std::int32_t>(verticalScrollBar()->value() + 1, 1, RowCount());
}

void report_view::scroll_to(std::int32_t row) {
  flush_refresh();
  verticalScrollBar()->setValue(std::max<std::int32_t>(0, row - 1));
}

std::vector<report_view::band_line> report_view::visible_lines() {
  // The first row in sight is read after a pending layout, which may move it.
  flush_refresh();
  return lines_from(first_visible_row());
}

std::vector<report_view::band_line> report_view::lines_from(std::int32_t first) {
  flush_refresh();  // also for callers that name the first row themselves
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
  return shown_text(line, object, report_cells::edit_style(*this, object));
}

std::string report_view::shown_text(const band_line& line, std::string_view object,
                                    const std::string& style) {
  // A password shows a fixed mask, never the text nor its length.
  if (style == "password") {
    const report_object* obj = definition().find_object(object);
    if (!obj || !GetItemString(line.row, report_cells::column_of(*this, object))) return {};
    const std::string format = property(std::string(object), paths::kFormat, line.row);
    const bool mask = !format.empty() && format.find_first_not_of('*') == std::string::npos;
    return mask ? format : "*********";
  }
  return display_text(line.row, object);
}

void report_view::paintEvent(QPaintEvent*) {
  flush_refresh();
  QPainter p(viewport());
  band_painter(*this, p).paint(visible_lines());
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
  const std::string column = report_cells::column_of(*this, hit);
  if (column.empty() || !editable(column)) return;
  const std::string style = report_cells::edit_style(*this, hit);
  if (style == "checkbox" || style == "radiobuttons") {
    toggle_cell(row, hit, pos.x());
    return;
  }
  if (!begin_edit(row, column)) return;
  // The click that starts a text edit has selected its text already.
  editor_->select_on_next_click(false);
  // One click on a drop-down opens its list, as on a combo box.
  open_list();
}

void report_view::toggle_cell(std::int32_t row, const std::string& object, int x) {
  if (read_only_) return;
  const edited_cell cell{this, row, report_cells::column_of(*this, object), object};
  SetRow(row);
  SetColumn(cell.column);
  std::optional<std::string> value;
  if (report_cells::edit_style(*this, object) == "checkbox") {
    value = checkbox_cell_editor::toggled_value(cell);
  } else if (x >= 0) {
    // The button under the click.
    const auto buttons = code_table(cell.column).size();
    const QRect r = cell_rect(row, object);
    const int each = std::max(1, r.width() / static_cast<int>(std::max<std::size_t>(1, buttons)));
    value = radiobuttons_cell_editor::value_at(
        cell, static_cast<std::size_t>(std::max(0, (x - r.x()) / each)));
  } else {
    // From the keyboard: the button after the one that is on.
    value = radiobuttons_cell_editor::next_value(cell);
  }
  if (!value) return;
  SetText(*value);
  report_control::AcceptText();
  viewport()->update();
}

void report_view::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  if (event->button() == Qt::LeftButton) click_at(event->position().toPoint());
}

std::vector<std::string> report_view::tab_columns() { return navigation_->tab_columns(); }

bool report_view::tab_to(bool forward) { return navigation_->tab_to(forward); }

bool report_view::begin_edit(std::int32_t row, std::string_view column) {
  if (editor_ && !end_edit(true)) return false;
  const std::string col(column);
  if (row <= 0 || row > RowCount() || !editable(col)) return false;
  const std::string object = report_cells::detail_object(*this, col);
  if (object.empty()) return false;
  started_ = true;
  SetRow(row);
  SetColumn(col);
  edit_row_ = row;
  edit_column_ = col;
  edit_object_ = object;
  // The row being edited is brought wholly into sight.
  ScrollToRow(row);

  cell_editor* e = make_cell_editor(this, viewport(), {this, row, col, object, read_only_});
  e->on_typed = [this] { push_text(); };
  e->on_picked = [this] {
    push_text();
    // A pick the row refuses is not shown either.
    if (!commit_editor() && editor_) editor_->revert();
  };
  QWidget* w = e->widget();
  w->installEventFilter(this);
  editor_ = e;
  // An edit started by the keyboard or the window's first focus: the first click into it
  // keeps its text selected.
  e->select_on_next_click(true);
  place_editor();
  w->show();
  w->setFocus(Qt::OtherFocusReason);
  viewport()->update();
  return true;
}

bool report_view::open_list() { return editor_ && editor_->open_list(); }

void report_view::place_editor() {
  if (!editor_) return;
  // Another row became current or the edited row is gone: the edit ends, so that the
  // editor never stands over a cell that is not its own.
  if (!committing_ && !ending_ && (edit_row_ > RowCount() || GetRow() != edit_row_)) {
    leave_edited_row();
    return;
  }
  const QRect r = cell_rect(edit_row_, edit_object_);
  editor()->setVisible(!r.isEmpty());
  if (!r.isEmpty()) editor()->setGeometry(r);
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

void report_view::push_text() {
  if (!editor_ || read_only_) return;
  SetRow(edit_row_);
  SetColumn(edit_column_);
  SetText(editor_->text());
}

bool report_view::commit_editor() {
  if (!editor_ || committing_) return true;
  // A read-only control keeps every value as retrieved, whatever an editor holds.
  if (read_only_) {
    drop_pending_text();
    return true;
  }
  const std::string text = editor_->text();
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
  const int rc = report_control::AcceptText();
  // The itemchanged handler may have closed the window of the report.
  if (!self) return rc == 1;
  committing_ = false;
  if (rc != 1) {
    // The control's own refusal is told here; a handler's refusal says why itself.
    if (!refusal().empty()) {
      notice_->tell(*this, edit_row_, edit_column_, refusal(), text);
      if (!self) return false;
    }
    // The field keeps the focus and the text as typed: a click places the caret.
    if (editor_) {
      editor_->select_on_next_click(false);
      if (QWidget* w = editor()) w->setFocus(Qt::OtherFocusReason);
    }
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
  cell_editor* e = editor_;
  editor_ = nullptr;
  if (e) {
    QWidget* w = e->widget();
    if (w) w->removeEventFilter(this);
    e->close_list();
    // The focus stays with the report instead of wandering along the focus chain when
    // the focused editor hides.
    if (w && (w == QApplication::focusWidget() || w->isAncestorOf(QApplication::focusWidget()) ||
              window()->focusWidget() == w)) {
      take_focus_quietly();
    }
    e->end();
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

void report_view::take_focus_quietly() {
  ending_ = true;
  setFocus(Qt::OtherFocusReason);
  ending_ = false;
}

void report_view::focus_chain(bool forward) { QAbstractScrollArea::focusNextPrevChild(forward); }

bool report_view::focusNextPrevChild(bool next) {
  if (navigation_->focus_next_prev(next)) return true;
  return QAbstractScrollArea::focusNextPrevChild(next);
}

bool report_view::filter_editor_key(QKeyEvent* key) { return navigation_->editor_key(key); }

bool report_view::filter_editor_mouse(QMouseEvent* mouse) {
  if (mouse->button() != Qt::LeftButton) return false;
  return editor_->click(mouse);
}

bool report_view::eventFilter(QObject* watched, QEvent* event) {
  if (!editor_ || watched != editor()) return QAbstractScrollArea::eventFilter(watched, event);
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
      if (reason == Qt::ActiveWindowFocusReason) editor_->select_on_next_click(true);
      // A drop-down list opening, a message box or another window is no end of the edit.
      if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !committing_ &&
          !ending_) {
        QPointer<report_view> self(this);
        QTimer::singleShot(0, this, [self] {
          if (!self || !self->editor_) return;
          // The click that took the focus closed the window: its edit goes with it, unsaid.
          if (!in_open_window(self)) return;
          QWidget* focus = QApplication::focusWidget();
          QWidget* w = self->editor();
          if (focus == w || (w && w->isAncestorOf(focus))) return;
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
  flush_refresh();
  if (navigation_->view_key(event)) return;
  QAbstractScrollArea::keyPressEvent(event);
}

void report_view::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  navigation_->focus_in(event->reason());
}

void report_view::showEvent(QShowEvent* event) {
  QAbstractScrollArea::showEvent(event);
  if (started_ || event->spontaneous() || RowCount() == 0 ||
      navigation_->keyboard_columns().empty())
    return;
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

void report_view::refresh_later() {
  // A chart is built from all its rows at once: it follows at once.
  if (graph_) {
    refresh();
    return;
  }
  // The edit ends at once when its row is no longer current or is gone; only where the
  // editor stands waits for the layout.
  if (editor_ && !committing_ && !ending_ && (edit_row_ > RowCount() || GetRow() != edit_row_)) {
    leave_edited_row();
  }
  if (refresh_pending_) return;
  refresh_pending_ = true;
  QTimer::singleShot(0, this, [this] { flush_refresh(); });
}

void report_view::flush_refresh() {
  if (!refresh_pending_) return;
  refresh();
}

void report_view::refresh() {
  refresh_pending_ = false;
  update_scrollbars();
  if (graph_) graph_->build(*this);
  place_editor();
  viewport()->update();
}

}  // namespace rt

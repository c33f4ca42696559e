// The report view's keyboard navigation; see report_navigation.h.
#include "runtime/ui/report_navigation.h"

#include <QScrollBar>
#include <algorithm>
#include <optional>

#include "runtime/report/report_paths.h"
#include "runtime/ui/cell_editor.h"
#include "runtime/ui/report_cells.h"
#include "runtime/ui/report_view.h"

namespace rt {

using report_cells::to_int;

bool report_navigation::is_form() const {
  return view_.valid() && view_.definition().processing() == 0;
}

std::vector<std::string> report_navigation::tab_columns() {
  std::vector<std::pair<int, std::string>> order;
  if (!view_.valid()) return {};
  for (const auto& obj : view_.definition().objects()) {
    if (obj.kind() != "column") continue;
    const std::string column = report_cells::column_of(view_, obj.name);
    const int tab = to_int(view_.property(obj.name, "tabsequence"), 0);
    if (tab > 0 && view_.editable(column)) order.emplace_back(tab, column);
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> out;
  for (auto& o : order) out.push_back(std::move(o.second));
  return out;
}

std::vector<std::string> report_navigation::keyboard_columns() {
  // A field placed wholly outside its band is never seen: the keyboard passes it by.
  const int band = view_.valid() ? view_.definition().band_height("detail").value_or(0) : 0;
  if (band <= 0) return tab_columns();
  std::vector<std::string> out;
  for (auto& column : tab_columns()) {
    const std::string object = report_cells::detail_object(view_, column);
    const int y = to_int(view_.property(object, report_paths::kY), 0);
    if (y < band && y + to_int(view_.property(object, report_paths::kHeight), 0) > 0)
      out.push_back(std::move(column));
  }
  return out;
}

bool report_navigation::tab_to(bool forward) {
  const auto columns = keyboard_columns();
  const std::int32_t rows = view_.RowCount();
  if (columns.empty() || rows == 0) return false;
  const bool editing = view_.editor_;
  std::int32_t row = editing ? view_.edit_row_ : std::clamp<std::int32_t>(view_.GetRow(), 1, rows);
  const std::string from = editing ? view_.edit_column_ : view_.GetColumnName();
  const auto it = std::find(columns.begin(), columns.end(), from);
  if (editing && !view_.end_edit(true)) return false;
  std::ptrdiff_t index = it == columns.end()
                             ? (forward ? -1 : static_cast<std::ptrdiff_t>(columns.size()))
                             : it - columns.begin();
  index += forward ? 1 : -1;
  if (index >= static_cast<std::ptrdiff_t>(columns.size())) {
    if (is_form() || row >= view_.RowCount()) {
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
  return view_.begin_edit(row, columns[static_cast<std::size_t>(index)]);
}

void report_navigation::leave_report(bool forward) {
  if (view_.editor_ && !view_.end_edit(true)) return;
  if (!view_.hasFocus()) view_.take_focus_quietly();
  // The window's focus chain from the report itself.
  view_.focus_chain(forward);
}

bool report_navigation::start_edit_here(bool first) {
  const auto columns = keyboard_columns();
  if (columns.empty() || view_.RowCount() == 0) return false;
  const std::int32_t row = std::clamp<std::int32_t>(view_.GetRow(), 1, view_.RowCount());
  return view_.begin_edit(row, first ? columns.front() : columns.back());
}

bool report_navigation::focus_next_prev(bool next) {
  // A focused editor hiding hands the focus on; the report keeps it then.
  if (view_.ending_) return true;
  if ((view_.editor_ || view_.hasFocus()) && view_.RowCount() > 0 && !keyboard_columns().empty()) {
    tab_to(next);
    return true;
  }
  return false;
}

void report_navigation::focus_in(Qt::FocusReason reason) {
  if (view_.ending_ || view_.RowCount() == 0) return;
  if (QWidget* w = view_.editor()) {
    // The focus belongs to the editor while one stands.
    if (reason != Qt::MouseFocusReason && w->isVisible()) w->setFocus(reason);
    return;
  }
  // Tabbing into the report starts editing its first (or last) column in tab order; the
  // first focus of all (the window opening) starts with the first column.
  if (reason == Qt::TabFocusReason)
    start_edit_here(true);
  else if (reason == Qt::BacktabFocusReason)
    start_edit_here(false);
  else if (!view_.started_ && reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason) {
    start_edit_here(true);
  }
}

std::optional<std::int32_t> report_navigation::row_for_key(const QKeyEvent* key,
                                                           std::int32_t from) const {
  const std::int32_t rows = view_.RowCount();
  if (rows == 0) return std::nullopt;
  const auto mods = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  // A page is the rows a screen holds without group bands, as the scroll bar counts them.
  const std::int32_t page = std::max(1, view_.verticalScrollBar()->pageStep());
  std::int32_t to = 0;
  switch (key->key()) {
    case Qt::Key_Up:
      if (mods) return std::nullopt;
      to = from - 1;
      break;
    case Qt::Key_Down:
      if (mods) return std::nullopt;
      to = from + 1;
      break;
    case Qt::Key_PageUp:
      if (mods) return std::nullopt;
      to = from - page;
      break;
    case Qt::Key_PageDown:
      if (mods) return std::nullopt;
      to = from + page;
      break;
    case Qt::Key_Home:
      if (mods != Qt::ControlModifier) return std::nullopt;
      to = 1;
      break;
    case Qt::Key_End:
      if (mods != Qt::ControlModifier) return std::nullopt;
      to = rows;
      break;
    default:
      return std::nullopt;
  }
  return std::clamp<std::int32_t>(to, 1, rows);
}

bool report_navigation::editor_key(QKeyEvent* key) {
  // The row keys move the edit to the same column of another row, whatever the edit style;
  // they never step the value being edited. In a grid every row key does; in a form (one
  // entry at a time) the page keys and Ctrl+Home/Ctrl+End do, while Up and Down stay the
  // field's own (a drop-down's next entry, seen as it is chosen).
  const auto mods = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  const bool up_down = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
  if (!is_form() || !up_down) {
    if (const auto to = row_for_key(key, view_.edit_row_)) {
      if (*to != view_.edit_row_) view_.begin_edit(*to, std::string(view_.edit_column_));
      return true;
    }
  }
  // Home and End step a drop-down to its first or last entry unasked: they do nothing there.
  if ((key->key() == Qt::Key_Home || key->key() == Qt::Key_End) && view_.editor_->is_list())
    return true;
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      // A drop-down stores the entry it shows and keeps the edit, its list closed.
      if (view_.editor_->is_list()) {
        view_.commit_editor();
        if (view_.editor_) view_.editor_->close_list();
        return true;
      }
      // In a form Enter moves on to the next field; in its last field, and in a grid, it
      // hands the text in, which raises itemchanged when it changed.
      const auto columns = keyboard_columns();
      if (is_form() && !columns.empty() && columns.back() != view_.edit_column_) {
        tab_to(true);
        return true;
      }
      // A text taken is selected, so that typing replaces it; a refused one stays as typed.
      if (view_.commit_editor() && view_.editor_) {
        view_.editor_->select_all();
        view_.editor_->select_on_next_click(true);
      }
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
      view_.end_edit(false);
      return true;
    default:
      return false;
  }
}

bool report_navigation::view_key(QKeyEvent* event) {
  const std::int32_t row = view_.GetRow();
  const bool alt = event->modifiers() & Qt::AltModifier;
  // The row keys make another row current and bring it into sight.
  if (const auto to = row_for_key(event, std::max(1, row))) {
    if (*to != row) {
      view_.SetRow(*to);
      view_.ScrollToRow(*to);
    }
    return true;
  }
  switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
      tab_to(true);
      return true;
    default:
      break;
  }
  // F4, Alt+Down and Space on the current cell: a drop-down opens its list, a check box
  // or radio buttons take the next value.
  const std::string column = view_.GetColumnName();
  const bool opens = event->key() == Qt::Key_F4 || event->key() == Qt::Key_Space ||
                     (event->key() == Qt::Key_Down && alt);
  if (!opens || row <= 0 || column.empty() || !view_.editable(column)) return false;
  const std::string object = report_cells::detail_object(view_, column);
  const std::string style = report_cells::edit_style(view_, object);
  if (style == "checkbox" || style == "radiobuttons") {
    if (event->key() == Qt::Key_Space) view_.toggle_cell(row, object, -1);
    return true;
  }
  if (view_.begin_edit(row, column)) view_.open_list();
  return true;
}

}  // namespace rt

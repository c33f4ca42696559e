// The report view's keyboard navigation: the editable columns in tab order, Tab and
// Shift+Tab from column to column (a grid goes on to the next or previous row, a form's
// last column leaves the report), the keys an editor passes on (Enter, Escape), the row
// keys (Up, Down, PageUp, PageDown, Ctrl+Home, Ctrl+End: in a grid they move the current
// row and the edit with it in every edit style and never step a value; in a form the page
// keys and Ctrl+Home, Ctrl+End do, while Up and Down step a drop-down), the keys on the
// report itself (F4, Space), and where an edit starts when the focus comes into the report.
#pragma once

#include <QKeyEvent>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rt {

class report_view;

class report_navigation {
 public:
  explicit report_navigation(report_view& view) : view_(view) {}

  // The editable columns in tab order.
  std::vector<std::string> tab_columns();
  // The editable columns the keyboard reaches: tab order, without fields outside the band.
  std::vector<std::string> keyboard_columns();
  // Moves the edit to the next (or previous) column in tab order; see report_view::tab_to.
  bool tab_to(bool forward);
  // Ends the edit and moves the focus to the widget before or after the report.
  void leave_report(bool forward);
  // Starts editing the first (or last) editable column of the current row.
  bool start_edit_here(bool first);
  // The window's Tab chain reaching the report: true when the report took it.
  bool focus_next_prev(bool next);
  // The focus came into the report for `reason`: an edit starts where the keyboard goes.
  void focus_in(Qt::FocusReason reason);

  // A key pressed in the editor: true when navigation took it.
  bool editor_key(QKeyEvent* key);
  // A key pressed on the report itself: true when navigation took it.
  bool view_key(QKeyEvent* key);

  bool is_form() const;

 private:
  // The row that Up, Down, PageUp, PageDown, Ctrl+Home or Ctrl+End moves to from `from`
  // (within the rows); none for another key.
  std::optional<std::int32_t> row_for_key(const QKeyEvent* key, std::int32_t from) const;

  report_view& view_;
};

}  // namespace rt

// The report view: a report control that draws itself. Every band and object of the
// definition is drawn at its position and size (report units to pixels as the layout
// units give them) with its font, colours, border and display text; only the rows in
// sight are laid out, so the row count does not matter for drawing or scrolling.
// Grid and free-form definitions show one detail band per row with group headers and
// trailers around the rows and the summary after the last; graph definitions show a
// line chart. Columns are edited with their edit style in tab order; tab order 0 or
// protect means read-only. One in-place editor at most stands over its own cell: a
// click or Tab starts it, a click opens a drop-down's list, Tab and Shift+Tab walk the
// columns in tab order (a grid goes on to the next row, a form's last column leaves the
// report), the row keys of a grid move the current row, and a lost focus or another
// current row ends it. A value the control refuses is told once (row, header, reason)
// and its editor keeps the focus and the text typed. A window that opens with the report
// puts the focus in its first editable column.
// The view lays out the bands and runs the edit cycle; its parts are the band painter
// (band_painter), one editor per edit style (cell_editor, made by make_cell_editor), the
// keyboard navigation (report_navigation) and the notice of refused values (refusal_notice).
#pragma once

#include <QAbstractScrollArea>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/report/report_control.h"
#include "runtime/ui/cell_editor.h"

namespace rt {

class report_graph;
class report_navigation;
struct paint_cache;
class refusal_notice;

class report_view : public QAbstractScrollArea, public report_control {
  Q_OBJECT

 public:
  explicit report_view(QWidget* parent = nullptr);
  ~report_view() override;

  report_control& control() { return *this; }
  // The report's properties, not QObject's.
  using report_control::property;
  // Gives the view the keyboard focus, in the edit of the current row and column.
  int SetFocus() override;
  // Makes `row` current and brings it into sight.
  int ScrollToRow(std::int32_t row) override;
  // The control's AcceptText as the edit cycle runs it (windows call it on the view): the
  // text of the editor goes into its row; a value the control refuses is told once, and
  // the editor keeps the focus and the text typed. From inside itemchanged, and without
  // an editor, it is the control's own. A caller holding the report_control gets the same.
  int AcceptText() override;

  // Loads the definition named `name` (the control's DataObject) and shows it. 1 or -1.
  int set_dataobject(std::string_view name);
  // Shows a definition loaded directly into the control (set_definition_text).
  void set_dataobject_loaded();
  // Draws the report with no border.
  void set_border(bool border);
  // For a control that no window saves: its cells can be reached and read (an editor shows
  // the value, to select and copy), never changed by typing, pasting or a click.
  void set_read_only(bool read_only);
  bool read_only() const { return read_only_; }

  // One band drawn at a vertical position of the viewport.
  struct band_line {
    std::string band;  // "header", "header.1", "detail", "trailer.1", "summary", "footer"
    std::int32_t row;  // the row the band belongs to (trailers: the group's last row)
    int top;           // viewport pixels
    int height;
  };
  // The bands in sight, top to bottom (header first, footer last).
  std::vector<band_line> visible_lines();
  // The bands laid out from row `first` at the top.
  std::vector<band_line> lines_from(std::int32_t first);
  // An object's rectangle in viewport pixels in a band line.
  QRect object_rect(const band_line& line, std::string_view object);
  // The rectangle of a detail object of `row`; empty when the row is not in sight.
  QRect cell_rect(std::int32_t row, std::string_view object);
  // The text an object shows in a band line.
  std::string shown_text(const band_line& line, std::string_view object);

  // The first row in sight (1-based), 0 without rows.
  std::int32_t first_visible_row() const;
  void scroll_to(std::int32_t row);

  // Editing: starts editing `column` of `row` (it becomes current); false when the
  // column cannot be edited. Ending with `accept` moves the text into the row.
  bool begin_edit(std::int32_t row, std::string_view column);
  bool end_edit(bool accept);
  QWidget* editor() const;
  const std::string& edit_column() const { return edit_column_; }
  // The editable columns in tab order.
  std::vector<std::string> tab_columns();
  // Moves the edit to the next (or previous) column in tab order; past the last (first)
  // column a grid goes on to the next (previous) row, and otherwise the edit ends and
  // the focus leaves the report. False when no column follows.
  bool tab_to(bool forward);
  // Opens the list of the drop-down being edited (child report, list, code table).
  // False when the editor is no drop-down.
  bool open_list();

  report_graph* graph() const { return graph_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  friend class band_painter;
  friend class report_navigation;

  void refresh();
  // The control changed: the view repaints, and lays itself out again once, when the change
  // is done (at the next turn of the event loop, or before anything reads the layout), so
  // that a change of many cells costs one layout, not one a cell.
  void refresh_later();
  // Runs a layout that refresh_later left pending.
  void flush_refresh();
  void rebuild_bands();
  void update_scrollbars();
  int band_px(std::string_view band) const;
  int report_width_px();
  // shown_text with the object's edit style already looked up.
  std::string shown_text(const band_line& line, std::string_view object, const std::string& style);
  void click_at(QPoint pos);
  // A click on a check box or radio button cell stores the value it stands for.
  void toggle_cell(std::int32_t row, const std::string& object, int x);
  // The view takes the focus while an editor closes or the focus leaves: no edit starts.
  void take_focus_quietly();
  // The window's focus chain from the report itself.
  void focus_chain(bool forward);
  bool filter_editor_key(QKeyEvent* key);
  bool filter_editor_mouse(QMouseEvent* mouse);
  bool commit_editor();
  // Hands the editor's text to the control as the text being typed.
  void push_text();
  // Forgets the text handed to the control for the cell being edited.
  void drop_pending_text();
  void place_editor();
  // The current row moved away from the edited one: the edit ends there.
  void leave_edited_row();

  struct band_objects {
    std::string band;
    std::vector<int> objects;  // indexes into the definition's objects
  };
  std::vector<band_objects> bands_;
  std::vector<int> group_levels_;

  std::unique_ptr<report_navigation> navigation_;
  refusal_notice* notice_;
  QPointer<cell_editor> editor_;
  std::int32_t edit_row_ = 0;
  std::string edit_column_;
  std::string edit_object_;
  bool committing_ = false;
  // The view takes the focus itself while an editor closes: no new edit starts then.
  bool ending_ = false;
  // An edit has started once (the first focus starts one by itself).
  bool started_ = false;
  bool read_only_ = false;
  report_graph* graph_ = nullptr;
  bool refresh_pending_ = false;
  // The report's width in pixels, computed once per layout_version of the control.
  int width_px_ = 0;
  std::uint64_t width_version_ = 0;
  // What the band painter keeps from one paint to the next (band_painter.h).
  std::unique_ptr<paint_cache> paint_cache_;
};

}  // namespace rt

// One in-place editor of a report cell, behind one interface for every edit style: it
// begins when made (make_cell_editor picks the kind from the column's edit style and
// shows the cell's value), text() gives what it holds as the control takes typed text,
// and end() takes its widget away. While it stands it tells the view through on_typed
// (the text changed: it is the text being typed) and on_picked (a value was chosen:
// store it). The view owns the editor (its QObject parent) and places the widget over
// the cell; the editor owns its widget.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QMouseEvent;

namespace rt {

class report_control;

// The cell an editor edits.
struct edited_cell {
  report_control* control;
  std::int32_t row;
  std::string column;
  std::string object;  // the detail object showing the column
  // The control is one no window saves: the editor shows the value and takes no typing.
  bool read_only = false;
};

class cell_editor : public QObject {
 public:
  cell_editor(QObject* owner, edited_cell cell);
  ~cell_editor() override;
  cell_editor(const cell_editor&) = delete;
  cell_editor& operator=(const cell_editor&) = delete;

  QWidget* widget() const { return widget_; }
  const edited_cell& cell() const { return cell_; }

  // What the editor holds for its cell, as text the control takes.
  virtual std::string text() const = 0;
  // A mouse press on the editor: true when taken.
  virtual bool click(QMouseEvent*) { return false; }
  // Opens a drop-down's list; false for other editors.
  virtual bool open_list() { return false; }
  // Closes a drop-down's list if it is open.
  virtual void close_list() {}
  // A drop-down: Enter stores the entry it shows and the edit stays.
  virtual bool is_list() const { return false; }
  // Shows the cell's value again: the row refused a value picked in the editor, and
  // what the editor shows is what the row holds.
  virtual void revert() {}
  // Selects all of a text editor's text, so that typing replaces it.
  virtual void select_all() {}
  // The next click into a text editor selects its text instead of placing the caret (the
  // edit came back from elsewhere, or its text was just handed in).
  void select_on_next_click(bool on) { select_on_click_ = on; }

  // Hides the widget and lets editor and widget go once the current event is over.
  void end();

  std::function<void()> on_typed;
  std::function<void()> on_picked;

 protected:
  // The widget, made by the subclass as a child of `parent`.
  void set_widget(QWidget* w);
  // The cell's value as text; null for null.
  std::optional<std::string> value() const;
  void typed() const;
  void picked() const;

  bool select_on_click_ = false;

 private:
  edited_cell cell_;
  QPointer<QWidget> widget_;
};

}  // namespace rt

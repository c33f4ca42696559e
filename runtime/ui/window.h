// Base of every window of the program: a Qt widget with the runtime's window
// services (open and activate events, Close, CloseWithReturn, PostEvent) and child
// placement in layout units. Main windows, sheets and the frame delete themselves
// when closed; response windows belong to their opener and are only hidden. Every
// window shows the application's icon. A window laid out without a layout that grows past
// its design size lets its grids and charts grow with it (window_stretch.h).
#pragma once

#include <QPointer>
#include <QWidget>
#include <any>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace rt {

enum class window_type { main, child, response, frame };

class window : public QWidget {
  Q_OBJECT

 public:
  explicit window(window_type type, QWidget* parent = nullptr);
  ~window() override;

  window_type type() const { return type_; }
  // True for a window shown as a sheet of the frame.
  bool is_sheet() const;
  bool is_open() const { return open_; }

  // The window's open event, run once when the runtime opens it (before it shows).
  virtual void open_event() {}
  // The activate event: when the window becomes the active sheet or window, and for
  // a sheet also when a response window that it opened closes.
  virtual void activate_event() {}

  // Closes the window (a sheet closes with its frame slot). Returns 1.
  int Close();
  // Closes a response window handing `value` to the opener in Message.ObjectParm.
  int CloseWithReturn(std::any value);
  // Runs `event` after the current event has finished.
  void PostEvent(std::function<void()> event);

  // Sets the window's size from layout units.
  void set_design_size(int width_units, int height_units);
  // Places a child control at a position and size in layout units.
  static void place(QWidget* control, int x, int y, int width, int height);

  // Marks the window open; the runtime calls this when it shows the window.
  void mark_open();

  // The title bar of the window as a sheet of the frame (sub-window flags with
  // Qt::CustomizeWindowHint); empty: the frame's usual title bar.
  void set_sheet_flags(Qt::WindowFlags flags) { sheet_flags_ = flags; }
  Qt::WindowFlags sheet_flags() const { return sheet_flags_; }

 signals:
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Places the child controls for the window's size (window_stretch).
  void follow_size();

  window_type type_;
  bool open_ = false;
  Qt::WindowFlags sheet_flags_;
  QSize design_size_;  // from set_design_size; invalid for windows sized otherwise
  // The child controls at their design places, taken the first time the window grew.
  std::vector<std::pair<QPointer<QWidget>, QRect>> design_places_;
};

// Whether `w` stands in a window still open: false once its sheet, dialog or main window has
// closed (it may live on until its deferred deletion). Work that a close can overtake (a
// refusal run after the event that moved the focus) asks this before it shows a message.
bool in_open_window(const QWidget* w);

// Opens a main window (its open event runs, then it shows). Returns 1.
int Open(window* w);
// Opens a response window modally; returns once it has closed. An opener that is a
// sheet gets its activate event afterwards.
int Open(window& response, window* opener);

}  // namespace rt

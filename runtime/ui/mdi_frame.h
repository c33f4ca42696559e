// An MDI frame window: menu bar, a client area whose sheets cascade, and a status
// line. Opening a sheet whose class is already open brings that sheet forward; closing the
// active sheet brings forward the one used before it. A sheet of
// fixed size (its minimum size is its maximum) is never maximised: it has no maximise box
// and does not take the maximised state of the sheet active before it; a resizable sheet
// activated after a maximised resizable one is maximised in its place.
#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <string>

#include "runtime/ui/window.h"

namespace rt {

class mdi_frame : public window {
  Q_OBJECT

 public:
  explicit mdi_frame(QWidget* parent = nullptr);

  QMdiArea* mdi_1() const { return mdi_1_; }
  QMenuBar* menu_bar() const { return menu_bar_; }
  QStatusBar* status_bar() const { return status_bar_; }

  int SetMicroHelp(const std::string& text);

  // Opens `sheet` (owned by the frame from now on) as a sheet: its open event runs,
  // it is placed cascaded at its designed size and activated. Returns 1.
  int OpenSheet(window* sheet);
  // Opens the registered class as a sheet, or brings its open sheet forward.
  // Returns the sheet, nullptr when the class is not registered.
  window* OpenSheet(const std::string& class_name);
  // The open sheet whose object name is `class_name`, or nullptr.
  window* find_sheet(const std::string& class_name) const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // `slot` became the active sheet: a resizable one takes the maximised state of the
  // resizable sheet active before it.
  void sheet_activated(QMdiSubWindow* slot);

  QMenuBar* menu_bar_;
  QMdiArea* mdi_1_;
  QStatusBar* status_bar_;
  QPointer<QMdiSubWindow> last_resizable_;  // the resizable sheet active last
  bool opening_ = false;  // a sheet is being shown and sized: its activation waits
};

}  // namespace rt

// Window services; the application tracks every open window for Restart and HALT.
#include "runtime/ui/window.h"

#include <QAbstractScrollArea>
#include <QCloseEvent>
#include <QLayout>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QTimer>

#include "runtime/ui/application.h"
#include "runtime/ui/application_icon.h"
#include "runtime/ui/dialog_host.h"
#include "runtime/ui/layout_units.h"
#include "runtime/ui/message_object.h"
#include "runtime/ui/window_stretch.h"

namespace rt {

// Takes a window from opening to closing and keeps its controls in proportion in between. Open
// marks the window, runs its open event and shows it only if that event left it open; closeEvent
// clears the mark and tells the application. The open_ flag ties these together, so a window is
// remembered and forgotten once per opening. A response window passes its result through the
// shared Message object. The design size is the base from which later growth is measured.
window::window(window_type type, QWidget* parent) : QWidget(parent), type_(type) {
  setWindowIcon(application_icon());
  if (type_ == window_type::main || type_ == window_type::frame) {
    setAttribute(Qt::WA_DeleteOnClose);
  }
}

window::~window() {
  // Covers a window destroyed without being closed, which would leave the application a dangling
  // pointer.
  if (open_) application::instance().forget_window(this);
}

bool window::is_sheet() const { return qobject_cast<QMdiSubWindow*>(parentWidget()) != nullptr; }

int window::Close() {
  if (auto* slot = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    slot->close();
  } else {
    close();
  }
  return 1;
}

int window::CloseWithReturn(std::any value) {
  Message().ObjectParm = std::move(value);
  return Close();
}

void window::PostEvent(std::function<void()> event) {
  QTimer::singleShot(0, this, std::move(event));
}

void window::set_design_size(int width_units, int height_units) {
  design_size_ = QSize(layout_units::x_px(width_units), layout_units::y_px(height_units));
  resize(design_size_);
}

void window::place(QWidget* control, int x, int y, int width, int height) {
  control->setGeometry(layout_units::rect_px(x, y, width, height));
}

void window::mark_open() {
  if (open_) return;
  open_ = true;
  // Child windows live and die with their parent and do not keep the program running.
  if (type_ != window_type::child) application::instance().remember_window(this);
}

void window::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (!event->isAccepted() || !open_) return;
  // Cleared before the signal, so a slot that closes the window again does not emit closed()
  // twice.
  open_ = false;
  emit closed();
  application::instance().forget_window(this);
}

void window::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The event comes on losing activation as well. Sheets are left out because each of them counts
  // as active whenever the frame is.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !is_sheet()) {
    activate_event();
  }
}

void window::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  follow_size();
}

void window::follow_size() {
  if (!design_size_.isValid() || layout()) return;
  const QSize growth = size() - design_size_;
  const bool grown = growth.width() > 0 || growth.height() > 0;
  if (design_places_.empty()) {
    // Once places are taken, shrinking no longer stops here, so the controls can return to their
    // design places.
    if (!grown) return;
    // Nothing has moved the controls yet: where they are is where they were designed.
    for (QObject* child : children()) {
      auto* control = qobject_cast<QWidget*>(child);
      if (control && !control->isWindow())
        design_places_.emplace_back(control, control->geometry());
    }
  }
  std::vector<stretch_place> controls;
  controls.reserve(design_places_.size());
  for (const auto& [control, place] : design_places_) {
    // A control deleted since then keeps its entry as a plain one, so the indices still match the
    // places returned.
    controls.push_back({place, qobject_cast<QAbstractScrollArea*>(control.data()) != nullptr});
  }
  const std::vector<QRect> places = window_stretch(controls, growth);
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (QWidget* control = design_places_[i].first) control->setGeometry(places[i]);
  }
}

bool in_open_window(const QWidget* w) {
  if (!w) return false;
  for (const QWidget* p = w; p; p = p->parentWidget()) {
    if (const auto* owner = qobject_cast<const window*>(p)) return owner->is_open();
  }
  return w->window()->isVisible();
}

int Open(window* w) {
  w->mark_open();
  w->open_event();
  if (w->is_open()) w->show();
  return 1;
}

int Open(window& response, window* opener) {
  Message().ObjectParm.reset();
  response.mark_open();
  response.open_event();
  if (response.is_open()) dialogs().run_response(response);
  if (response.is_open()) response.Close();
  // The response may have closed its opener, so that is checked again. Other windows get their
  // activate event from changeEvent.
  if (opener && opener->is_sheet() && opener->is_open()) opener->activate_event();
  return 1;
}

}  // namespace rt

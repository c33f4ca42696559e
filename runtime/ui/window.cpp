// Window services; the application tracks every open window for Restart and HALT.
#include "runtime/ui/window.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QTimer>

#include "runtime/ui/application.h"
#include "runtime/ui/application_icon.h"
#include "runtime/ui/dialog_host.h"
#include "runtime/ui/layout_units.h"
#include "runtime/ui/message_object.h"

namespace rt {

window::window(window_type type, QWidget* parent) : QWidget(parent), type_(type) {
  setWindowIcon(application_icon());
  if (type_ == window_type::main || type_ == window_type::frame) {
    setAttribute(Qt::WA_DeleteOnClose);
  }
}

window::~window() {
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
  resize(layout_units::x_px(width_units), layout_units::y_px(height_units));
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
  open_ = false;
  emit closed();
  application::instance().forget_window(this);
}

void window::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !is_sheet()) {
    activate_event();
  }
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
  if (opener && opener->is_sheet() && opener->is_open()) opener->activate_event();
  return 1;
}

}  // namespace rt

// The application object; see application.h.
#include "runtime/ui/application.h"

#include <QApplication>
#include <QCoreApplication>
#include <algorithm>

#include "runtime/ui/window.h"

namespace rt {

application& application::instance() {
  static application app;
  return app;
}

void application::set_open_event(std::function<void()> open_event) {
  open_event_ = std::move(open_event);
}

void application::set_restart_event(std::function<void()> restart_event) {
  restart_event_ = std::move(restart_event);
}

void application::set_halt_event(std::function<void()> halt_event) {
  halt_event_ = std::move(halt_event);
}

int application::run() {
  ensure_application();
  QApplication::setQuitOnLastWindowClosed(false);
  ended_ = false;
  run_open_event(open_event_);
  if (ended_) return 0;
  looping_ = true;
  const int code = QCoreApplication::exec();
  looping_ = false;
  return code;
}

void application::run_open_event(const std::function<void()>& event) {
  in_open_ = true;
  if (event) event();
  in_open_ = false;
  if (windows_.empty()) end_program();
}

void application::Restart() {
  ++restarts_;
  if (restart_event_) {
    run_open_event(restart_event_);
    return;
  }
  close_all();
  run_open_event(open_event_);
}

void application::HALT() {
  if (halt_event_) {
    halt_event_();
    if (!ended_) quit();
    return;
  }
  quit();
}

void application::quit() {
  close_all();
  end_program();
}

void application::reset_for_test() {
  close_all();
  ended_ = false;
  restarts_ = 0;
  open_event_ = {};
  restart_event_ = {};
  halt_event_ = {};
}

void application::close_all() {
  closing_all_ = true;
  // Sheets first, so that each gets its close event before its frame goes; closing a
  // window edits the list, so work on a copy.
  const auto open = windows_;
  for (const auto& w : open) {
    if (w && w->is_open() && w->is_sheet()) w->Close();
  }
  for (const auto& w : open) {
    if (w && w->is_open()) w->Close();
  }
  windows_.clear();
  closing_all_ = false;
}

void application::end_program() {
  ended_ = true;
  if (looping_) QCoreApplication::exit(0);
}

void application::remember_window(window* w) {
  if (std::find(windows_.begin(), windows_.end(), w) == windows_.end()) windows_.emplace_back(w);
}

void application::forget_window(window* w) {
  const auto before = windows_.size();
  std::erase_if(windows_, [w](const QPointer<window>& p) { return p.isNull() || p == w; });
  if (windows_.size() == before) return;  // not a window that keeps the program running
  if (windows_.empty() && !in_open_ && !closing_all_) end_program();
}

void ensure_application() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "cashbook";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

}  // namespace rt

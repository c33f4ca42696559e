// The headless progress window face and the factory hook; see n_dwr_progress_headless.h
// and n_dwr_progress_face.h.
#include "export/progress/n_dwr_progress_headless.h"

#include <utility>

namespace {
// Shares one function-local factory between the setter and uf_new_progress_face, and drives a
// window's queued events synchronously from open_modal.
n_dwr_progress_face_factory& installed_factory() {
  static n_dwr_progress_face_factory factory;
  return factory;
}
}  // namespace

n_dwr_progress_face_factory uf_set_progress_face_factory(n_dwr_progress_face_factory factory) {
  // Handing back the old factory lets a caller reinstall it afterwards.
  return std::exchange(installed_factory(), std::move(factory));
}

std::unique_ptr<n_dwr_progress_face> uf_new_progress_face() {
  if (installed_factory()) {
    if (auto face = installed_factory()()) return face;
  }
  return std::make_unique<n_dwr_progress_headless>();
}

void n_dwr_progress_headless::move(std::int32_t x, std::int32_t y) {
  il_x = x;
  il_y = y;
}

void n_dwr_progress_headless::open_modal(const std::function<void()>& on_open) {
  ib_open = true;
  on_open();
  // If on_open already closed the window, no queued event runs.
  while (ib_open && !queue_.empty()) {
    std::function<void()> event = std::move(queue_.front());
    queue_.pop_front();
    event();
  }
  ib_open = false;
  // Events left over after a close are dropped, so a later open_modal cannot run them.
  queue_.clear();
}

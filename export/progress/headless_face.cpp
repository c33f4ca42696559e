// The headless progress window face and the factory hook; see export_progress::headless_face.h
// and export_progress::face.h.
#include "export/progress/headless_face.h"

#include <utility>

namespace {
// Holds one process-wide factory that new_face consults on every call, and runs a window's posted
// events on the caller's stack inside open_modal.
export_progress::face_factory& installed_factory() {
  static export_progress::face_factory factory;
  return factory;
}
}  // namespace

export_progress::face_factory export_progress::set_face_factory(face_factory factory) {
  return std::exchange(installed_factory(), std::move(factory));
}

std::unique_ptr<export_progress::face> export_progress::new_face() {
  if (installed_factory()) {
    // A factory that returns null also falls through to the headless face below.
    if (auto face = installed_factory()()) return face;
  }
  return std::make_unique<export_progress::headless_face>();
}

void export_progress::headless_face::move(std::int32_t x, std::int32_t y) {
  il_x = x;
  il_y = y;
}

void export_progress::headless_face::open_modal(const std::function<void()>& on_open) {
  ib_open = true;
  on_open();
  while (ib_open && !queue_.empty()) {
    // Taken off the queue before it runs, since an event may post another, which this same loop
    // then reaches.
    std::function<void()> event = std::move(queue_.front());
    queue_.pop_front();
    event();
  }
  ib_open = false;
  queue_.clear();
}

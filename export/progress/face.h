// export_progress::face: the window system's side of the export progress window (a modal
// dialog with a progress bar, a remaining-time text and a Cancel button, no close box).
// The window's logic (w_n_dwr_service_progress) runs without a display on top of it; the
// application installs the Qt face, and without one the export runs headless.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "export/progress/native_bar.h"

namespace export_progress {

class face {
 public:
  struct size {
    std::int32_t width;
    std::int32_t height;
  };

  virtual ~face() = default;

  // The native bar over the progress bar control's rectangle.
  virtual native_bar* bar() = 0;
  // The title, UTF-8.
  virtual void set_title(const std::string& title) = 0;
  // The screen's size in the window system's layout units; null when it cannot be read.
  virtual std::optional<size> screen_size() = 0;
  // Moves the window to a position in layout units.
  virtual void move(std::int32_t x, std::int32_t y) = 0;
  // The remaining-time text.
  virtual void set_remain_text(const std::string& text) = 0;
  // Shows the window modally, calls on_open once it is shown, and runs the window's message
  // loop until close(); returns after the window has closed and the event running in the
  // loop has returned.
  virtual void open_modal(const std::function<void()>& on_open) = 0;
  // Queues an event that the message loop runs after the current handler has returned.
  virtual void post(std::function<void()> event) = 0;
  // Closes the window; the loop ends once the running handler returns.
  virtual void close() = 0;
  // Lets the window system process pending input (a Cancel click runs on_cancel). A face
  // may run its event loop only once an interval has passed since it last did, so that the
  // export can yield after every field at little cost.
  virtual void yield() = 0;

  // The Cancel button's handler, set by the window's logic.
  std::function<void()> on_cancel;
};

using face_factory = std::function<std::unique_ptr<face>()>;

// Installs the factory of the progress window's face and returns the one it replaces; an
// empty factory makes the export use the headless face.
face_factory set_face_factory(face_factory factory);
// A new face from the installed factory, else a headless one.
std::unique_ptr<face> new_face();

}  // namespace export_progress

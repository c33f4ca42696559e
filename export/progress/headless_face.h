// export_progress::headless_face: the progress window's face without a display. The modal loop
// runs the posted events in order until the window is closed or nothing is left to run
// (no input can arrive, so an idle loop would never end); yielding does nothing.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "export/progress/face.h"

namespace export_progress {

class headless_face : public export_progress::face {
 public:
  export_progress::native_bar* bar() override { return nullptr; }
  void set_title(const std::string& title) override { is_title = title; }
  std::optional<size> screen_size() override { return std::nullopt; }
  void move(std::int32_t x, std::int32_t y) override;
  void set_remain_text(const std::string& text) override { is_remain = text; }
  void open_modal(const std::function<void()>& on_open) override;
  void post(std::function<void()> event) override { queue_.push_back(std::move(event)); }
  void close() override { ib_open = false; }
  void yield() override {}

  // What the window shows, for inspection.
  std::string is_title;
  std::string is_remain;
  std::optional<std::int32_t> il_x;
  std::optional<std::int32_t> il_y;
  bool ib_open = false;

 private:
  std::deque<std::function<void()>> queue_;
};

}  // namespace export_progress

// The Qt face of the export's progress window: a modal dialog with a progress bar, the
// remaining-time text and the default button "取消", a title bar without a close box, of
// the size and layout the window defines. Only Cancel (through the export) closes it;
// Escape and the window manager's close are refused.
//
// Yielding runs the event loop (processEvents) by time, not by call: the export yields after
// every field it writes, and a pass of the event loop costs far more than a field, so a
// yield processes events only once kYieldInterval has passed since the last pass (or since
// the window opened); the calls in between return at once. A Cancel click is therefore
// seen within that interval. The bar likewise takes each value at once and is painted in
// the next pass, not at every report.
#pragma once

#include <QDialog>
#include <QProgressBar>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "export/progress/face.h"

class QLabel;
class QPushButton;

namespace export_qt {

class export_progress_dialog : public export_progress::face {
 public:
  using clock_fn = std::function<std::chrono::steady_clock::time_point()>;
  // The least time between two passes of the event loop.
  static constexpr std::chrono::milliseconds kYieldInterval{40};

  // `clock` measures the interval between passes; empty is the steady clock.
  explicit export_progress_dialog(clock_fn clock = {});
  ~export_progress_dialog() override;

  export_progress::native_bar* bar() override { return &bar_; }
  void set_title(const std::string& title) override;
  std::optional<size> screen_size() override;
  void move(std::int32_t x, std::int32_t y) override;
  void set_remain_text(const std::string& text) override;
  void open_modal(const std::function<void()>& on_open) override;
  void post(std::function<void()> event) override;
  void close() override;
  void yield() override;

  QDialog* widget() const { return dialog_.get(); }
  QProgressBar* progress_bar() const { return progress_; }
  QLabel* remain_label() const { return remain_; }
  QPushButton* cancel_button() const { return cancel_; }

 private:
  // The native bar's messages on the Qt progress bar.
  class qt_bar : public export_progress::native_bar {
   public:
    void set_range(std::uint16_t min, std::uint16_t max) override;
    void set_pos(std::int32_t value) override;
    void set_step(std::uint16_t step) override { step_ = step; }
    void step_it() override;
    QProgressBar* bar = nullptr;

   private:
    std::uint16_t step_ = 0;
  };

  std::unique_ptr<QDialog> dialog_;
  QProgressBar* progress_ = nullptr;
  QLabel* remain_ = nullptr;
  QPushButton* cancel_ = nullptr;
  qt_bar bar_;
  clock_fn clock_;
  std::chrono::steady_clock::time_point last_events_{};
};

// A new progress dialog, for the export's progress face factory.
std::unique_ptr<export_progress::face> new_export_progress_dialog();

}  // namespace export_qt

// The application object of the runtime: runs the program's open event, keeps the
// list of open windows, ends the program when the last window closes, and gives
// Restart (close every window unasked, run open again) and HALT (end at once).
#pragma once

#include <QPointer>
#include <functional>
#include <vector>

namespace rt {

class window;

class application {
 public:
  static application& instance();

  // The application's open event (start-up); run by run() and by every Restart().
  void set_open_event(std::function<void()> open_event);
  // Replaces Restart's default (close every window, run the open event again), e.g. by
  // a start-up object that also reconnects; it closes the windows through close_all().
  void set_restart_event(std::function<void()> restart_event);
  // Replaces HALT's default (close every window, end); it ends through quit().
  void set_halt_event(std::function<void()> halt_event);
  // Runs the open event, then the event loop while a window is open; returns the exit code.
  int run();

  void Restart();
  void HALT();

  // Closes every window unasked, without ending the program.
  void close_all();
  // Closes every window and ends the program's event loop.
  void quit();

  // True once the program has ended (last window closed after open, or HALT).
  bool ended() const { return ended_; }
  int restarts() const { return restarts_; }
  // Forgets an ended state so that a test can start again.
  void reset_for_test();

  const std::vector<QPointer<window>>& open_windows() const { return windows_; }

  // Called by window.
  void remember_window(window* w);
  void forget_window(window* w);

 private:
  application() = default;
  void run_open_event(const std::function<void()>& event);
  void end_program();

  std::function<void()> open_event_;
  std::function<void()> restart_event_;
  std::function<void()> halt_event_;
  std::vector<QPointer<window>> windows_;
  bool in_open_ = false;
  bool closing_all_ = false;
  bool ended_ = false;
  bool looping_ = false;
  int restarts_ = 0;
};

// Makes sure a QApplication exists (tests and tools that build windows without main()).
void ensure_application();

}  // namespace rt

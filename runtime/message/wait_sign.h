// The sign of a wait. Work that can take longer than a person waits unasked (a retrieve, a
// write, a long computation) runs inside a wait_scope, and the window layer shows its sign
// (the wait cursor) while any scope stands. Scopes nest: the sign shows when the outermost
// scope starts and goes when it ends, on every path out of it. A wait_pause takes the sign
// away while the program waits for the person instead (a message box, a dialog). Without an
// installed sign (libraries, tools, most tests) the scopes only count.
#pragma once

#include <functional>

namespace rt {

struct wait_sign {
  std::function<void()> show;
  std::function<void()> hide;
};

// Installs a sign and returns the one it replaces. Call it while no scope stands.
wait_sign set_wait_sign(wait_sign sign);

// True while a wait_scope stands and no wait_pause is in force over it.
bool wait_sign_shown();
// True while a wait_scope stands, also under a wait_pause: a sign taken away now is taken
// away for a pause, not at the end of the wait.
bool wait_scope_standing();

// What the program does now and then while it waits on something outside it (a database
// another program holds): the window layer installs a tick that keeps the windows painted and
// takes no input. Installs a tick and returns the one it replaces (empty: nothing is done).
std::function<void()> set_wait_tick(std::function<void()> tick);

// Runs the installed tick, if any.
void wait_tick();

class wait_scope {
 public:
  wait_scope();
  ~wait_scope();
  wait_scope(const wait_scope&) = delete;
  wait_scope& operator=(const wait_scope&) = delete;
};

class wait_pause {
 public:
  wait_pause();
  ~wait_pause();
  wait_pause(const wait_pause&) = delete;
  wait_pause& operator=(const wait_pause&) = delete;

 private:
  bool hid_ = false;
};

}  // namespace rt

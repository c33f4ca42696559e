// Counting scopes for the sign of a wait; see wait_sign.h.
#include "runtime/message/wait_sign.h"

#include <utility>

namespace rt {
namespace {

// The sign is up exactly when scopes > 0 and pauses == 0; show and hide run only when a change of
// count crosses that condition.
struct state {
  wait_sign sign;
  int scopes = 0;  // wait_scopes standing
  int pauses = 0;  // wait_pauses standing over at least one scope
};

state& current() {
  static state s;
  return s;
}

void show(state& s) {
  if (s.sign.show) s.sign.show();
}

void hide(state& s) {
  if (s.sign.hide) s.sign.hide();
}

std::function<void()>& installed_tick() {
  static std::function<void()> tick;
  return tick;
}

}  // namespace

std::function<void()> set_wait_tick(std::function<void()> tick) {
  return std::exchange(installed_tick(), std::move(tick));
}

void wait_tick() {
  if (const auto& tick = installed_tick()) tick();
}

wait_sign set_wait_sign(wait_sign sign) { return std::exchange(current().sign, std::move(sign)); }

bool wait_sign_shown() {
  const state& s = current();
  return s.scopes > 0 && s.pauses == 0;
}

bool wait_scope_standing() { return current().scopes > 0; }

wait_scope::wait_scope() {
  state& s = current();
  // The increment stands first so that the scope is counted even under a pause.
  if (s.scopes++ == 0 && s.pauses == 0) show(s);
}

wait_scope::~wait_scope() {
  state& s = current();
  // Under a pause the sign is already away, so it is not hidden twice.
  if (--s.scopes == 0 && s.pauses == 0) hide(s);
}

wait_pause::wait_pause() {
  state& s = current();
  // Such a pause is not counted, and hid_ stays false so that its destructor leaves the count
  // alone, even if a scope has started meanwhile.
  if (s.scopes == 0) return;
  hid_ = true;
  if (s.pauses++ == 0) hide(s);
}

wait_pause::~wait_pause() {
  if (!hid_) return;
  state& s = current();
  // If the last scope ended during the pause, the sign stays away.
  if (--s.pauses == 0 && s.scopes > 0) show(s);
}

}  // namespace rt

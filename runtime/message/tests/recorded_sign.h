// A wait sign for tests that records its changes, installed for the life of the object and
// the sign it replaced put back when it goes (also when an assertion ends the test early).
#pragma once

#include <string>
#include <utility>

#include "runtime/message/wait_sign.h"

namespace rt_test {

// Records the sign's changes as "+" (shown) and "-" (taken away).
struct recorded_sign {
  std::string changes;
  rt::wait_sign previous;
  // Records only.
  recorded_sign() : recorded_sign(rt::wait_sign{}) {}
  // Hands each change to `inner` first (the program's cursor, say), so that what is seen
  // at a change is what `inner` left.
  explicit recorded_sign(rt::wait_sign inner) {
    previous = rt::set_wait_sign({[this, show = std::move(inner.show)] {
                                    if (show) show();
                                    changes += '+';
                                  },
                                  [this, hide = std::move(inner.hide)] {
                                    if (hide) hide();
                                    changes += '-';
                                  }});
  }
  ~recorded_sign() { rt::set_wait_sign(std::move(previous)); }
  recorded_sign(const recorded_sign&) = delete;
  recorded_sign& operator=(const recorded_sign&) = delete;
};

}  // namespace rt_test

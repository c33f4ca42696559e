/*
 * Follows the sign through nested scopes, an exception and pauses by comparing the recorded string
 * of "+" and "-" changes. Each recorder is declared first, so it outlasts the scopes in its test.
 */
#include "runtime/message/wait_sign.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "runtime/message/tests/recorded_sign.h"

namespace {

using rt_test::recorded_sign;

TEST(wait_sign, NestedScopesShowTheSignOnceAndTakeItAwayAtTheOutermostEnd) {
  recorded_sign sign;
  {
    rt::wait_scope outer;
    EXPECT_TRUE(rt::wait_sign_shown());
    { rt::wait_scope inner; }
    EXPECT_EQ(sign.changes, "+");
  }
  EXPECT_EQ(sign.changes, "+-");
  EXPECT_FALSE(rt::wait_sign_shown());
}

TEST(wait_sign, AScopeLeftByAnExceptionTakesTheSignAway) {
  recorded_sign sign;
  try {
    rt::wait_scope scope;
    throw std::runtime_error("failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(sign.changes, "+-");
}

TEST(wait_sign, APauseHidesTheSignWhileItStandsAndOnlyOverAScope) {
  recorded_sign sign;
  { rt::wait_pause nothing_to_hide; }
  EXPECT_EQ(sign.changes, "");
  {
    rt::wait_scope scope;
    {
      rt::wait_pause box;
      EXPECT_FALSE(rt::wait_sign_shown());
      rt::wait_pause nested_box;
      rt::wait_scope work_inside_the_box;  // a wait begun while paused shows nothing
    }
    EXPECT_TRUE(rt::wait_sign_shown());
  }
  // Scope starts "+", first pause "-", the nested pause and scope add nothing, last pause ends
  // "+", scope ends "-".
  EXPECT_EQ(sign.changes, "+-+-");
}

}  // namespace

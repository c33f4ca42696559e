// Current directory and program start.
#include "runtime/text/rt_system.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "test_support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(rt_system, CurrentDirectoryFollowsChdir) {
  test_support::temp_folder tmp("rt_system_test");
  const fs::path& dir = tmp.path();
  fs::path old = fs::current_path();
  fs::current_path(dir);
  EXPECT_EQ(rt::GetCurrentDirectory(), fs::canonical(dir).string());
  fs::current_path(old);
}

TEST(rt_system, RunStartsAProgramWithQuotedArguments) {
  test_support::temp_folder tmp("rt_system_test");
  const fs::path& dir = tmp.path();
  fs::path target = dir / "made by run";
  ASSERT_EQ(rt::Run("touch \"" + target.string() + "\""), 1);
  // The program runs on its own; wait for its file, a few seconds at most.
  for (int i = 0; i < 500 && !fs::exists(target); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(fs::exists(target));
}

// A child that another part of the program started, finished but not yet waited for, is
// still there for its own wait after Run.
TEST(rt_system, RunLeavesOtherChildrenToTheirOwnWait) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(7);
  siginfo_t info{};
  ASSERT_EQ(waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT), 0);  // finished
  ASSERT_EQ(rt::Run("true"), 1);
  ASSERT_EQ(rt::Run("true"), 1);  // the second Run reaps what the first started
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
}

TEST(rt_system, RunRefusesWhatCannotStart) {
  EXPECT_EQ(rt::Run(""), -1);
  EXPECT_EQ(rt::Run("   "), -1);
  EXPECT_EQ(rt::Run("cashbook-no-such-program-anywhere --x"), -1);
  // No shell: a shell word is no program.
  EXPECT_EQ(rt::Run("true; touch /tmp/never"), -1);
}

}  // namespace

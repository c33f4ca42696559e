// Current directory and program start.
#include "runtime/text/rt_system.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;

TEST(RtSystem, CurrentDirectoryFollowsChdir) {
  char tmpl[] = "/tmp/rt_system_test.XXXXXX";
  fs::path dir = mkdtemp(tmpl);
  fs::path old = fs::current_path();
  fs::current_path(dir);
  EXPECT_EQ(rt::GetCurrentDirectory(), fs::canonical(dir).string());
  fs::current_path(old);
  fs::remove_all(dir);
}

TEST(RtSystem, RunStartsAProgramWithQuotedArguments) {
  char tmpl[] = "/tmp/rt_system_test.XXXXXX";
  fs::path dir = mkdtemp(tmpl);
  fs::path target = dir / "made by run";
  ASSERT_EQ(rt::Run("touch \"" + target.string() + "\""), 1);
  // The program runs on its own; wait for its file, a few seconds at most.
  for (int i = 0; i < 500 && !fs::exists(target); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(fs::exists(target));
  fs::remove_all(dir);
}

TEST(RtSystem, RunRefusesWhatCannotStart) {
  EXPECT_EQ(rt::Run(""), -1);
  EXPECT_EQ(rt::Run("   "), -1);
  EXPECT_EQ(rt::Run("cashbook-no-such-program-anywhere --x"), -1);
  // No shell: a shell word is no program.
  EXPECT_EQ(rt::Run("true; touch /tmp/never"), -1);
}

}  // namespace

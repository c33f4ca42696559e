// The command line of cashbook-initdb: its exit codes and that it never overwrites a file.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "test_support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Runs the built program through the shell and checks the exit code of each kind of command line:
// 2 for wrong usage, 1 for a refusal or failure, 0 for success. The steps of the test share one
// folder and depend on their order: the database made by the first --demo run is the existing file
// that the next two runs meet.
int run_tool(const std::string& args) {
  std::string command = std::string(CASHBOOK_INITDB_PROGRAM) + " " + args + " >/dev/null 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string bytes_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(cashbook_initdb, ExitCodes) {
  test_support::temp_folder tmp("cashbook_initdb_test");
  const fs::path& dir = tmp.path();
  // In single quotes because the shell splits the line that run_tool() builds.
  const std::string db = "'" + (dir / "wlbj.db").string() + "'";
  EXPECT_EQ(run_tool(""), 2) << "no path";
  EXPECT_EQ(run_tool(db + " --bogus"), 2) << "unknown option";
  EXPECT_EQ(run_tool(db + " " + db), 2) << "two paths";
  EXPECT_FALSE(fs::exists(dir / "wlbj.db"));

  EXPECT_EQ(run_tool(db + " --demo"), 0);
  ASSERT_TRUE(fs::exists(dir / "wlbj.db"));
  const std::string made = bytes_of(dir / "wlbj.db");
  EXPECT_EQ(run_tool(db + " --demo"), 1) << "refuses to overwrite";
  EXPECT_EQ(bytes_of(dir / "wlbj.db"), made);
  EXPECT_EQ(run_tool(db), 0) << "an existing database: its clear passwords are hashed";
  EXPECT_EQ(run_tool("'" + (dir / "none" / "wlbj.db").string() + "'"), 1);
}

}  // namespace

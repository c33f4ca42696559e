// The fixture of the start-up tests: a temporary working folder, with the ODBC ini and the
// program's registry file in a temporary folder too (the user's own files are never read or
// written), set for each test and put back after it.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/core/application.h"
#include "runtime/sql/transaction.h"
#include "test_support/temp_folder.h"

namespace app_core_test {

namespace fs = std::filesystem;

// Output of a shell command run with the test's ODBC ini.
inline std::string run(const std::string& command) {
  std::string out;
  FILE* f = popen(command.c_str(), "r");
  if (!f) return out;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, f)) out += buffer;
  pclose(f);
  return out;
}

// The driver manager keeps data source values it has read for the life of the process, so
// every test of this program uses the same folders, emptied between tests.
class application_test : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    suite_folder_ = std::make_unique<test_support::temp_folder>("application_test");
    suite_root_ = suite_folder_->path();
  }
  static void TearDownTestSuite() { suite_folder_.reset(); }

  void SetUp() override {
    root_ = suite_root_;
    for (const auto& e : fs::directory_iterator(root_)) fs::remove_all(e.path());
    fs::create_directory(root_ / "work");
    fs::create_directory(root_ / "other");
    setenv("ODBCINI", (root_ / "odbc.ini").c_str(), 1);
    setenv("CASHBOOK_REGISTRY", (root_ / "registry.ini").c_str(), 1);
    old_dir_ = fs::current_path();
    fs::current_path(root_ / "work");
  }
  void TearDown() override {
    rt::sqlca.disconnect();
    fs::current_path(old_dir_);
    unsetenv("ODBCINI");
    unsetenv("CASHBOOK_REGISTRY");
  }

  app::application_hooks counting_hooks() {
    app::application_hooks h;
    h.open_login = [this] { ++logins_; };
    h.close_all_windows = [this] { ++closes_; };
    h.quit = [this] { ++quits_; };
    return h;
  }

  std::string odbc(const std::string& args) {
    return run("ODBCINI=" + (root_ / "odbc.ini").string() + " " + args + " 2>&1");
  }

  static inline fs::path suite_root_;
  static inline std::unique_ptr<test_support::temp_folder> suite_folder_;
  fs::path root_, old_dir_;
  int logins_ = 0, closes_ = 0, quits_ = 0;
};

}  // namespace app_core_test

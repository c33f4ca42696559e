// Start-up on a damaged database file: one message naming the file and SQLite's finding, no
// connection, no sign-in, and not a byte of the file changed.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/core/application.h"
#include "runtime/message/message_sink.h"
#include "runtime/sql/transaction.h"
#include "test_support/temp_folder.h"
#include "tools/initdb/database_setup.h"

namespace {

namespace fs = std::filesystem;

std::string bytes_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(application, ADamagedDatabaseIsReportedAndTheProgramEndsWithoutWritingIt) {
  const test_support::temp_folder root("application_damaged");
  const fs::path work = root.path() / "work";
  fs::create_directory(work);
  const fs::path db = work / "wlbj.db";
  tools::database_setup setup;
  ASSERT_EQ(setup.create(db.string(), true), 1) << setup.error();
  fs::resize_file(db, 30000);
  const std::string before = bytes_of(db);
  setenv("ODBCINI", (root.path() / "odbc.ini").c_str(), 1);
  setenv("CASHBOOK_REGISTRY", (root.path() / "registry.ini").c_str(), 1);
  const fs::path old_dir = fs::current_path();
  fs::current_path(work);

  rt::message_recorder messages;
  int logins = 0;
  app::application_hooks hooks;
  hooks.open_login = [&logins] { ++logins; };
  app::application a(hooks);
  EXPECT_EQ(a.open(), -1);
  EXPECT_EQ(logins, 0);
  EXPECT_FALSE(rt::sqlca.connected());
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(messages.messages()[0],
            (rt::message{"提示",
                         "数据库文件已损坏: " + db.string() + "\ndatabase disk image is malformed",
                         rt::icon::information}));
  EXPECT_EQ(bytes_of(db), before);

  fs::current_path(old_dir);
  unsetenv("ODBCINI");
  unsetenv("CASHBOOK_REGISTRY");
}

}  // namespace

// Start-up on a damaged database file: one message naming the file and SQLite's finding, no
// connection, no sign-in, and not a byte of the file changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/core/application.h"
#include "app/core/tests/application_fixture.h"
#include "runtime/message/message_sink.h"
#include "runtime/sql/transaction.h"
#include "tools/initdb/database_setup.h"

namespace {

namespace fs = std::filesystem;

std::string bytes_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

using app_core_test::application_test;

TEST_F(application_test, ADamagedDatabaseIsReportedAndTheProgramEndsWithoutWritingIt) {
  const fs::path db = root_ / "work" / "wlbj.db";
  tools::database_setup setup;
  ASSERT_EQ(setup.create(db.string(), true), 1) << setup.error();
  fs::resize_file(db, 30000);
  const std::string before = bytes_of(db);

  rt::message_recorder messages;
  app::application a(counting_hooks());
  EXPECT_EQ(a.open(), -1);
  EXPECT_EQ(logins_, 0);
  EXPECT_FALSE(rt::sqlca.connected());
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(messages.messages()[0],
            (rt::message{"提示",
                         "数据库文件已损坏: " + db.string() + "\ndatabase disk image is malformed",
                         rt::icon::information}));
  EXPECT_EQ(bytes_of(db), before);
}

}  // namespace

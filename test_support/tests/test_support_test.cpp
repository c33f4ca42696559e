// The temporary folder is removed with everything in it, and the temporary database is
// reachable through its own data source only while the object lives.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "test_support/temp_database.h"
#include "test_support/temp_folder.h"

namespace {

TEST(temp_folder, TempFolderIsRemovedWithWhatItHolds) {
  std::filesystem::path kept;
  {
    test_support::temp_folder folder("test_support");
    ASSERT_FALSE(folder.path().empty());
    kept = folder.path();
    std::filesystem::create_directories(folder / "a" / "b");
    std::ofstream(folder.file("a/b/c.txt")) << "x";
    EXPECT_TRUE(std::filesystem::exists(folder / "a/b/c.txt"));
  }
  EXPECT_FALSE(std::filesystem::exists(kept));
}

TEST(temp_database, TempDatabaseConnectsThroughItsOwnSourceAndCleansUp) {
  std::filesystem::path kept;
  {
    test_support::temp_database db;
    ASSERT_EQ(db.open("ts_src"), "");
    kept = db.dir;
    ASSERT_NE(getenv("ODBCINI"), nullptr);
    EXPECT_EQ(std::string(getenv("ODBCINI")), (db.dir / "odbc.ini").string());
    EXPECT_EQ(db.journal("2024-01-02", 1, "摘要", "1.50", "0", "现金"), "");
    std::optional<std::int64_t> n;
    ASSERT_EQ(db.tr.select_into("select count(*) from 收入支出明细表", {}, {&n}), 0);
    EXPECT_EQ(n.value_or(-1), 1);
  }
  EXPECT_EQ(getenv("ODBCINI"), nullptr);
  EXPECT_FALSE(std::filesystem::exists(kept));
}

}  // namespace

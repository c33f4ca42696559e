// The start-up's check of the database file: every kind of damage is named by the checker's
// first finding, a whole database and a missing file pass, and the file's bytes never change.
#include "runtime/sql/database_check.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "test_support/temp_folder.h"
#include "tools/initdb/database_setup.h"

namespace {

namespace fs = std::filesystem;

std::string bytes_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void write_bytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Why the file cannot be used (damaged or no database), or nothing.
std::optional<std::string> damage_of(const fs::path& path) {
  const rt::database_report found = rt::check_database(path.string());
  if (found.state != rt::database_state::damaged &&
      found.state != rt::database_state::not_a_database)
    return {};
  return found.finding;
}

TEST(database_check, DamageIsNamedByTheCheckersFirstFindingAndNothingIsWritten) {
  const test_support::temp_folder folder("database_check");
  const fs::path whole = folder.path() / "whole.db";
  tools::database_setup setup;
  ASSERT_EQ(setup.create(whole.string(), true), 1) << setup.error();
  const std::string good = bytes_of(whole);
  ASSERT_GT(good.size(), 30000u);

  // A b-tree page whose first cell points past the end of the file.
  std::string bad_pointer = good;
  const std::size_t page = 4096;
  const std::size_t header = page * 3;  // page 4, an interior page of the demo journal
  ASSERT_EQ(static_cast<unsigned char>(bad_pointer[header]), 0x05u) << "an interior table page";
  const auto cell =
      static_cast<std::size_t>(static_cast<unsigned char>(bad_pointer[header + 12]) << 8 |
                               static_cast<unsigned char>(bad_pointer[header + 13]));
  bad_pointer.replace(page * 3 + cell, 4, std::string("\x00\x00\x10\x00", 4));

  struct Case {
    const char* why;
    std::string bytes;
    const char* damage;  // nullptr: none
  } cases[] = {
      {"whole", good, nullptr},
      {"cut to 30,000 bytes", good.substr(0, 30000), "database disk image is malformed"},
      {"cut to its first page", good.substr(0, page), "database disk image is malformed"},
      {"a page pointing outside the file", bad_pointer,
       "On tree page 4 cell 0: invalid page number 4096"},
      {"no database at all", "这不是数据库\n", "file is not a database"},
      {"empty", "", "no tables"},
  };
  for (const auto& c : cases) {
    const fs::path db = folder.path() / "wlbj.db";
    write_bytes(db, c.bytes);
    const std::optional<std::string> damage = damage_of(db);
    if (c.damage) {
      EXPECT_EQ(damage.value_or("(none)"), c.damage) << c.why;
    } else {
      EXPECT_FALSE(damage) << c.why << ": " << *damage;
    }
    EXPECT_EQ(bytes_of(db), c.bytes) << c.why << ": nothing is written to the file";
    for (const char* beside : {"-wal", "-shm", "-journal"}) {
      EXPECT_FALSE(fs::exists(db.string() + beside)) << c.why << ": nothing is made beside it";
    }
  }
  EXPECT_FALSE(damage_of(folder.path() / "missing.db"));
  EXPECT_FALSE(fs::exists(folder.path() / "missing.db"));
}

TEST(database_check, ADatabaseInUseIsCheckedWithTheLogOfTheProgramUsingIt) {
  const test_support::temp_folder folder("database_check_log");
  // A path that needs escaping in a file name URI.
  const fs::path db = folder.path() / "账 100% #1?.db";
  sqlite3* other = nullptr;  // another program, whose table is only in its log so far
  ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other,
                         "pragma journal_mode=wal; pragma wal_autocheckpoint=0; "
                         "create table 用户 (编号 char(50) primary key);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  ASSERT_TRUE(fs::exists(db.string() + "-wal"));
  EXPECT_FALSE(damage_of(db));
  sqlite3_close(other);
  // Alone (the log checkpointed and gone), the same file under the same odd name.
  ASSERT_FALSE(fs::exists(db.string() + "-wal"));
  EXPECT_FALSE(damage_of(db));
  fs::resize_file(db, 100);
  EXPECT_EQ(damage_of(db).value_or("(none)"), "database disk image is malformed");
}

}  // namespace

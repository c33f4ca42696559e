// The setup tool's database: schema and demo data, refusal to overwrite, the password
// conversion, and a start-up that connects to what it made.
#include "tools/initdb/database_setup.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "app/core/application.h"
#include "runtime/message/message_sink.h"
#include "runtime/sql/transaction.h"
#include "session/f_hash_password.h"
#include "test_support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Rows of a query on a database file, each value as text ("" for null).
std::vector<std::vector<std::string>> query(const fs::path& db_path, const std::string& sql) {
  std::vector<std::vector<std::string>> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(db_path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return rows;
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int c = 0; c < sqlite3_column_count(st); ++c) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
        row.emplace_back(t ? t : "");
      }
      rows.push_back(row);
    }
  }
  // The statement goes before the connection: sqlite3_close refuses to close while a statement is
  // open. After a failed prepare `st` is null, which sqlite3_finalize accepts.
  sqlite3_finalize(st);
  sqlite3_close(db);
  return rows;
}

std::string one(const fs::path& db, const std::string& sql) {
  auto rows = query(db, sql);
  return rows.empty() || rows[0].empty() ? std::string("<none>") : rows[0][0];
}

// Bytes of UTF-8 text in code page 936: one per ASCII character, two per other character.
std::size_t cp936_bytes(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s) {
    // Only the first byte of a character counts; continuation bytes (10xxxxxx) add nothing. "a中"
    // is 61 E4 B8 AD in UTF-8: 1 + 2 + 0 + 0 = 3.
    if (c < 0x80)
      n += 1;
    else if ((c & 0xC0) != 0x80)
      n += 2;
  }
  return n;
}

// Returns void because ASSERT_EQ needs it. A failed open leaves only this function, and the
// calling test goes on.
void exec(const fs::path& db_path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(db_path.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(db);
}

class database_setup_test : public ::testing::Test {
 protected:
  std::size_t files_in_dir() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {}));
  }

  // Declared before dir_, which is initialised from it; the folder is removed after each test.
  test_support::temp_folder tmp_{"database_setup_test"};
  fs::path dir_ = tmp_.path();
  tools::database_setup setup_;
};

TEST_F(database_setup_test, SchemaOnlyGivesSevenEmptyTablesInWal) {
  fs::path db = dir_ / "wlbj.db";
  ASSERT_EQ(setup_.create(db, false), 1) << setup_.error();
  // Counted before the first query: opening a database in WAL mode can put -wal and -shm files
  // beside it.
  EXPECT_EQ(files_in_dir(), 1u) << "no temporary file is left";
  auto tables = query(db,
                      "select name from sqlite_master where type = 'table' and name not "
                      "like 'sqlite%' order by name");
  EXPECT_EQ(tables.size(), 7u);
  EXPECT_EQ(one(db, "select count(*) from 收入支出明细表"), "0");
  // WAL mode is stored in the file, so this new connection sees what create() set.
  EXPECT_EQ(one(db, "pragma journal_mode"), "wal");
  // Journal columns in the documented order, 勾对日期 last.
  auto cols = query(db, "pragma table_info(收入支出明细表)");
  // In a row of table_info, index 1 is the column's name and index 2 its declared type.
  ASSERT_EQ(cols.size(), 19u);
  EXPECT_EQ(cols.front()[1], "编号");
  EXPECT_EQ(cols.back()[1], "勾对日期");
  EXPECT_EQ(cols[6][2], "decimal(18,2)");
}

TEST_F(database_setup_test, DemoDataHasTwoMonthsOfRowsAndHashedUsers) {
  fs::path db = dir_ / "wlbj.db";
  ASSERT_EQ(setup_.create(db, true), 1) << setup_.error();
  // The first seven characters of a date are its year and month: "2024-01-02" gives "2024-01".
  EXPECT_EQ(one(db, "select count(distinct substr(日期, 1, 7)) from 收入支出明细表"), "2");
  EXPECT_GT(std::stoi(one(db, "select count(*) from 收入支出明细表 where 类别 = '现金'")), 60);
  EXPECT_GT(std::stoi(one(db, "select count(*) from 收入支出明细表 where 类别 = '银行'")), 60);
  EXPECT_GT(std::stoi(one(db,
                          "select count(*) from (select 日期 from 收入支出明细表 group by "
                          "日期 having count(*) >= 2)")),
            30)
      << "several rows on most days";
  // Statement lines that match journal amounts, both ways, and some that match none.
  EXPECT_GT(std::stoi(one(db,
                          "select count(*) from 银行对账单 s where s.银行贷方 > 0 and exists "
                          "(select 1 from 收入支出明细表 j where j.类别 = '银行' and "
                          "j.借方金额 = s.银行贷方)")),
            10);
  // The sides are crossed here as in the query above: what the bank books as a debit is a credit
  // in the journal.
  EXPECT_GT(std::stoi(one(db,
                          "select count(*) from 银行对账单 s where s.银行借方 > 0 and exists "
                          "(select 1 from 收入支出明细表 j where j.类别 = '银行' and "
                          "j.贷方金额 = s.银行借方)")),
            10);
  for (const char* t : {"人员资料", "往来单位", "结算方式", "银行资料"})
    EXPECT_GT(std::stoi(one(db, std::string("select count(*) from ") + t)), 1) << t;
  auto users = query(db, "select 编号, 姓名, 密码 from 用户 order by 编号");
  ASSERT_EQ(users.size(), 2u);
  EXPECT_TRUE(session::f_check_password(std::string("demo123"), users[0][2]));
  EXPECT_TRUE(session::f_check_password(std::string("demo123"), users[1][2]));
  // Both users have the same password, yet the stored strings must differ.
  EXPECT_NE(users[0][2], users[1][2]);
  // Every journal name of a handler or preparer is a user's name.
  EXPECT_EQ(one(db,
                "select count(*) from 收入支出明细表 where 经手人 not in (select 姓名 from 用户) "
                "or 制单人 not in (select 姓名 from 用户)"),
            "0");
  // Checks the shape only: "2024-13-99" would pass, "2024-1-2" would be counted. A null date is
  // not counted either, since the comparison gives null.
  EXPECT_EQ(one(db,
                "select count(*) from 收入支出明细表 where 日期 not glob "
                "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'"),
            "0");
}

TEST_F(database_setup_test, DemoTextFitsTheColumnsInCodePage936Bytes) {
  fs::path db = dir_ / "wlbj.db";
  ASSERT_EQ(setup_.create(db, true), 1) << setup_.error();
  // The whole type must match: "char(20)" gives the limit 20, while "decimal(18,2)" is skipped.
  const std::regex char_type(R"(char\((\d+)\))");
  for (const auto& table :
       query(db,
             "select name from sqlite_master where type = 'table' and name not like "
             "'sqlite%'")) {
    for (const auto& col : query(db, "pragma table_info(" + table[0] + ")")) {
      std::smatch m;
      if (!std::regex_match(col[2], m, char_type)) continue;
      std::size_t limit = std::stoul(m[1]);
      for (const auto& v : query(db, "select " + col[1] + " from " + table[0]))
        EXPECT_LE(cp936_bytes(v[0]), limit) << table[0] << "." << col[1] << " = " << v[0];
    }
  }
}

TEST_F(database_setup_test, RefusesToOverwriteAnExistingFile) {
  fs::path db = dir_ / "wlbj.db";
  // The temporary stream is closed at the end of this statement, so the text is in the file before
  // create() runs.
  std::ofstream(db) << "keep me";
  EXPECT_EQ(setup_.create(db, true), -1);
  EXPECT_FALSE(setup_.error().empty());
  std::ifstream in(db);
  std::string content;
  std::getline(in, content);
  EXPECT_EQ(content, "keep me");
  EXPECT_EQ(files_in_dir(), 1u);
}

TEST_F(database_setup_test, FolderThatDoesNotExistFails) {
  // The check for an existing file finds none here; the failure comes from mkstemp, which makes
  // the temporary file beside `path`.
  EXPECT_EQ(setup_.create(dir_ / "none" / "wlbj.db", false), -1);
  EXPECT_FALSE(setup_.error().empty());
}

TEST_F(database_setup_test, ClearPasswordsAreHashedOnceNullAndEmptyStay) {
  fs::path db = dir_ / "wlbj.db";
  ASSERT_EQ(setup_.create(db, false), 1);
  std::string hashed = *session::f_hash_password(std::string("old"));
  // One user for each case: clear text, already a hash, null and empty. Only 'a' is converted,
  // hence the count of 1 below.
  exec(db, "insert into 用户 values ('a', '甲', 'clear 1'), ('b', '乙', '" + hashed +
               "'), ('c', '丙', null), ('d', '丁', '')");
  EXPECT_EQ(setup_.hash_clear_passwords(db), 1) << setup_.error();
  EXPECT_TRUE(session::f_check_password(std::string("clear 1"),
                                        one(db, "select 密码 from 用户 where 编号 = 'a'")));
  // The same string, not just one that matches "old": hashing the hash again would lock the user
  // out.
  EXPECT_EQ(one(db, "select 密码 from 用户 where 编号 = 'b'"), hashed);
  EXPECT_EQ(one(db, "select 密码 is null from 用户 where 编号 = 'c'"), "1");
  EXPECT_EQ(one(db, "select 密码 from 用户 where 编号 = 'd'"), "");
  EXPECT_EQ(setup_.hash_clear_passwords(db), 0) << "a second run finds nothing to hash";
}

TEST_F(database_setup_test, HashingAFileThatIsNoDatabaseFails) {
  fs::path db = dir_ / "wlbj.db";
  std::ofstream(db) << "not a database at all, just text that is long enough to be read";
  // SQLite reads the header only when a statement needs it, so the open succeeds and "begin
  // immediate" is what fails.
  EXPECT_EQ(setup_.hash_clear_passwords(db), -1);
  EXPECT_FALSE(setup_.error().empty());
  // Opened without SQLITE_OPEN_CREATE, so a missing file is an error and is not created.
  EXPECT_EQ(setup_.hash_clear_passwords(dir_ / "missing.db"), -1);
  EXPECT_FALSE(fs::exists(dir_ / "missing.db"));
}

TEST_F(database_setup_test, StartUpConnectsToTheToolsDatabaseAndSignsInTheDemoUser) {
  ASSERT_EQ(setup_.create(dir_ / "wlbj.db", true), 1);
  setenv("ODBCINI", (dir_ / "odbc.ini").c_str(), 1);
  setenv("CASHBOOK_REGISTRY", (dir_ / "registry.ini").c_str(), 1);
  // The working folder and the two variables belong to the whole process, so they are put back at
  // the end for the tests that follow.
  fs::path old = fs::current_path();
  fs::current_path(dir_);
  int logins = 0;
  // Outlives the application below, so messages sent while it is destroyed are recorded too.
  rt::message_recorder messages;
  {
    // The first hook only counts its calls; open() is expected to call it once.
    app::application a(app::application_hooks{[&] { ++logins; }, {}, {}, {}, {}});
    EXPECT_EQ(a.open(), 1) << rt::sqlca.SQLErrText;
    EXPECT_EQ(logins, 1);
    std::optional<std::string> pwd;
    EXPECT_EQ(rt::sqlca.select_into("select 密码 from 用户 where 编号 = ?", {rt::sql_text("001")},
                                    {&pwd}),
              0);
    EXPECT_TRUE(session::f_check_password(std::string("demo123"), pwd));
    EXPECT_FALSE(session::f_check_password(std::string("demo124"), pwd));
    // rt::sqlca is not owned by this block, so it is disconnected by hand before the fixture
    // removes the folder with the database.
    rt::sqlca.disconnect();
  }
  EXPECT_TRUE(messages.messages().empty());
  fs::current_path(old);
  unsetenv("ODBCINI");
  unsetenv("CASHBOOK_REGISTRY");
}

}  // namespace

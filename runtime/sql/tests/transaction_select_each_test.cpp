// A select that hands each fetched row over at once: rows in order, a sink that stops the
// select, a select without rows and a driver error.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/sql/transaction.h"

namespace {

namespace fs = std::filesystem;

// Every test starts from its own new folder holding an odbc.ini, a database file and three
// committed rows, so no test sees rows another one wrote.
class SelectEachTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the folder's name over the X's, so this must be a writable array, not a
    // pointer to a literal.
    char tmpl[] = "/tmp/select_each_test.XXXXXX";
    dir_ = mkdtemp(tmpl);
    std::ofstream ini(dir_ / "odbc.ini");
    ini << "[ODBC Data Sources]\ne_src=SQLite3\n\n[e_src]\nDriver=SQLite3\nDatabase="
        << (dir_ / "e.db").string() << "\n";
    // Closing flushes the text; connect() below looks up e_src in this file and needs it complete.
    ini.close();
    setenv("ODBCINI", (dir_ / "odbc.ini").c_str(), 1);
    tr_.DBMS = "ODBC";
    tr_.DBParm = "ConnectString='DSN=e_src'";
    ASSERT_EQ(tr_.connect(), 0) << tr_.SQLErrText;
    ASSERT_EQ(tr_.execute("create table 摘要 (编号 integer, 文字 varchar(600))", {}), 0);
    // A text longer than one read of the driver's buffer, and a null.
    const std::vector<std::vector<rt::sql_value>> rows = {
        {rt::sql_int(1), rt::sql_text("现金收入")},
        {rt::sql_int(2), rt::sql_text(std::string(1500, 'x'))},
        {rt::sql_int(3), rt::sql_value{rt::sql_null{}}}};
    for (const auto& row : rows) {
      ASSERT_EQ(tr_.execute("insert into 摘要 values (?, ?)", row), 0) << tr_.SQLErrText;
    }
    ASSERT_EQ(tr_.commit(), 0);
  }
  void TearDown() override {
    // The connection goes first, while its database file and ODBCINI are still there.
    tr_.disconnect();
    unsetenv("ODBCINI");
    fs::remove_all(dir_);
  }

  fs::path dir_;
  rt::transaction tr_;
};

TEST_F(SelectEachTest, RowsArriveInOrderAsSelectRowsReadsThem) {
  std::vector<rt::sql_column> columns;
  std::vector<rt::sql_row> seen;
  const char* sql = "select 编号, 文字 from 摘要 order by 编号";
  // The sink copies the row and returns true to ask for the next one.
  EXPECT_EQ(tr_.select_each(sql, {}, columns, [&](rt::sql_row& row) {
    seen.push_back(row);
    return true;
  }),
            0);
  rt::sql_rows all;
  ASSERT_EQ(tr_.select_rows(sql, {}, all), 0);
  EXPECT_EQ(seen, all.rows);
  ASSERT_EQ(seen.size(), 3u);
  // The long text must come back whole, its pieces joined: 1500 bytes, none lost or doubled.
  EXPECT_EQ(seen[1][1]->size(), 1500u);
  EXPECT_EQ(seen[2][1], std::nullopt);
  ASSERT_EQ(columns.size(), 2u);
  EXPECT_EQ(columns[1].name, "文字");
}

TEST_F(SelectEachTest, AStoppingSinkEndsTheSelect) {
  std::vector<rt::sql_column> columns;
  int calls = 0;
  // The first call gives 1 < 2, go on; the second gives 2 < 2, stop. The third row is never handed
  // over.
  EXPECT_EQ(tr_.select_each("select 编号 from 摘要 order by 编号", {}, columns,
                            [&](rt::sql_row&) { return ++calls < 2; }),
            -1);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(tr_.SQLCode, -1);
  // An empty text tells a stop by the sink from a driver error, which also gives -1.
  EXPECT_EQ(tr_.SQLErrText, "");
}

TEST_F(SelectEachTest, NoRowsAndDriverErrors) {
  struct Case {
    const char* sql;
    int code;
    std::size_t columns;
  } cases[] = {{"select 编号, 文字 from 摘要 where 编号 > 9", 100, 2},
               {"select 编号 from 没有的表", -1, 0}};
  for (const Case& c : cases) {
    // The stale entry must go in both cases: replaced by the two columns of the empty select,
    // cleared to none by the failing one.
    std::vector<rt::sql_column> columns{rt::sql_column{"stale"}};
    int calls = 0;
    EXPECT_EQ(tr_.select_each(c.sql, {}, columns, [&](rt::sql_row&) { return ++calls > 0; }),
              c.code)
        << c.sql;
    EXPECT_EQ(calls, 0) << c.sql;
    EXPECT_EQ(columns.size(), c.columns) << c.sql;
    EXPECT_EQ(tr_.SQLErrText.empty(), c.code != -1) << c.sql;
  }
}

}  // namespace

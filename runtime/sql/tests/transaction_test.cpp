// The transaction object against a real SQLite database reached through unixODBC, with the
// data source in a temporary ODBC ini (the user's own ini is never read or written).
#include "runtime/sql/transaction.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "test_support/odbc_source.h"
#include "test_support/sqlite_connection.h"
#include "test_support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class transaction_test : public ::testing::Test {
 protected:
  void SetUp() override {
    source_ =
        std::make_unique<test_support::odbc_source>(dir_ / "odbc.ini", "t_src", dir_ / "t.db");
    tr_.DBMS = "ODBC";
    tr_.DBParm = source_->dbparm();
    ASSERT_EQ(tr_.connect(), 0) << tr_.SQLErrText;
    ASSERT_EQ(tr_.execute("create table 结算方式 (结算方式 char(20) primary key)", {}), 0)
        << tr_.SQLErrText;
    ASSERT_EQ(tr_.execute("create table 用户 (编号 char(50) primary key, 姓名 char(50), "
                          "密码 char(128))",
                          {}),
              0);
    ASSERT_EQ(tr_.execute("create table 银行对账单 (编号 integer primary key autoincrement, "
                          "日期 date, 银行借方 decimal(18,2))",
                          {}),
              0);
    ASSERT_EQ(tr_.execute("insert into 用户 values (?, ?, ?)",
                          {rt::sql_text("01"), rt::sql_text("张三"), rt::sql_text("x")}),
              0);
    ASSERT_EQ(tr_.commit(), 0);
  }
  void TearDown() override {
    tr_.disconnect();
    source_.reset();
  }

  test_support::temp_folder tmp_{"transaction_test"};
  fs::path dir_ = tmp_.path();
  std::unique_ptr<test_support::odbc_source> source_;
  rt::transaction tr_;
};

TEST_F(transaction_test, SelectIntoFoundSetsVariables) {
  std::optional<std::string> name, pwd;
  EXPECT_EQ(tr_.select_into("select 姓名, 密码 from 用户 where 编号 = ?", {rt::sql_text("01")},
                            {&name, &pwd}),
            0);
  EXPECT_EQ(name, "张三");
  EXPECT_EQ(pwd, "x");
}

TEST_F(transaction_test, SelectIntoNotFoundLeavesVariables) {
  std::optional<std::string> pwd = "untouched";
  EXPECT_EQ(tr_.select_into("select 密码 from 用户 where 编号 = ?", {rt::sql_text("99")}, {&pwd}),
            100);
  EXPECT_EQ(tr_.SQLCode, 100);
  EXPECT_EQ(pwd, "untouched");
}

TEST_F(transaction_test, SelectIntoNullColumnGivesNull) {
  ASSERT_EQ(tr_.execute("update 用户 set 密码 = ? where 编号 = ?",
                        {rt::sql_value{rt::sql_null{}}, rt::sql_text("01")}),
            0);
  std::optional<std::string> pwd = "before";
  EXPECT_EQ(tr_.select_into("select 密码 from 用户 where 编号 = ?", {rt::sql_text("01")}, {&pwd}),
            0);
  EXPECT_EQ(pwd, std::nullopt);
}

TEST_F(transaction_test, CountIntoInteger) {
  std::optional<std::int32_t> n;
  EXPECT_EQ(
      tr_.select_into("select count(*) from 用户 where 姓名 = ?", {rt::sql_text("张三")}, {&n}), 0);
  EXPECT_EQ(n, 1);
}

TEST_F(transaction_test, TextIntoIntegerFailsAndLeavesVariables) {
  std::optional<std::int32_t> n = 7;
  std::optional<std::string> s = "keep";
  EXPECT_EQ(tr_.select_into("select 编号, 姓名 from 用户", {}, {&s, &n}), -1);
  EXPECT_EQ(n, 7);
  EXPECT_EQ(s, "keep");
}

TEST_F(transaction_test, UpdateCommitIsSeenByAnotherConnection) {
  ASSERT_EQ(tr_.execute("update 用户 set 密码 = ? where 编号 = ?",
                        {rt::sql_text("新"), rt::sql_text("01")}),
            0);
  EXPECT_EQ(tr_.SQLNRows, 1);
  ASSERT_EQ(tr_.commit(), 0);
  rt::transaction other;
  other.DBMS = "ODBC";
  other.DBParm = tr_.DBParm;
  ASSERT_EQ(other.connect(), 0) << other.SQLErrText;
  std::optional<std::string> pwd;
  EXPECT_EQ(other.select_into("select 密码 from 用户 where 编号 = ?", {rt::sql_text("01")}, {&pwd}),
            0);
  EXPECT_EQ(pwd, "新");
}

TEST_F(transaction_test, RollbackUndoesUncommittedWork) {
  ASSERT_EQ(tr_.execute("insert into 结算方式 values (?)", {rt::sql_text("支票")}), 0);
  ASSERT_EQ(tr_.rollback(), 0);
  std::optional<std::int32_t> n;
  ASSERT_EQ(tr_.select_into("select count(*) from 结算方式", {}, {&n}), 0);
  EXPECT_EQ(n, 0);
}

// The database ends a transaction by itself on a full disk, an I/O error, an interrupt or
// without memory; a trigger's ROLLBACK does the same at will. The writes after it are one
// transaction again: seen by nobody before the COMMIT, taken back by a ROLLBACK, and a
// COMMIT commits them, whether the next transaction begins by begin() or by its first write.
TEST_F(transaction_test, AfterTheDatabaseEndedTheTransactionTheNextWritesAreOneTransaction) {
  test_support::sqlite_connection other;  // another program
  ASSERT_TRUE(other.open(dir_ / "t.db"));
  ASSERT_EQ(other.exec("create trigger full before insert on 结算方式 when new.结算方式 = '满' "
                       "begin select raise(rollback, 'database or disk is full'); end"),
            SQLITE_OK);
  auto methods = [&other] { return other.rows("select 结算方式 from 结算方式 order by 1"); };
  for (const bool by_begin : {false, true}) {
    SCOPED_TRACE(by_begin ? "begin()" : "the first write");
    ASSERT_EQ(other.exec("delete from 结算方式"), SQLITE_OK);
    if (by_begin) {
      ASSERT_EQ(tr_.begin(), 0) << tr_.SQLErrText;
    }
    ASSERT_EQ(tr_.execute("insert into 结算方式 values (?)", {rt::sql_text("甲")}), 0);
    EXPECT_LT(tr_.execute("insert into 结算方式 values (?)", {rt::sql_text("满")}), 0);
    tr_.rollback();
    EXPECT_EQ(methods(), "");

    if (by_begin) {
      ASSERT_EQ(tr_.begin(), 0) << tr_.SQLErrText;
    }
    ASSERT_EQ(tr_.execute("insert into 结算方式 values (?)", {rt::sql_text("乙")}), 0);
    EXPECT_EQ(methods(), "") << "nothing is seen before the COMMIT";
    ASSERT_EQ(tr_.rollback(), 0) << tr_.SQLErrText;
    EXPECT_EQ(methods(), "") << "the ROLLBACK takes it back";

    if (by_begin) {
      ASSERT_EQ(tr_.begin(), 0) << tr_.SQLErrText;
    }
    ASSERT_EQ(tr_.execute("insert into 结算方式 values (?)", {rt::sql_text("丙")}), 0);
    ASSERT_EQ(tr_.execute("insert into 结算方式 values (?)", {rt::sql_text("丁")}), 0);
    EXPECT_EQ(methods(), "");
    ASSERT_EQ(tr_.commit(), 0) << tr_.SQLErrText;
    EXPECT_EQ(methods(), "丁;丙;");
  }
}

// begin() rolls back what was left open before it: the save holds only its own writes.
TEST_F(transaction_test, BeginRollsBackWorkLeftOpen) {
  ASSERT_EQ(tr_.execute("insert into 结算方式 values (?)", {rt::sql_text("旧")}), 0);
  ASSERT_EQ(tr_.begin(), 0) << tr_.SQLErrText;
  ASSERT_EQ(tr_.execute("insert into 结算方式 values (?)", {rt::sql_text("新")}), 0);
  ASSERT_EQ(tr_.commit(), 0);
  rt::sql_rows rows;
  ASSERT_EQ(tr_.select_rows("select 结算方式 from 结算方式", {}, rows), 0);
  ASSERT_EQ(rows.rows.size(), 1u);
  EXPECT_EQ(rows.rows[0][0], "新");
}

TEST_F(transaction_test, DuplicateKeyGivesNegativeCodeAndDriverText) {
  ASSERT_EQ(tr_.execute("insert into 结算方式 values (?)", {rt::sql_text("现金")}), 0);
  EXPECT_LT(tr_.execute("insert into 结算方式 values (?)", {rt::sql_text("现金")}), 0);
  EXPECT_LT(*tr_.SQLCode, 0);
  EXPECT_NE(tr_.SQLErrText.find("UNIQUE"), std::string::npos) << tr_.SQLErrText;
}

TEST_F(transaction_test, UpdateOfNoRowGivesNotFound) {
  EXPECT_EQ(tr_.execute("update 用户 set 密码 = ? where 编号 = ?",
                        {rt::sql_text("p"), rt::sql_text("nobody")}),
            100);
  EXPECT_EQ(tr_.SQLNRows, 0);
}

TEST_F(transaction_test, InsertGivesIdentityAndKeepsItsOutcome) {
  ASSERT_EQ(tr_.execute("insert into 银行对账单 (日期, 银行借方) values (?, ?)",
                        {rt::sql_text("2026-01-05"), rt::sql_text("1200.50")}),
            0);
  auto first = tr_.last_identity();
  ASSERT_EQ(tr_.execute("insert into 银行对账单 (日期, 银行借方) values (?, ?)",
                        {rt::sql_text("2026-01-06"), rt::sql_int(3)}),
            0);
  auto second = tr_.last_identity();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(*second, *first + 1);
  EXPECT_EQ(tr_.SQLNRows, 1);
  EXPECT_EQ(tr_.SQLCode, 0);
}

TEST_F(transaction_test, SelectRowsReadsEveryValueAsText) {
  ASSERT_EQ(tr_.execute("insert into 银行对账单 (日期, 银行借方) values (?, ?)",
                        {rt::sql_text("2026-01-05"), rt::sql_text("1200.50")}),
            0);
  ASSERT_EQ(tr_.execute("insert into 银行对账单 (日期, 银行借方) values (?, ?)",
                        {rt::sql_value{rt::sql_null{}}, rt::sql_value{2.25}}),
            0);
  rt::sql_rows rows;
  ASSERT_EQ(tr_.select_rows("select 编号, 日期, 银行借方 from 银行对账单 where 编号 > ? "
                            "order by 编号",
                            {rt::sql_int(0)}, rows),
            0);
  ASSERT_EQ(rows.columns.size(), 3u);
  EXPECT_EQ(rows.columns[1].name, "日期");
  ASSERT_EQ(rows.rows.size(), 2u);
  EXPECT_EQ(rows.rows[0][1], "2026-01-05");
  EXPECT_EQ(rows.rows[0][2], "1200.5");
  EXPECT_EQ(rows.rows[1][1], std::nullopt);
  EXPECT_EQ(rows.rows[1][2], "2.25");
  EXPECT_EQ(tr_.select_rows("select 编号 from 银行对账单 where 编号 < ?", {rt::sql_int(0)}, rows),
            100);
  EXPECT_EQ(rows.columns.size(), 1u);
}

TEST_F(transaction_test, LongTextSurvivesChunkedReads) {
  std::string long_text(3000, 'a');
  long_text += "尾";
  ASSERT_EQ(tr_.execute("update 用户 set 密码 = ? where 编号 = ?",
                        {rt::sql_text(long_text), rt::sql_text("01")}),
            0);
  std::optional<std::string> pwd;
  ASSERT_EQ(tr_.select_into("select 密码 from 用户 where 编号 = ?", {rt::sql_text("01")}, {&pwd}),
            0);
  EXPECT_EQ(pwd, long_text);
}

TEST_F(transaction_test, BoundTextIsNeverSql) {
  std::optional<std::int32_t> n;
  ASSERT_EQ(tr_.select_into("select count(*) from 用户 where 编号 = ?",
                            {rt::sql_text("' or '1'='1")}, {&n}),
            0);
  EXPECT_EQ(n, 0);
}

TEST_F(transaction_test, NotConnectedStatementsFail) {
  rt::transaction idle;
  std::optional<std::string> v;
  EXPECT_EQ(idle.select_into("select 1", {}, {&v}), -1);
  EXPECT_EQ(idle.execute("delete from 用户", {}), -1);
  EXPECT_EQ(idle.commit(), -1);
  EXPECT_FALSE(idle.SQLErrText.empty());
}

TEST(transaction, RefusesOtherDbmsAndUnknownSource) {
  test_support::temp_folder tmp("transaction_test");
  test_support::odbc_source no_sources(tmp / "odbc.ini", "", {});
  rt::transaction t;
  t.DBMS = "SYC";
  t.DBParm = "ConnectString='DSN=none_such'";
  EXPECT_EQ(t.connect(), -1);
  t.DBMS = "ODBC";
  EXPECT_EQ(t.connect(), -1);
  EXPECT_FALSE(t.SQLErrText.empty());
  EXPECT_FALSE(t.connected());
}

// select_each hands each fetched row over at once: rows in order as select_rows reads them
// (a text longer than one read of the driver's buffer, a null), a sink that stops the select,
// a select without rows and a driver error.
TEST_F(transaction_test, SelectEachHandsRowsOverInOrder) {
  ASSERT_EQ(tr_.execute("insert into 用户 values (?, ?, ?)",
                        {rt::sql_text("02"), rt::sql_text(std::string(1500, 'x')),
                         rt::sql_value{rt::sql_null{}}}),
            0);
  std::vector<rt::sql_column> columns;
  std::vector<rt::sql_row> seen;
  const char* sql = "select 编号, 姓名, 密码 from 用户 order by 编号";
  EXPECT_EQ(tr_.select_each(sql, {}, columns,
                            [&](rt::sql_row& row) {
                              seen.push_back(row);
                              return true;
                            }),
            0);
  rt::sql_rows all;
  ASSERT_EQ(tr_.select_rows(sql, {}, all), 0);
  EXPECT_EQ(seen, all.rows);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0][1], "张三");
  EXPECT_EQ(seen[1][1]->size(), 1500u);
  EXPECT_EQ(seen[1][2], std::nullopt);
  ASSERT_EQ(columns.size(), 3u);
  EXPECT_EQ(columns[1].name, "姓名");
}

// Rows are read in blocks into cells sized from the declared lengths; values longer than
// their cell (first row, within a later block, last row) come whole and in order.
TEST_F(transaction_test, SelectEachReadsValuesLongerThanTheirCells) {
  std::vector<std::string> names;
  for (int i = 0; i < 150; ++i) {
    std::string name = "名" + std::to_string(i);
    if (i == 2 || i == 70 || i == 149) name += std::string(2000 + i, 'y');
    names.push_back(name);
    char key[8];
    std::snprintf(key, sizeof key, "%03d", i + 100);
    ASSERT_EQ(tr_.execute("insert into 用户 values (?, ?, ?)",
                          {rt::sql_text(key), rt::sql_text(name), rt::sql_value{rt::sql_null{}}}),
              0);
  }
  std::vector<rt::sql_column> columns;
  std::vector<std::string> seen;
  EXPECT_EQ(
      tr_.select_each("select 姓名, 密码 from 用户 where 编号 >= '100' order by 编号", {}, columns,
                      [&](rt::sql_row& row) {
                        seen.push_back(row[0].value_or("<null>"));
                        return !row[1].has_value();
                      }),
      0);
  EXPECT_EQ(seen, names);
}

// The block fetch meets a value longer than its cell and runs the select again to read on
// from that row whole: when the table lost rows in between (here through the connection
// itself: another program cannot write while the select reads), the select fails with the
// reason, it never hands over a short result as complete.
TEST_F(transaction_test, RowsRemovedBeforeTheReRunGiveTheErrorNotAShortResult) {
  for (int i = 0; i < 150; ++i) {
    char key[8];
    std::snprintf(key, sizeof key, "%03d", i + 100);
    // Row 100 is longer than its cell: the fetch goes back to it after 99 rows handed over.
    const std::string name = i == 99 ? std::string(1000, 'y') : "名" + std::to_string(i);
    ASSERT_EQ(tr_.execute("insert into 用户 values (?, ?, null)",
                          {rt::sql_text(key), rt::sql_text(name)}),
              0);
  }
  ASSERT_EQ(tr_.commit(), 0);
  std::vector<rt::sql_column> columns;
  std::size_t handed = 0;
  std::string removed;
  const int rc = tr_.select_cells(
      "select 编号, 姓名 from 用户 where 编号 >= '100' order by 编号", {}, columns,
      [&](const rt::sql_cells&) {
        if (handed++ > 0) return true;
        // While the first block is handed over, 60 rows go.
        if (tr_.execute("delete from 用户 where 编号 >= '150' and 编号 < '210'", {}) != 0 ||
            tr_.commit() != 0) {
          removed = tr_.SQLErrText;
        }
        return true;
      });
  ASSERT_EQ(removed, "");
  EXPECT_EQ(rc, -1) << handed << " rows handed over";
  EXPECT_EQ(tr_.SQLCode, -1);
  EXPECT_EQ(tr_.SQLErrText, "The rows changed while they were read");
  EXPECT_EQ(handed, 99u) << "the rows before the long value, and none after";
}

// A text read cell by cell (after a value longer than its cell, every later row is) comes in
// parts of the driver's buffer less its terminator: every length around the parts' edges,
// and characters of two to four bytes across them, come back byte for byte, without a
// terminator inside and without a byte lost. The same texts in a char(1500) column, whose
// cells have the largest width (1,024 bytes): read in blocks up to the first that does not
// fit (1,024 bytes), cell by cell from there.
TEST_F(transaction_test, TextsOfEveryLengthAroundTheReadBuffersComeBackWhole) {
  const std::string two = "é";     // 2 bytes
  const std::string three = "和";  // 3 bytes
  const std::string four = "😀";    // 4 bytes
  auto ascii = [](std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
    return s;
  };
  std::vector<std::string> texts;
  for (std::size_t n : {0,    1,    2,    510,  511,  512,  513,  1021, 1022, 1023, 1024, 1025,
                        1533, 1534, 1535, 2045, 2046, 2047, 2048, 2049, 4096, 4097, 5000}) {
    texts.push_back(ascii(n));
  }
  // Characters across the end of the first part (511 bytes) and of the second (1022).
  for (std::size_t edge : {511, 1022}) {
    for (const std::string* c : {&two, &three, &four}) {
      for (std::size_t before = edge - c->size() + 1; before < edge; ++before) {
        texts.push_back(ascii(before) + *c + ascii(3));
      }
      texts.push_back(ascii(edge - c->size()) + *c);
    }
  }
  texts.push_back([&] {
    std::string s;
    while (s.size() < 3000) s += three + four + two;
    return s;
  }());
  ASSERT_EQ(
      tr_.execute("create table 备注 (编号 integer primary key, 短 char(20), 长 char(1500))", {}),
      0)
      << tr_.SQLErrText;
  for (const bool after_a_cut : {false, true}) {
    SCOPED_TRACE(after_a_cut ? "cell by cell after a cut" : "in blocks");
    ASSERT_EQ(tr_.execute("delete from 备注", {}), after_a_cut ? 0 : 100);
    // The first row's 短 is longer than its cell: that row and every later one are read
    // cell by cell.
    ASSERT_EQ(tr_.execute("insert into 备注 values (0, ?, '')",
                          {rt::sql_text(after_a_cut ? ascii(100) : "短")}),
              0);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      ASSERT_EQ(tr_.execute("insert into 备注 values (?, ?, ?)",
                            {rt::sql_int(static_cast<std::int64_t>(i + 1)),
                             rt::sql_text(after_a_cut ? texts[i] : "短"), rt::sql_text(texts[i])}),
                0);
    }
    ASSERT_EQ(tr_.commit(), 0);
    rt::sql_rows rows;
    ASSERT_EQ(tr_.select_rows("select 短, 长 from 备注 order by 编号", {}, rows), 0)
        << tr_.SQLErrText;
    ASSERT_EQ(rows.rows.size(), texts.size() + 1);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const rt::sql_row& row = rows.rows[i + 1];
      if (after_a_cut) {
        EXPECT_EQ(row[0], texts[i]) << "短 of " << texts[i].size() << " bytes came back as "
                                    << row[0].value_or("<null>").size() << " bytes";
      }
      EXPECT_EQ(row[1], texts[i]) << "长 of " << texts[i].size() << " bytes came back as "
                                  << row[1].value_or("<null>").size() << " bytes";
    }
  }
}

TEST_F(transaction_test, SelectEachStopsWhenTheSinkSaysSo) {
  ASSERT_EQ(tr_.execute("insert into 用户 values ('02', '李四', 'y')", {}), 0);
  std::vector<rt::sql_column> columns;
  int calls = 0;
  EXPECT_EQ(tr_.select_each("select 编号 from 用户 order by 编号", {}, columns,
                            [&](rt::sql_row&) { return ++calls < 1; }),
            -1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(tr_.SQLCode, -1);
  EXPECT_EQ(tr_.SQLErrText, "");
}

TEST_F(transaction_test, SelectEachWithoutRowsAndOnDriverErrors) {
  struct Case {
    const char* sql;
    int code;
    std::size_t columns;
  } cases[] = {{"select 编号, 姓名 from 用户 where 编号 = '99'", 100, 2},
               {"select 编号 from 没有的表", -1, 0}};
  for (const Case& c : cases) {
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

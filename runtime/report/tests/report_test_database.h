// A temporary SQLite database with the program's schema, reached through unixODBC with a
// data source in a temporary ODBC ini (the user's own ini is never read or written).
// Removed with the fixture.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "runtime/sql/transaction.h"
#include "test_support/odbc_source.h"
#include "test_support/temp_folder.h"

namespace report_test {

class database : public ::testing::Test {
 protected:
  void SetUp() override {
    source_ = std::make_unique<test_support::odbc_source>(dir_ / "odbc.ini", "rpt", dir_ / "t.db");
    tr_.DBMS = "ODBC";
    tr_.DBParm = source_->dbparm();
    ASSERT_EQ(tr_.connect(), 0) << tr_.SQLErrText;
    std::ifstream schema(std::string(CASHBOOK_SOURCE_DIR) + "/data/schema.sql");
    std::stringstream ss;
    std::string line;
    while (std::getline(schema, line)) {
      if (line.rfind("--", 0) == 0) continue;
      ss << line << "\n";
    }
    std::string all = ss.str();
    std::size_t start = 0;
    while (true) {
      std::size_t end = all.find(';', start);
      if (end == std::string::npos) break;
      std::string stmt = all.substr(start, end - start);
      start = end + 1;
      if (stmt.find_first_not_of(" \r\n\t") == std::string::npos) continue;
      ASSERT_EQ(tr_.execute(stmt, {}), 0) << tr_.SQLErrText << "\n" << stmt;
    }
    ASSERT_EQ(tr_.commit(), 0);
  }

  void TearDown() override {
    tr_.disconnect();
    source_.reset();
  }

  // One journal row; amounts as text so that they stay exact.
  void journal(const char* date, const char* debit, const char* credit, const char* kind,
               int seq = 0, const char* memo = "摘要") {
    ASSERT_EQ(tr_.execute("insert into 收入支出明细表 (日期, 当日序号, 摘要, 借方金额, 贷方金额, "
                          "方向, 类别, 勾对) values (?, ?, ?, ?, ?, '借', ?, '0')",
                          {rt::sql_text(date), rt::sql_int(seq), rt::sql_text(memo),
                           rt::sql_text(debit), rt::sql_text(credit), rt::sql_text(kind)}),
              0)
        << tr_.SQLErrText;
  }

  long count(const std::string& sql) {
    std::optional<std::int64_t> n;
    EXPECT_EQ(tr_.select_into(sql, {}, {&n}), 0) << tr_.SQLErrText;
    return n ? static_cast<long>(*n) : -1;
  }

  test_support::temp_folder tmp_{"report_engine_test"};
  std::filesystem::path dir_ = tmp_.path();
  std::unique_ptr<test_support::odbc_source> source_;
  rt::transaction tr_;
};

}  // namespace report_test

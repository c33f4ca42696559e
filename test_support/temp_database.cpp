// temp_database: see temp_database.h.
#include "test_support/temp_database.h"

#include "tools/initdb/database_setup.h"

namespace test_support {

// Sets up a database for a test in stages that depend on each other: folder, database file, ODBC
// data source, connection. open() stops at the first stage that reports a failure and returns its
// text. The destructor disconnects in its body because source_ and then folder_ are destroyed only
// after it, so the connection ends before the files go.
temp_database::~temp_database() { tr.disconnect(); }

std::string temp_database::open(const std::string& dsn, bool with_demo) {
  folder_ = std::make_unique<temp_folder>("cashbook_db");
  if (folder_->path().empty()) return "no temporary folder";
  dir = folder_->path();
  tools::database_setup setup;
  if (setup.create(file().string(), with_demo) != 1) return setup.error();
  source_ = std::make_unique<odbc_source>(dir / "odbc.ini", dsn, file());
  tr.DBMS = "ODBC";
  tr.DBParm = source_->dbparm();
  return tr.connect() == 0 ? std::string() : tr.SQLErrText;
}

std::string temp_database::journal(const char* date, int seq, const char* memo, const char* debit,
                                   const char* credit, const char* kind) {
  // Both amounts are bound as text; 方向, 经手人 and 勾对 are the same in each row.
  const int result = tr.execute(
      "insert into 收入支出明细表 (日期, 当日序号, 凭证字号, 账户, 摘要, 借方金额, 贷方金额, "
      "方向, 经手人, 类别, 勾对) values (?, ?, ?, ?, ?, ?, ?, '借', '张三', ?, '0')",
      {rt::sql_text(date), rt::sql_int(seq), rt::sql_text("记-1"), rt::sql_text("库存现金"),
       rt::sql_text(memo), rt::sql_text(debit), rt::sql_text(credit), rt::sql_text(kind)});
  return result == 0 ? std::string() : tr.SQLErrText;
}

}  // namespace test_support

// journal_database: see journal_database.h.
#include "export/e2e/journal_database.h"

#include <stdlib.h>

#include <fstream>
#include <system_error>

#include "tools/initdb/database_setup.h"

namespace export_e2e {

journal_database::~journal_database() {
  // Disconnecting comes first so that the database file is no longer in use when its folder is
  // deleted.
  tr.disconnect();
  // An empty dir means open() never got a folder, so there is nothing to undo.
  if (dir.empty()) return;
  unsetenv("ODBCINI");
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

std::string journal_database::open(const std::string& dsn) {
  // mkdtemp overwrites the X's in place, so this must be a writable array.
  char tmpl[] = "/tmp/export_e2e.XXXXXX";
  if (mkdtemp(tmpl) == nullptr) return "no temporary folder";
  dir = tmpl;
  tools::database_setup setup;
  if (setup.create((dir / "wlbj.db").string(), false) != 1) return setup.error();
  std::ofstream ini(dir / "odbc.ini");
  ini << "[ODBC Data Sources]\n"
      << dsn << "=SQLite3\n\n[" << dsn
      << "]\nDriver=SQLite3\nDatabase=" << (dir / "wlbj.db").string() << "\n";
  // Closing flushes the ini to disk before connect() needs it.
  ini.close();
  // Must precede connect(); the variable is process-wide and stays set until the destructor.
  setenv("ODBCINI", (dir / "odbc.ini").c_str(), 1);
  tr.DBMS = "ODBC";
  tr.DBParm = "ConnectString='DSN=" + dsn + "'";
  return tr.connect() == 0 ? std::string() : tr.SQLErrText;
}

std::string journal_database::journal(const char* date, int seq, const char* memo,
                                      const char* debit, const char* credit, const char* kind) {
  // Nothing is committed here: the caller commits tr. The eight bound values follow the
  // placeholders' order, so kind, bound last, fills 类别.
  const int result = tr.execute(
      "insert into 收入支出明细表 (日期, 当日序号, 凭证字号, 账户, 摘要, 借方金额, 贷方金额, "
      "方向, 经手人, 类别, 勾对) values (?, ?, ?, ?, ?, ?, ?, '借', '张三', ?, '0')",
      {rt::sql_text(date), rt::sql_int(seq), rt::sql_text("记-1"), rt::sql_text("库存现金"),
       rt::sql_text(memo), rt::sql_text(debit), rt::sql_text(credit), rt::sql_text(kind)});
  return result == 0 ? std::string() : tr.SQLErrText;
}

}  // namespace export_e2e

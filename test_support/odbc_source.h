// odbc_source: a user ODBC ini of its own with one SQLite data source, which ODBCINI points
// at while the object lives, so the user's own ini is never read or written.
#pragma once

#include <filesystem>
#include <string>

namespace test_support {

class odbc_source {
 public:
  // Writes `ini` with the data source `dsn` on the SQLite file `database` (no data source
  // when `dsn` is empty) and sets ODBCINI to it.
  odbc_source(const std::filesystem::path& ini, const std::string& dsn,
              const std::filesystem::path& database);
  // Unsets ODBCINI.
  ~odbc_source();
  odbc_source(const odbc_source&) = delete;
  odbc_source& operator=(const odbc_source&) = delete;

  // The transaction's DBParm that connects to the data source.
  std::string dbparm() const { return "ConnectString='DSN=" + dsn_ + "'"; }

 private:
  std::string dsn_;
};

// The text of an ODBC ini with one SQLite data source.
std::string odbc_ini_text(const std::string& dsn, const std::filesystem::path& database);

}  // namespace test_support

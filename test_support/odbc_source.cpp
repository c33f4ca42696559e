// odbc_source: see odbc_source.h.
#include "test_support/odbc_source.h"

#include <stdlib.h>

#include <fstream>

namespace test_support {

// Builds the text of a one-source ini, writes it and points ODBCINI at it until destruction. The
// stream is a temporary that closes at the end of its statement, so the file is written before the
// variable is set.
std::string odbc_ini_text(const std::string& dsn, const std::filesystem::path& database) {
  return "[ODBC Data Sources]\n" + dsn + "=SQLite3\n\n[" + dsn +
         "]\nDriver=SQLite3\nDatabase=" + database.string() + "\n";
}

odbc_source::odbc_source(const std::filesystem::path& ini, const std::string& dsn,
                         const std::filesystem::path& database)
    : dsn_(dsn) {
  std::ofstream(ini) << (dsn.empty() ? std::string() : odbc_ini_text(dsn, database));
  setenv("ODBCINI", ini.c_str(), 1);
}

odbc_source::~odbc_source() { unsetenv("ODBCINI"); }

}  // namespace test_support

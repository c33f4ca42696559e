// temp_database: a temporary wlbj.db made by the setup tool (the schema, optionally the demo
// data) in a folder of its own, reached through its own ODBC data source, with a
// transaction connected to it. Everything is removed with the object.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "runtime/sql/transaction.h"
#include "test_support/odbc_source.h"
#include "test_support/temp_folder.h"

namespace test_support {

class temp_database {
 public:
  temp_database() = default;
  temp_database(const temp_database&) = delete;
  temp_database& operator=(const temp_database&) = delete;
  // Disconnects, unsets ODBCINI and removes the folder.
  ~temp_database();

  // Creates the folder, the database and the data source `dsn` and connects `tr`; the empty
  // string, or what went wrong.
  std::string open(const std::string& dsn, bool with_demo = false);
  // Adds one row of the journal table (debit and credit as decimal text); the empty string,
  // or the database's error.
  std::string journal(const char* date, int seq, const char* memo, const char* debit,
                      const char* credit, const char* kind);

  // The database file.
  std::filesystem::path file() const { return dir / "wlbj.db"; }

  std::filesystem::path dir;
  rt::transaction tr;

 private:
  std::unique_ptr<temp_folder> folder_;
  std::unique_ptr<odbc_source> source_;
};

}  // namespace test_support

// journal_database: a temporary wlbj.db for end-to-end exports, reached through a data
// source of a temporary ODBC ini (the user's own ini is never read or written), with a
// transaction connected to it and a way to add journal rows.
#pragma once

#include <filesystem>
#include <string>

#include "runtime/sql/transaction.h"

namespace export_e2e {

class journal_database {
 public:
  journal_database() = default;
  journal_database(const journal_database&) = delete;
  journal_database& operator=(const journal_database&) = delete;
  // Disconnects and removes the folder with everything in it.
  ~journal_database();

  // Creates the folder, the database and the data source `dsn` and connects `tr`; the empty
  // string, or what went wrong.
  std::string open(const std::string& dsn);
  // Adds one row of the journal table (debit and credit as decimal text); the empty string,
  // or the database's error.
  std::string journal(const char* date, int seq, const char* memo, const char* debit,
                      const char* credit, const char* kind);

  std::filesystem::path dir;
  rt::transaction tr;
};

}  // namespace export_e2e

// sqlite_connection: another program's connection to a database file, on SQLite's own
// interface, for tests of a database that other programs use at the same time; and the
// clock that measures how long a save waited for it.
#pragma once

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "runtime/sql/transaction.h"

namespace test_support {

class sqlite_connection {
 public:
  sqlite_connection() = default;
  ~sqlite_connection();
  sqlite_connection(const sqlite_connection&) = delete;
  sqlite_connection& operator=(const sqlite_connection&) = delete;

  // Opens the existing file for reading and writing; whether it opened.
  bool open(const std::filesystem::path& file);
  // Runs the statements of `sql`; SQLite's result code.
  int exec(const char* sql);
  // The first column of the first row of `sql` as text ("" without a row, "error" on error).
  std::string value(const char* sql);
  // Every row of `sql`, its columns as text ("null" for null) joined by ':', each row ended
  // by ';' ("error" on error).
  std::string rows(const char* sql);
  // SQLite's text of the last failure.
  std::string error() const;

 private:
  sqlite3* db_ = nullptr;
};

using clock_type = std::chrono::steady_clock;

inline double seconds_since(clock_type::time_point start) {
  return std::chrono::duration<double>(clock_type::now() - start).count();
}

// How long a save waits for a database another program holds, in seconds.
constexpr double kBusyWaitSeconds = rt::kBusyWaitMilliseconds / 1000.0;

}  // namespace test_support

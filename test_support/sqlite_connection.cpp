// sqlite_connection: see sqlite_connection.h.
#include "test_support/sqlite_connection.h"

namespace test_support {

// Holds one SQLite handle and turns query results into short texts that tests can compare.
// Statements are finalized before value and rows return, so none is left to keep the handle from
// closing.
sqlite_connection::~sqlite_connection() { sqlite3_close(db_); }

bool sqlite_connection::open(const std::filesystem::path& file) {
  // Closing a null handle does nothing, so this also suits a first open.
  sqlite3_close(db_);
  db_ = nullptr;
  // Without the create flag, a missing file fails instead of becoming an empty database.
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    // A failed open can still hand back a handle that must be closed.
    sqlite3_close(db_);
    db_ = nullptr;
  }
  return db_ != nullptr;
}

int sqlite_connection::exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
}

std::string sqlite_connection::value(const char* sql) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) return "error";
  std::string out;
  const int rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    out = text ? text : "null";
  } else if (rc != SQLITE_DONE) {
    out = "error";
  }
  sqlite3_finalize(st);
  return out;
}

std::string sqlite_connection::rows(const char* sql) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) return "error";
  const int columns = sqlite3_column_count(st);
  std::string out;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    for (int c = 0; c < columns; ++c) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
      out += text ? text : "null";
      // A row of 1 and NULL becomes "1:null;".
      out += c + 1 < columns ? ":" : ";";
    }
  }
  sqlite3_finalize(st);
  // An error midway discards the rows already collected.
  return rc == SQLITE_DONE ? out : "error";
}

std::string sqlite_connection::error() const { return db_ ? sqlite3_errmsg(db_) : "not open"; }

}  // namespace test_support

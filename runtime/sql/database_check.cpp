// The quick check of the database file; see database_check.h.
#include "runtime/sql/database_check.h"

#include <sqlite3.h>
#include <unistd.h>

namespace rt {
namespace {

// A read-only connection to the file, closed on every path.
class read_only_database {
 public:
  explicit read_only_database(const std::string& path) {
    opened_ = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
  }
  ~read_only_database() { sqlite3_close(db_); }
  read_only_database(const read_only_database&) = delete;
  read_only_database& operator=(const read_only_database&) = delete;

  std::optional<std::string> open_error() const {
    if (opened_ == SQLITE_OK) return {};
    return db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(opened_);
  }

  // The first column of the first row of `sql`, or SQLite's error; `ok` says which.
  std::string first_value(const char* sql, bool& ok) const {
    sqlite3_stmt* st = nullptr;
    ok = false;
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) return sqlite3_errmsg(db_);
    std::string out;
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      out = text ? text : "";
      ok = true;
    } else if (rc == SQLITE_DONE) {
      ok = true;
    } else {
      out = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(st);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
  int opened_ = SQLITE_OK;
};

// The first line of a finding, past the header naming the schema ("*** in database main ***").
std::string first_line(const std::string& text) {
  std::size_t at = 0;
  if (text.starts_with("*** ")) {
    const std::size_t end = text.find('\n');
    at = end == std::string::npos ? text.size() : end + 1;
  }
  const std::size_t end = text.find('\n', at);
  std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
  return line.empty() ? text : line;
}

}  // namespace

std::optional<std::string> database_damage(const std::string& path) {
  if (access(path.c_str(), F_OK) != 0) return {};
  const read_only_database db(path);
  if (auto error = db.open_error()) return error;
  bool ok = false;
  // quick_check(1): its first finding is enough to refuse the file.
  const std::string check = db.first_value("pragma quick_check(1)", ok);
  if (!ok || check != "ok") return first_line(check);
  const std::string tables =
      db.first_value("select count(*) from sqlite_master where type = 'table'", ok);
  if (!ok) return first_line(tables);
  if (tables == "0") return "no tables";
  return {};
}

}  // namespace rt

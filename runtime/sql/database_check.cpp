// The quick check of the database file; see database_check.h.
#include "runtime/sql/database_check.h"

#include <sqlite3.h>
#include <unistd.h>

namespace rt {
namespace {

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// `path` for a file: URI, every byte but unreserved ones and '/' percent-encoded.
std::string uri_path(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : path) {
    const auto u = static_cast<unsigned char>(c);
    const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                       u == '/' || u == '-' || u == '_' || u == '.' || u == '~';
    if (plain) {
      out += c;
      continue;
    }
    out += '%';
    out += kHex[u >> 4];
    out += kHex[u & 0xf];
  }
  return out;
}

// A read-only connection to the file, closed on every path.
class read_only_database {
 public:
  explicit read_only_database(const std::string& path) {
    // Without a log or journal beside it the file alone is the database: read as immutable,
    // SQLite then takes no lock and makes no -wal or -shm beside it. With one, another
    // program may be using the database (or left work to recover), so SQLite reads it as
    // usual, the log included.
    const bool alone = !exists(path + "-wal") && !exists(path + "-journal");
    const std::string name = alone ? "file:" + uri_path(path) + "?immutable=1" : path;
    opened_ = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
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
  if (!exists(path)) return {};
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

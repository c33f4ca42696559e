// Database creation and password conversion on the SQLite C interface.
#include "tools/initdb/database_setup.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "session/f_hash_password.h"
#include "tools/initdb/setup_sql.h"

namespace tools {

namespace {

// An open database connection, closed on every path.
class connection {
 public:
  int open(const std::string& path, int flags, std::string& error) {
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) == SQLITE_OK) return 1;
    error = path + ": " + (db_ ? sqlite3_errmsg(db_) : "cannot be opened");
    // SQLite's own text does not say why; the system's does.
    if (db_ && sqlite3_system_errno(db_) != 0)
      error += " (" + std::string(std::strerror(sqlite3_system_errno(db_))) + ")";
    return -1;
  }
  ~connection() { sqlite3_close(db_); }

  int exec(std::string_view sql, std::string& error) {
    std::string text(sql);
    char* message = nullptr;
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return 1;
    error = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    return -1;
  }

  sqlite3* get() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

// Every (编号, 密码) row whose 密码 is clear text.
int clear_passwords(sqlite3* db, std::vector<std::pair<std::string, std::string>>& out,
                    std::string& error) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "select 编号, 密码 from 用户", -1, &st, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    return -1;
  }
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const auto* id = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    const auto* pwd = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    if (!id || !pwd) continue;
    std::string stored(pwd, static_cast<std::size_t>(sqlite3_column_bytes(st, 1)));
    if (stored.empty() || session::is_password_hash(stored)) continue;
    out.emplace_back(id, std::move(stored));
  }
  if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
  sqlite3_finalize(st);
  return rc == SQLITE_DONE ? 1 : -1;
}

int store_hash(sqlite3* db, const std::string& id, const std::string& hash, std::string& error) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "update 用户 set 密码 = ? where 编号 = ?", -1, &st, nullptr) !=
      SQLITE_OK) {
    error = sqlite3_errmsg(db);
    return -1;
  }
  sqlite3_bind_text(st, 1, hash.data(), static_cast<int>(hash.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 2, id.data(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(st);
  if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
  sqlite3_finalize(st);
  return rc == SQLITE_DONE ? 1 : -1;
}

// Hashes the clear passwords on an open connection in one transaction.
int hash_on(connection& db, std::string& error) {
  if (db.exec("begin immediate", error) != 1) return -1;
  std::vector<std::pair<std::string, std::string>> clear;
  int count = 0;
  bool ok = clear_passwords(db.get(), clear, error) == 1;
  for (const auto& [id, password] : clear) {
    if (!ok) break;
    std::optional<std::string> hash = session::f_hash_password(password);
    if (!hash) {
      error = "password of user " + id + " cannot be hashed";
      ok = false;
      break;
    }
    ok = store_hash(db.get(), id, *hash, error) == 1;
    ++count;
  }
  if (!ok) {
    std::string ignored;
    db.exec("rollback", ignored);
    return -1;
  }
  if (db.exec("commit", error) != 1) return -1;
  return count;
}

}  // namespace

int database_setup::create(const std::string& path, bool with_demo) {
  error_.clear();
  if (access(path.c_str(), F_OK) == 0) {
    error_ = path + ": file exists; it is not overwritten";
    return -1;
  }
  std::string temp = path + ".new-XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) {
    error_ = path + ": " + std::strerror(errno);
    return -1;
  }
  close(fd);
  int result = -1;
  {
    connection db;
    if (db.open(temp, SQLITE_OPEN_READWRITE, error_) == 1 && db.exec("begin", error_) == 1 &&
        db.exec(schema_sql(), error_) == 1 && (!with_demo || db.exec(demo_sql(), error_) == 1) &&
        db.exec("commit", error_) == 1 && hash_on(db, error_) >= 0 &&
        db.exec("pragma journal_mode=wal", error_) == 1)
      result = 1;
  }
  if (result != 1 && !error_.starts_with(temp)) error_ = path + ": " + error_;
  if (result == 1 && link(temp.c_str(), path.c_str()) != 0) {
    error_ = path + ": " + std::strerror(errno);
    result = -1;
  }
  // A failed write (a full disk, a file-size limit) can leave the journal behind as well.
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) unlink((temp + suffix).c_str());
  return result;
}

int database_setup::hash_clear_passwords(const std::string& path) {
  error_.clear();
  connection db;
  if (db.open(path, SQLITE_OPEN_READWRITE, error_) != 1) return -1;
  // SQLite falls back to reading a file it may not write; refused before the first statement,
  // which would leave -shm and -wal files beside a database in WAL mode.
  if (sqlite3_db_readonly(db.get(), "main") == 1) {
    error_ = path + ": " + std::strerror(EACCES) + " (the database is read-only)";
    return -1;
  }
  int n = hash_on(db, error_);
  if (n < 0) error_ = path + ": " + error_;
  return n;
}

}  // namespace tools

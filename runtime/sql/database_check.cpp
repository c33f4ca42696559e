// The quick check of the database file; see database_check.h.
#include "runtime/sql/database_check.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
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

  // SQLite's primary code of the latest failure.
  int error_code() const { return db_ ? sqlite3_errcode(db_) & 0xff : opened_ & 0xff; }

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

// Whether nobody is to write `path`: it has no write bit for anyone, or the system refuses
// this process a write (its permissions, a read-only mount, an immutable file). The bits count
// for a process the system lets write anything (root), so that a file or folder its owner made
// read-only is not written all the same.
bool read_only(const std::string& path, int access_mode) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return false;
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  return faccessat(AT_FDCWD, path.c_str(), access_mode, AT_EACCESS) != 0;
}

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// SQLite's locks on a database file (its unix locking): a pending byte, a reserved byte, then
// the range every reader locks shared.
constexpr off_t kPendingByte = 0x40000000;
constexpr off_t kSharedFirst = kPendingByte + 2;
constexpr off_t kSharedSize = 510;

// Whether a read lock on `fd` from `start` for `length` bytes would wait for another holder.
// An open file description's lock conflicts with every other lock on the file, this process's
// own included.
bool read_lock_waits(int fd, off_t start, off_t length) {
  struct flock probe {};
  probe.l_type = F_RDLCK;
  probe.l_whence = SEEK_SET;
  probe.l_start = start;
  probe.l_len = length;
  if (fcntl(fd, F_OFD_GETLK, &probe) != 0) return false;
  return probe.l_type != F_UNLCK;
}

// Damage found by reading the file, with the kind it was found as.
struct reading {
  database_state state = database_state::whole;
  std::string finding;
};

reading read_database(const std::string& path) {
  const read_only_database db(path);
  auto refused = [&db](const std::string& finding) {
    const int code = db.error_code();
    database_state state = database_state::damaged;
    if (code == SQLITE_NOTADB) state = database_state::not_a_database;
    // Another program's lock met reading its log: held, not damaged.
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) state = database_state::held;
    return reading{state, first_line(finding)};
  };
  if (auto error = db.open_error()) return refused(*error);
  bool ok = false;
  // quick_check(1): its first finding is enough to refuse the file.
  const std::string check = db.first_value("pragma quick_check(1)", ok);
  if (!ok) return refused(check);
  if (check != "ok") return {database_state::damaged, first_line(check)};
  const std::string tables =
      db.first_value("select count(*) from sqlite_master where type = 'table'", ok);
  if (!ok) return refused(tables);
  if (tables == "0") return {database_state::not_a_database, "no tables"};
  return {};
}

}  // namespace

bool database_held(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held =
      read_lock_waits(fd, kPendingByte, 1) || read_lock_waits(fd, kSharedFirst, kSharedSize);
  close(fd);
  return held;
}

database_report check_database(const std::string& path) {
  if (!exists(path)) return {database_state::missing, {}};
  if (read_only(path, W_OK)) return {database_state::read_only_file, {}};
  if (read_only(folder_of(path), W_OK | X_OK)) return {database_state::read_only_folder, {}};
  // Read while another program writes, the file could seem damaged.
  if (database_held(path)) return {database_state::held, {}};
  reading found = read_database(path);
  return {found.state, std::move(found.finding)};
}

}  // namespace rt

// The transaction object on unixODBC's narrow API. Statements are prepared, their values
// bound with SQLBindParameter, executed and their results read as text, a block of rows at a
// time into bound column arrays (SQLGetData per cell where the driver has no row arrays).
#include "runtime/sql/transaction.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "runtime/message/wait_sign.h"
#include "runtime/result_codes.h"
#include "runtime/text/ascii_case.h"

namespace rt {

transaction sqlca;

namespace {

// The connect string held in DBParm as ConnectString='...' (empty when absent).
std::string connect_string_of(std::string_view dbparm) {
  constexpr std::string_view key = "connectstring";
  for (std::size_t i = 0; i + key.size() <= dbparm.size(); ++i) {
    if (!ascii_iequal(dbparm.substr(i, key.size()), key)) continue;
    std::size_t p = i + key.size();
    while (p < dbparm.size() && dbparm[p] == ' ') ++p;
    if (p >= dbparm.size() || dbparm[p] != '=') continue;
    ++p;
    while (p < dbparm.size() && dbparm[p] == ' ') ++p;
    if (p >= dbparm.size() || dbparm[p] != '\'') continue;
    std::size_t end = dbparm.find('\'', p + 1);
    if (end == std::string_view::npos) return {};
    return std::string(dbparm.substr(p + 1, end - p - 1));
  }
  return {};
}

// Whether the connect string `cs` gives the attribute `name` (ascii, lower case).
bool names_attribute(std::string_view cs, std::string_view name) {
  std::size_t at = 0;
  while (at < cs.size()) {
    std::size_t end = cs.find(';', at);
    if (end == std::string_view::npos) end = cs.size();
    std::string_view part = cs.substr(at, end - at);
    const std::size_t eq = part.find('=');
    std::string_view key = part.substr(0, eq);
    while (!key.empty() && key.front() == ' ') key.remove_prefix(1);
    while (!key.empty() && key.back() == ' ') key.remove_suffix(1);
    if (eq != std::string_view::npos && ascii_iequal(key, name)) return true;
    at = end + 1;
  }
  return false;
}

// The SQLite3 driver's Timeout (milliseconds). A write to a busy database waits it out twice:
// in SQLite's busy handler, then once more in the driver's own retry of the statement (measured
// with this driver for statements and COMMIT alike); a read waits it once. It is short: the
// wait of kBusyWaitMilliseconds is made of attempts, between which the windows are painted.
constexpr int kDriverBusyTimeout = 100;
constexpr auto kBusyBound = std::chrono::milliseconds(kBusyWaitMilliseconds);
constexpr auto kAttemptWait = std::chrono::milliseconds(2 * kDriverBusyTimeout);

// An ODBC attribute value in braces, so that ';' or '}' in it cannot end the attribute.
std::string braced(std::string_view v) {
  std::string out = "{";
  for (char c : v) {
    out += c;
    if (c == '}') out += '}';
  }
  out += '}';
  return out;
}

// SQLite counts every allocation under a mutex unless told otherwise before it starts, and the
// driver makes several allocations per cell of every result it reads. Nothing in the program
// reads those counts, so they are turned off as the program starts, before anything starts
// SQLite (the driver, or the setup of a new database).
// In its default (serialized) mode SQLite also takes the connection's mutex for every call the
// driver makes, several a cell. The multi-thread mode drops that mutex and keeps SQLite's own
// shared state locked: it is safe while no connection is used by two threads at once, which
// holds here (each connection is used by one thread at a time; a statement run on another
// thread while the window waits is still the only user of its connection then).
[[maybe_unused]] const bool sqlite_set_up = [] {
  sqlite3_config(SQLITE_CONFIG_MULTITHREAD);
  sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  return true;
}();

// The first word of a statement, for telling UPDATE/DELETE from the rest.
std::string_view verb_of(std::string_view sql) {
  std::size_t b = 0;
  while (b < sql.size() && (sql[b] == ' ' || sql[b] == '\t' || sql[b] == '\r' || sql[b] == '\n'))
    ++b;
  std::size_t e = b;
  while (e < sql.size() && ((sql[e] >= 'a' && sql[e] <= 'z') || (sql[e] >= 'A' && sql[e] <= 'Z')))
    ++e;
  return sql.substr(b, e - b);
}

template <typename T>
std::optional<T> whole_number(const std::string& text) {
  T v{};
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec == std::errc() && p == text.data() + text.size()) return v;
  // A whole value the database gave as a real ("3.0").
  double d = 0;
  auto [q, ec2] = std::from_chars(text.data(), text.data() + text.size(), d);
  if (ec2 != std::errc() || q != text.data() + text.size() || d != std::floor(d)) return {};
  if (d < static_cast<double>(std::numeric_limits<T>::min()) ||
      d > static_cast<double>(std::numeric_limits<T>::max()))
    return {};
  return static_cast<T>(d);
}

std::optional<double> real_number(const std::string& text) {
  double d = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
  if (ec != std::errc() || p != text.data() + text.size()) return {};
  return d;
}

// `text` as a value of the target type T; null when it is not one.
template <typename T>
std::optional<T> value_as(const std::string& text) {
  if constexpr (std::is_same_v<T, std::string>) {
    return text;
  } else if constexpr (std::is_same_v<T, double>) {
    return real_number(text);
  } else {
    return whole_number<T>(text);
  }
}

}  // namespace

bool sql_into::accepts(const std::optional<std::string>& text) const {
  if (!text) return true;
  return std::visit(
      [&](auto* target) {
        using T = typename std::remove_pointer_t<decltype(target)>::value_type;
        if constexpr (std::is_same_v<T, std::string>)
          return true;  // no copy to make
        else
          return value_as<T>(*text).has_value();
      },
      target_);
}

bool sql_into::assign(const std::optional<std::string>& text) const {
  return std::visit(
      [&](auto* target) {
        if (!text) {
          target->reset();
          return true;
        }
        using T = typename std::remove_pointer_t<decltype(target)>::value_type;
        std::optional<T> v = value_as<T>(*text);
        if (!v) return false;
        *target = std::move(v);
        return true;
      },
      target_);
}

struct transaction::handles {
  SQLHENV env = SQL_NULL_HENV;
  SQLHDBC dbc = SQL_NULL_HDBC;
  bool connected = false;
  // A save's transaction is open (begun, or a write ran) since the latest COMMIT or ROLLBACK:
  // no read may end it.
  bool writes = false;
  // A write statement ran in that transaction: from then on no statement of it may simply
  // run again after waiting for the database (see while_held).
  bool written = false;
  // AutoCommit as the connection was made.
  bool autocommit = false;

  ~handles() {
    if (dbc != SQL_NULL_HDBC) {
      if (connected) {
        SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK);
        SQLDisconnect(dbc);
      }
      SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    }
    if (env != SQL_NULL_HENV) SQLFreeHandle(SQL_HANDLE_ENV, env);
  }
};

namespace {

// The driver's diagnostic: the first record's text and native code.
void read_diagnostic(SQLSMALLINT type, SQLHANDLE handle, std::string& text, std::int64_t& code) {
  text.clear();
  code = 0;
  SQLCHAR state[6] = {};
  SQLINTEGER native = 0;
  SQLSMALLINT len = 0;
  std::string buffer(1024, '\0');
  SQLRETURN rc =
      SQLGetDiagRec(type, handle, 1, state, &native, reinterpret_cast<SQLCHAR*>(buffer.data()),
                    static_cast<SQLSMALLINT>(buffer.size()), &len);
  if (rc == SQL_SUCCESS_WITH_INFO && len >= static_cast<SQLSMALLINT>(buffer.size())) {
    buffer.assign(static_cast<std::size_t>(len) + 1, '\0');
    rc = SQLGetDiagRec(type, handle, 1, state, &native, reinterpret_cast<SQLCHAR*>(buffer.data()),
                       static_cast<SQLSMALLINT>(buffer.size()), &len);
  }
  if (!SQL_SUCCEEDED(rc)) return;
  buffer.resize(std::min<std::size_t>(static_cast<std::size_t>(len), buffer.size()));
  text = buffer;
  code = native;
}

bool ok(SQLRETURN rc) { return SQL_SUCCEEDED(rc); }

// Whether the failure on `handle` is another connection holding the database: SQLite's busy
// code (or locked, for a conflict inside the process) as the driver gives it.
bool held_by_another(SQLSMALLINT type, SQLHANDLE handle) {
  std::string text;
  std::int64_t code = 0;
  read_diagnostic(type, handle, text, code);
  return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

// True while a tick runs: a statement of work the tick started waits without ticking itself,
// so that the ticks do not nest.
bool ticking = false;

// Runs `attempt` again while it fails only because another connection holds the database, for
// at most kBusyWaitMilliseconds in all. Between attempts the wait's tick keeps the windows
// painted, and `again` readies the next attempt. Only attempts that may simply run again come
// here: one that changed nothing yet (its transaction holds no write, and `again` ends the
// read it began so that the next one reads the database as it is then), or a COMMIT, which
// SQLite leaves open when the database is busy.
template <typename Attempt, typename Again>
SQLRETURN while_held(SQLSMALLINT type, SQLHANDLE handle, Attempt attempt, Again again) {
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    const SQLRETURN rc = attempt();
    if (ok(rc) || rc == SQL_NO_DATA || !held_by_another(type, handle)) return rc;
    if (std::chrono::steady_clock::now() - start + kAttemptWait > kBusyBound) return rc;
    if (!ticking) {
      ticking = true;
      wait_tick();
      ticking = false;
    }
    again();
  }
}

// Executes the prepared statement `st`, waiting within the bound for a database another
// connection holds when it may run again (see while_held): between attempts its result is
// closed and the transaction's read ended.
SQLRETURN run_waiting(SQLHDBC dbc, SQLHSTMT st, bool may_run_again) {
  if (!may_run_again) return SQLExecute(st);
  return while_held(
      SQL_HANDLE_STMT, st, [st] { return SQLExecute(st); },
      [dbc, st] {
        SQLFreeStmt(st, SQL_CLOSE);
        SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK);
      });
}

// One prepared statement with its bound values; the values live as long as the statement.
class statement {
 public:
  explicit statement(SQLHDBC dbc) { SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt_); }
  ~statement() {
    if (stmt_ != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, stmt_);
  }
  statement(const statement&) = delete;
  statement& operator=(const statement&) = delete;

  SQLHSTMT handle() const { return stmt_; }

  SQLRETURN prepare_and_bind(std::string_view sql, const std::vector<sql_value>& args) {
    if (stmt_ == SQL_NULL_HSTMT) return SQL_ERROR;
    std::string text(sql);
    SQLRETURN rc = SQLPrepare(stmt_, reinterpret_cast<SQLCHAR*>(text.data()),
                              static_cast<SQLINTEGER>(text.size()));
    if (!ok(rc)) return rc;
    texts_.resize(args.size());
    ints_.resize(args.size());
    reals_.resize(args.size());
    lengths_.resize(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
      rc = bind(static_cast<SQLUSMALLINT>(i + 1), args[i], i);
      if (!ok(rc)) return rc;
    }
    return SQL_SUCCESS;
  }

  SQLRETURN run(std::string_view sql, const std::vector<sql_value>& args) {
    SQLRETURN rc = prepare_and_bind(sql, args);
    return ok(rc) ? SQLExecute(stmt_) : rc;
  }

  // Reads column `col` of the current row as text; false on a driver error.
  bool text_of(SQLUSMALLINT col, std::optional<std::string>& out) {
    std::string value;
    char buffer[512];
    for (;;) {
      SQLLEN ind = 0;
      SQLRETURN rc = SQLGetData(stmt_, col, SQL_C_CHAR, buffer, sizeof buffer, &ind);
      if (rc == SQL_NO_DATA) break;
      if (!ok(rc)) return false;
      if (ind == SQL_NULL_DATA) {
        out.reset();
        return true;
      }
      // A part fills the buffer less its terminator when more follows (or the size is unknown).
      std::size_t got = (ind == SQL_NO_TOTAL || ind >= static_cast<SQLLEN>(sizeof buffer))
                            ? sizeof buffer - 1
                            : static_cast<std::size_t>(ind);
      value.append(buffer, got);
      if (rc == SQL_SUCCESS) break;
    }
    out = std::move(value);
    return true;
  }

 private:
  SQLRETURN bind(SQLUSMALLINT n, const sql_value& v, std::size_t i) {
    if (std::holds_alternative<sql_null>(v)) {
      lengths_[i] = SQL_NULL_DATA;
      return SQLBindParameter(stmt_, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, nullptr, 0,
                              &lengths_[i]);
    }
    if (const auto* s = std::get_if<std::string>(&v)) {
      texts_[i] = *s;
      lengths_[i] = static_cast<SQLLEN>(s->size());
      return SQLBindParameter(stmt_, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                              std::max<SQLULEN>(1, s->size()), 0, texts_[i].data(),
                              static_cast<SQLLEN>(texts_[i].size()), &lengths_[i]);
    }
    if (const auto* k = std::get_if<std::int64_t>(&v)) {
      ints_[i] = *k;
      lengths_[i] = 0;
      return SQLBindParameter(stmt_, n, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 19, 0,
                              &ints_[i], 0, &lengths_[i]);
    }
    reals_[i] = std::get<double>(v);
    lengths_[i] = 0;
    return SQLBindParameter(stmt_, n, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0, &reals_[i],
                            0, &lengths_[i]);
  }

  SQLHSTMT stmt_ = SQL_NULL_HSTMT;
  std::vector<std::string> texts_;
  std::vector<std::int64_t> ints_;
  std::vector<double> reals_;
  std::vector<SQLLEN> lengths_;
};

// Reads a result a block of rows at a time into bound column arrays, so that the driver is
// called once per block instead of once per cell. Each column's cells are sized from its
// declared length; a value longer than its cell (the database does not enforce declared
// lengths) is not cut: row_of answers `cut` and the caller reads on cell by cell.
class block_reader {
 public:
  static constexpr SQLULEN kRows = 64;

  enum class outcome { row, cut, error };

  block_reader(statement& st, const std::vector<sql_column>& columns)
      : st_(st), ncols_(columns.size()), lengths_(columns.size() * kRows), status_(kRows) {
    std::size_t offset = 0;
    for (std::size_t c = 0; c < ncols_; ++c) {
      widths_.push_back(cell_bytes(columns[c]));
      offsets_.push_back(offset);
      offset += static_cast<std::size_t>(widths_.back()) * kRows;
    }
    cells_.resize(offset);
  }
  ~block_reader() {
    SQLFreeStmt(st_.handle(), SQL_UNBIND);
    SQLSetStmtAttr(st_.handle(), SQL_ATTR_ROW_STATUS_PTR, nullptr, 0);
    SQLSetStmtAttr(st_.handle(), SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
    SQLSetStmtAttr(st_.handle(), SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(1), 0);
  }
  block_reader(const block_reader&) = delete;
  block_reader& operator=(const block_reader&) = delete;

  // Binds the columns; false (nothing fetched yet) when the driver refuses row arrays.
  bool bind() {
    SQLHSTMT h = st_.handle();
    if (!ok(SQLSetStmtAttr(h, SQL_ATTR_ROW_BIND_TYPE,
                           reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0)) ||
        !ok(SQLSetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(kRows), 0)) ||
        !ok(SQLSetStmtAttr(h, SQL_ATTR_ROWS_FETCHED_PTR, &fetched_, 0)) ||
        !ok(SQLSetStmtAttr(h, SQL_ATTR_ROW_STATUS_PTR, status_.data(), 0)))
      return false;
    SQLULEN size = 0;
    if (!ok(SQLGetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE, &size, 0, nullptr)) || size != kRows)
      return false;
    for (std::size_t c = 0; c < ncols_; ++c) {
      if (!ok(SQLBindCol(h, static_cast<SQLUSMALLINT>(c + 1), SQL_C_CHAR, cell(c, 0), widths_[c],
                         &lengths_[c * kRows])))
        return false;
    }
    return true;
  }

  std::size_t fetched() const { return static_cast<std::size_t>(fetched_); }

  // Row `r` of the block as views of its cells.
  outcome row_of(std::size_t r, sql_cells& row) {
    if (status_[r] == SQL_ROW_ERROR) return outcome::error;
    row.assign(ncols_, std::monostate{});
    for (std::size_t c = 0; c < ncols_; ++c) {
      const SQLLEN len = lengths_[c * kRows + r];
      if (len == SQL_NULL_DATA) continue;
      if (len == SQL_NO_TOTAL || len >= widths_[c]) return outcome::cut;
      row[c] = std::string_view(cell(c, r), static_cast<std::size_t>(len));
    }
    return outcome::row;
  }

 private:
  // A cell holds the column's declared length as UTF-8 text (three bytes a character for
  // texts; sign, point and digits for numbers) and its terminator, within bounds.
  static SQLLEN cell_bytes(const sql_column& c) {
    const bool text = c.sql_type == SQL_CHAR || c.sql_type == SQL_VARCHAR ||
                      c.sql_type == SQL_LONGVARCHAR || c.sql_type == SQL_WCHAR ||
                      c.sql_type == SQL_WVARCHAR || c.sql_type == SQL_WLONGVARCHAR;
    const std::int64_t size = std::clamp<std::int64_t>(c.size, 0, 1024);
    return static_cast<SQLLEN>(std::clamp<std::int64_t>(text ? size * 3 + 1 : size + 3, 32, 1024));
  }

  char* cell(std::size_t c, std::size_t r) {
    return cells_.data() + offsets_[c] + r * static_cast<std::size_t>(widths_[c]);
  }

  statement& st_;
  std::size_t ncols_;
  std::vector<SQLLEN> widths_;
  std::vector<std::size_t> offsets_;
  std::vector<char> cells_;
  std::vector<SQLLEN> lengths_;
  std::vector<SQLUSMALLINT> status_;
  SQLULEN fetched_ = 0;
};

}  // namespace

transaction::transaction() : h_(std::make_unique<handles>()) {}

transaction::~transaction() = default;

bool transaction::connected() const { return h_->connected; }

int transaction::connect() {
  const wait_scope waiting;
  disconnect();
  SQLErrText.clear();
  SQLDBCode = 0;
  SQLNRows = 0;
  SQLCode = sqlcode::error;
  if (!ascii_iequal(DBMS, "ODBC")) {
    SQLErrText = "DBMS " + DBMS + " is not supported";
    return *SQLCode;
  }
  if (h_->env == SQL_NULL_HENV) {
    if (!ok(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h_->env))) {
      h_->env = SQL_NULL_HENV;
      SQLErrText = "ODBC environment cannot be allocated";
      return *SQLCode;
    }
    SQLSetEnvAttr(h_->env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  }
  if (!ok(SQLAllocHandle(SQL_HANDLE_DBC, h_->env, &h_->dbc))) {
    h_->dbc = SQL_NULL_HDBC;
    read_diagnostic(SQL_HANDLE_ENV, h_->env, SQLErrText, SQLDBCode);
    return *SQLCode;
  }
  std::string cs = connect_string_of(DBParm);
  if (!names_attribute(cs, "timeout")) cs += ";Timeout=" + std::to_string(kDriverBusyTimeout);
  if (!DBPass.empty()) cs += ";PWD=" + braced(DBPass);
  SQLCHAR out[1024];
  SQLSMALLINT out_len = 0;
  SQLRETURN rc = SQLDriverConnect(h_->dbc, nullptr, reinterpret_cast<SQLCHAR*>(cs.data()),
                                  static_cast<SQLSMALLINT>(cs.size()), out, sizeof out, &out_len,
                                  SQL_DRIVER_NOPROMPT);
  if (!ok(rc)) {
    read_diagnostic(SQL_HANDLE_DBC, h_->dbc, SQLErrText, SQLDBCode);
    SQLFreeHandle(SQL_HANDLE_DBC, h_->dbc);
    h_->dbc = SQL_NULL_HDBC;
    return *SQLCode;
  }
  h_->connected = true;
  h_->writes = false;
  h_->written = false;
  h_->autocommit = AutoCommit;
  rc = SQLSetConnectAttr(
      h_->dbc, SQL_ATTR_AUTOCOMMIT,
      reinterpret_cast<SQLPOINTER>(AutoCommit ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF), 0);
  if (!ok(rc)) {
    read_diagnostic(SQL_HANDLE_DBC, h_->dbc, SQLErrText, SQLDBCode);
    disconnect();
    SQLCode = sqlcode::error;
    return *SQLCode;
  }
  SQLCode = sqlcode::ok;
  return *SQLCode;
}

int transaction::disconnect() {
  SQLErrText.clear();
  SQLDBCode = 0;
  if (h_->dbc != SQL_NULL_HDBC) {
    if (h_->connected) {
      SQLEndTran(SQL_HANDLE_DBC, h_->dbc, SQL_ROLLBACK);
      SQLDisconnect(h_->dbc);
    }
    SQLFreeHandle(SQL_HANDLE_DBC, h_->dbc);
    h_->dbc = SQL_NULL_HDBC;
  }
  h_->writes = false;
  h_->written = false;
  // A fresh environment per connection: the driver manager then reads the data source again.
  if (h_->env != SQL_NULL_HENV) {
    SQLFreeHandle(SQL_HANDLE_ENV, h_->env);
    h_->env = SQL_NULL_HENV;
  }
  h_->connected = false;
  SQLCode = sqlcode::ok;
  return *SQLCode;
}

namespace {

int not_connected(std::optional<std::int32_t>& code, std::string& text) {
  code = sqlcode::error;
  text = "Transaction not connected";
  return *code;
}

}  // namespace

int transaction::end_transaction(bool commit_work) {
  const wait_scope waiting;
  SQLErrText.clear();
  SQLDBCode = 0;
  if (!h_->connected) return not_connected(SQLCode, SQLErrText);
  const SQLHDBC dbc = h_->dbc;
  const SQLSMALLINT how = commit_work ? SQL_COMMIT : SQL_ROLLBACK;
  if (!ok(while_held(
          SQL_HANDLE_DBC, dbc, [dbc, how] { return SQLEndTran(SQL_HANDLE_DBC, dbc, how); },
          [] {}))) {
    read_diagnostic(SQL_HANDLE_DBC, h_->dbc, SQLErrText, SQLDBCode);
    // A failed ROLLBACK leaves no transaction of ours: the database ended it by itself. The
    // next write opens one again. (A failed COMMIT may leave it open, to be rolled back.)
    if (!commit_work) h_->writes = h_->written = false;
    SQLCode = sqlcode::error;
    return *SQLCode;
  }
  h_->written = false;
  const bool written = std::exchange(h_->writes, false);
  if (commit_work && written) checkpoint();
  SQLCode = sqlcode::ok;
  return *SQLCode;
}

void transaction::end_read() {
  if (!h_->connected || h_->writes) return;
  SQLEndTran(SQL_HANDLE_DBC, h_->dbc, SQL_ROLLBACK);
}

void transaction::checkpoint() {
  // PASSIVE waits for nobody: pages that another program still reads in their older state
  // stay in the log until a later checkpoint (or the last connection's close) copies them.
  {
    statement st(h_->dbc);
    st.run("PRAGMA wal_checkpoint(PASSIVE)", {});
  }
  end_read();
}

bool transaction::open_transaction() {
  h_->writes = true;
  h_->written = false;
  if (h_->autocommit) return true;
  // The driver begins a transaction lazily before the first statement after its own COMMIT
  // or ROLLBACK, and only then: when the database ended one by itself, the driver goes on
  // believing it open and every statement would commit on its own. A savepoint opens a
  // transaction when none is open and nests harmlessly in the driver's own otherwise; the
  // driver's COMMIT or ROLLBACK ends either whole.
  statement st(h_->dbc);
  if (ok(st.run("SAVEPOINT save_begin", {}))) return true;
  read_diagnostic(SQL_HANDLE_STMT, st.handle(), SQLErrText, SQLDBCode);
  SQLCode = sqlcode::error;
  return false;
}

int transaction::begin() {
  const wait_scope waiting;
  if (!begin_statement()) return *SQLCode;
  // Work left open by anyone before is no part of this save. After the database ended the
  // transaction by itself this ROLLBACK fails (none is active), which changes nothing.
  SQLEndTran(SQL_HANDLE_DBC, h_->dbc, SQL_ROLLBACK);
  h_->writes = h_->written = false;
  if (!open_transaction()) return *SQLCode;
  SQLCode = sqlcode::ok;
  return *SQLCode;
}

int transaction::commit() { return end_transaction(true); }

int transaction::rollback() { return end_transaction(false); }

bool transaction::begin_statement() {
  SQLErrText.clear();
  SQLDBCode = 0;
  SQLNRows = 0;
  if (h_->connected) return true;
  not_connected(SQLCode, SQLErrText);
  return false;
}

int transaction::execute(std::string_view sql, const std::vector<sql_value>& args) {
  const wait_scope waiting;
  if (!begin_statement()) return *SQLCode;
  if (!h_->writes && !open_transaction()) return *SQLCode;
  const bool first_write = !h_->written;
  h_->written = true;
  statement st(h_->dbc);
  SQLRETURN rc = st.prepare_and_bind(sql, args);
  if (ok(rc)) rc = run_waiting(h_->dbc, st.handle(), first_write);
  if (rc == SQL_NO_DATA) {
    SQLCode = sqlcode::not_found;
    return *SQLCode;
  }
  if (!ok(rc)) {
    read_diagnostic(SQL_HANDLE_STMT, st.handle(), SQLErrText, SQLDBCode);
    SQLCode = sqlcode::error;
    return *SQLCode;
  }
  SQLLEN count = 0;
  if (ok(SQLRowCount(st.handle(), &count)) && count > 0) SQLNRows = count;
  std::string_view verb = verb_of(sql);
  bool searched = ascii_iequal(verb, "update") || ascii_iequal(verb, "delete");
  SQLCode = (searched && SQLNRows == 0) ? sqlcode::not_found : sqlcode::ok;
  return *SQLCode;
}

int transaction::select_rows(std::string_view sql, const std::vector<sql_value>& args,
                             sql_rows& out) {
  out = sql_rows{};
  const int rc = select_each(sql, args, out.columns, [&out](sql_row& row) {
    out.rows.push_back(std::move(row));
    return true;
  });
  if (rc == sqlcode::error) out.rows.clear();
  return rc;
}

int transaction::select_each(std::string_view sql, const std::vector<sql_value>& args,
                             std::vector<sql_column>& columns, const row_sink& sink) {
  sql_row row;
  return select_cells(sql, args, columns, [&](const sql_cells& cells) {
    row.resize(cells.size());
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (const auto* text = std::get_if<std::string_view>(&cells[c])) {
        row[c].emplace(*text);
      } else {
        row[c].reset();
      }
    }
    return sink(row);
  });
}

int transaction::select_cells(std::string_view sql, const std::vector<sql_value>& args,
                              std::vector<sql_column>& columns, const cells_sink& sink) {
  const wait_scope waiting;
  columns.clear();
  if (!begin_statement()) return *SQLCode;
  // Ends the read's transaction once the statement below is freed, on every way out.
  struct read_ender {
    transaction& t;
    ~read_ender() { t.end_read(); }
  } const ending{*this};
  statement st(h_->dbc);
  SQLRETURN rc = st.prepare_and_bind(sql, args);
  if (ok(rc)) rc = run_waiting(h_->dbc, st.handle(), !h_->written);
  SQLSMALLINT ncols = 0;
  if (ok(rc)) rc = SQLNumResultCols(st.handle(), &ncols);
  for (SQLSMALLINT c = 1; ok(rc) && c <= ncols; ++c) {
    SQLCHAR name[256];
    SQLSMALLINT name_len = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    rc = SQLDescribeCol(st.handle(), static_cast<SQLUSMALLINT>(c), name, sizeof name, &name_len,
                        &type, &size, &digits, &nullable);
    if (!ok(rc)) break;
    std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(name_len), sizeof name - 1);
    columns.push_back(sql_column{std::string(reinterpret_cast<char*>(name), n), type,
                                 static_cast<std::int64_t>(size), digits});
  }
  bool any = false;
  bool stopped = false;
  sql_cells row;
  sql_row texts;  // the values of a row read cell by cell
  bool read_in_blocks = false;
  std::size_t handed = 0;
  bool cut = false;
  if (ok(rc) && ncols > 0) {
    block_reader block(st, columns);
    if (block.bind()) {
      read_in_blocks = true;
      while (!stopped && !cut) {
        rc = SQLFetch(st.handle());
        if (rc == SQL_NO_DATA || !ok(rc)) break;
        for (std::size_t r = 0; r < block.fetched() && !stopped; ++r) {
          const auto got = block.row_of(r, row);
          if (got == block_reader::outcome::cut) {
            cut = true;
            break;
          }
          if (got == block_reader::outcome::error) {
            rc = SQL_ERROR;
            break;
          }
          any = true;
          ++handed;
          stopped = !sink(row);
        }
        if (!ok(rc)) break;
      }
    }
  }
  if (cut) {
    // A value longer than its cell: the select runs again and reads on from that row with
    // SQLGetData, which gives every value whole.
    read_in_blocks = false;
    SQLFreeStmt(st.handle(), SQL_CLOSE);
    rc = SQLExecute(st.handle());
    for (std::size_t r = 0; ok(rc) && r < handed; ++r) rc = SQLFetch(st.handle());
    if (rc == SQL_NO_DATA) {
      SQLCode = sqlcode::error;
      SQLErrText = "The rows changed while they were read";
      return *SQLCode;
    }
  }
  while (ok(rc) && !read_in_blocks) {
    rc = SQLFetch(st.handle());
    if (rc == SQL_NO_DATA) break;
    if (!ok(rc)) break;
    texts.assign(static_cast<std::size_t>(ncols), std::nullopt);
    row.assign(static_cast<std::size_t>(ncols), std::monostate{});
    for (SQLSMALLINT c = 1; c <= ncols; ++c) {
      const auto i = static_cast<std::size_t>(c - 1);
      if (!st.text_of(static_cast<SQLUSMALLINT>(c), texts[i])) {
        rc = SQL_ERROR;
        break;
      }
      if (texts[i]) row[i] = std::string_view(*texts[i]);
    }
    if (!ok(rc)) break;
    any = true;
    if (!sink(row)) {
      stopped = true;
      break;
    }
  }
  if (stopped) {
    SQLCode = sqlcode::error;
    return *SQLCode;
  }
  if (rc != SQL_NO_DATA && !ok(rc)) {
    read_diagnostic(SQL_HANDLE_STMT, st.handle(), SQLErrText, SQLDBCode);
    SQLCode = sqlcode::error;
    return *SQLCode;
  }
  SQLCode = any ? sqlcode::ok : sqlcode::not_found;
  return *SQLCode;
}

int transaction::select_into(std::string_view sql, const std::vector<sql_value>& args,
                             const std::vector<sql_into>& into) {
  sql_rows result;
  if (select_rows(sql, args, result) != sqlcode::ok) return *SQLCode;
  if (result.rows.size() > 1) {
    SQLCode = sqlcode::error;
    SQLErrText = "Select returned more than one row";
    return *SQLCode;
  }
  const sql_row& row = result.rows.front();
  if (row.size() < into.size()) {
    SQLCode = sqlcode::error;
    SQLErrText = "Select returned fewer columns than variables";
    return *SQLCode;
  }
  for (std::size_t i = 0; i < into.size(); ++i) {
    if (!into[i].accepts(row[i])) {
      SQLCode = sqlcode::error;
      SQLErrText = "Column " + std::to_string(i + 1) + " does not fit its variable";
      return *SQLCode;
    }
  }
  for (std::size_t i = 0; i < into.size(); ++i) into[i].assign(row[i]);
  return *SQLCode;
}

std::string failure_reason(const transaction& trans) {
  // The SQLite3 driver gives SQLite's result code as the native error: SQLITE_BUSY (5) for a
  // database another connection holds past the wait, for a COMMIT as for a statement;
  // SQLITE_LOCKED (6) for a conflict inside the process. Extended codes are taken too.
  const std::int64_t primary = trans.SQLDBCode & 0xff;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return kDatabaseBusyText;
  return trans.SQLErrText;
}

std::optional<std::int64_t> transaction::last_identity() {
  // Reading the identity must not hide the outcome of the INSERT before it.
  auto code = SQLCode;
  auto db_code = SQLDBCode;
  auto text = SQLErrText;
  auto nrows = SQLNRows;
  std::optional<std::int64_t> id;
  bool found = select_into("select last_insert_rowid()", {}, {sql_into(&id)}) == sqlcode::ok;
  SQLCode = code;
  SQLDBCode = db_code;
  SQLErrText = text;
  SQLNRows = nrows;
  if (!found) return {};
  return id;
}

}  // namespace rt

// The transaction object: one ODBC connection with the runtime's embedded SQL on it.
// Every statement takes its values as bound parameters (never spliced into the SQL text),
// and every call leaves its outcome in SQLCode (0 success, 100 no row, -1 error) and
// SQLErrText (the driver's text). Text in and out is UTF-8. Not thread-safe: the program
// uses it from the user-interface thread only.
//
// The database is shared with other programs (a second copy, sqlite3, a backup of the file),
// so with AutoCommit off no read keeps its transaction open once it has read its rows (unless
// the transaction holds writes not yet committed), a database held by another program is
// waited for at most kBusyWaitMilliseconds, and a successful COMMIT is copied from the
// write-ahead log into the database file itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rt {

// A bound parameter: null, text, a whole number or a binary double. Exact decimals and dates
// are passed as text ("12.50", "2026-01-31"), which the database stores by the column's type.
struct sql_null {
  bool operator==(const sql_null&) const = default;
};
using sql_value = std::variant<sql_null, std::string, std::int64_t, double>;

// Helpers that make the kind of a parameter explicit at the call site.
inline sql_value sql_text(std::string_view v) { return sql_value{std::string(v)}; }
inline sql_value sql_int(std::int64_t v) { return sql_value{v}; }
inline sql_value sql_opt(const std::optional<std::string>& v) {
  return v ? sql_value{*v} : sql_value{sql_null{}};
}

// A host variable of SELECT INTO: set only when a row is found, to null for a null column.
class sql_into {
 public:
  sql_into(std::optional<std::string>* v) : target_(v) {}
  sql_into(std::optional<std::int64_t>* v) : target_(v) {}
  sql_into(std::optional<std::int32_t>* v) : target_(v) {}
  sql_into(std::optional<double>* v) : target_(v) {}

  // True when the column text (null for null) fits the variable's type.
  bool accepts(const std::optional<std::string>& text) const;
  // Stores the column text; false, leaving the variable as it was, when it does not fit.
  bool assign(const std::optional<std::string>& text) const;

 private:
  std::variant<std::optional<std::string>*, std::optional<std::int64_t>*,
               std::optional<std::int32_t>*, std::optional<double>*>
      target_;
};

// One result column as the driver describes it (ODBC SQL type code, size, decimal digits).
struct sql_column {
  std::string name;
  int sql_type = 0;
  std::int64_t size = 0;
  int scale = 0;
};

// The rows of a select, every value as text (null for null); a row holds one value per column.
using sql_row = std::vector<std::optional<std::string>>;
// One fetched cell: null or the driver's text, valid only while the sink that gets it runs.
using sql_cell = std::variant<std::monostate, std::string_view>;
// One fetched row.
using sql_cells = std::vector<sql_cell>;
struct sql_rows {
  std::vector<sql_column> columns;
  std::vector<sql_row> rows;
};

class transaction {
 public:
  transaction();
  ~transaction();
  transaction(const transaction&) = delete;
  transaction& operator=(const transaction&) = delete;

  // Properties the scripts set before CONNECT.
  std::string DBMS;
  bool AutoCommit = false;
  std::string DBParm;  // "ConnectString='DSN=wlbj'"
  // Passed as PWD in the connect string at CONNECT only; never stored anywhere else.
  std::string DBPass;

  // Outcome of the latest call.
  std::optional<std::int32_t> SQLCode;  // 0 success, 100 no row, -1 error
  std::int64_t SQLDBCode = 0;           // the driver's native error code
  std::string SQLErrText;               // the driver's text, empty on success
  std::int64_t SQLNRows = 0;            // rows touched by the latest UPDATE/INSERT/DELETE

  // CONNECT USING: opens the connection named by DBParm's ConnectString. The DBMS must be
  // "ODBC". A connection already open is closed first (its open work rolled back). The
  // driver is given the wait for a busy database unless the connect string names one.
  int connect();
  // DISCONNECT: rolls back open work and closes; 0 also when not connected.
  int disconnect();
  bool connected() const;

  // Starts the transaction of one save: whatever the connection still holds open is rolled
  // back, then a transaction is opened in the database itself, so that what follows is
  // written whole or not at all even after the database ended a transaction by itself (a
  // full disk, an I/O error, an interrupt, no memory, a trigger's ROLLBACK). With AutoCommit
  // off the first write after a COMMIT or ROLLBACK opens one the same way.
  int begin();

  // COMMIT then copies the committed pages into the database file, as far as no other
  // program still reads an older state of them; neither waits for that.
  int commit();
  int rollback();

  // SELECT ... INTO: reads the first row; 0 when found (targets set in column order),
  // 100 when no row (targets untouched), -1 on error or when the row does not fit them.
  int select_into(std::string_view sql, const std::vector<sql_value>& args,
                  const std::vector<sql_into>& into);

  // UPDATE, INSERT or DELETE. SQLNRows holds the rows touched; an UPDATE or DELETE that
  // touches no row gives 100.
  int execute(std::string_view sql, const std::vector<sql_value>& args);

  // A SELECT whose every row is read as text into `out` (replaced). 0 with rows,
  // 100 without (columns still described), -1 on error.
  int select_rows(std::string_view sql, const std::vector<sql_value>& args, sql_rows& out);
  // The same select handing every row to `sink` as it is fetched, so that no copy of the rows
  // is kept here; `columns` is replaced by the result's columns before the first row. A sink
  // answering false stops the select: -1, with SQLErrText empty. 0 with rows, 100 without,
  // -1 on a driver error (rows already handed over stand; the caller drops them).
  using row_sink = std::function<bool(sql_row& row)>;
  int select_each(std::string_view sql, const std::vector<sql_value>& args,
                  std::vector<sql_column>& columns, const row_sink& sink);
  // The same with each row handed over as views of the fetched texts, which are not copied.
  using cells_sink = std::function<bool(const sql_cells& row)>;
  int select_cells(std::string_view sql, const std::vector<sql_value>& args,
                   std::vector<sql_column>& columns, const cells_sink& sink);

  // The identity the database generated for the latest INSERT on this connection; leaves
  // SQLCode and the other outcome properties as the INSERT set them.
  std::optional<std::int64_t> last_identity();

 private:
  int end_transaction(bool commit_work);
  // Opens the database's transaction for the writes that follow; false with the outcome set.
  bool open_transaction();
  // Ends the transaction the driver keeps open after a read, unless it holds writes.
  void end_read();
  // Copies the write-ahead log into the database file without waiting for other programs.
  void checkpoint();
  // Clears the outcome of the previous call; false (SQLCode set) when not connected.
  bool begin_statement();

  struct handles;
  std::unique_ptr<handles> h_;
};

// The one transaction object the program shares (owned for the program's lifetime).
extern transaction sqlca;

// The longest a statement waits for a database that another program holds, in all: past it
// the statement fails, and failure_reason() gives kDatabaseBusyText.
inline constexpr int kBusyWaitMilliseconds = 3000;

// The text the database sends when another program holds it past the wait for its lock.
inline constexpr const char* kDatabaseBusyText = "数据库正被其他程序使用，请稍后再试";

// The latest failure of `trans` in words for the operator: a database held by another program
// gives kDatabaseBusyText, any other failure the driver's text.
std::string failure_reason(const transaction& trans);

}  // namespace rt

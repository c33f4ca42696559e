// Benchmark of the report engine (not a test): fills a temporary database with generated
// journal rows, retrieves them through the detail report dw_cnmx and reads every computed
// field of every row, then retrieves 65,536 cash rows through the journal list dw_xjrjzxg,
// filters them to a date range and reads the running balance of every shown row.
// Prints rows per second and the peak resident memory. For comparison it reads the same rows
// of dw_cnmx, in the same run, with the bare ODBC calls (SQLFetch and SQLGetData per cell, as
// text; and bound row arrays) and with the SQLite C API, in interleaved rounds, and prints the
// median of each; the retrieve's memory is its own growth in the first round (freed memory
// returned to the system first) per row.
//
//   bench_engine [--rows N] [--rounds K]      (default 100000 rows, 5 rounds)
#include <malloc.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "runtime/report/report_control.h"
#include "runtime/sql/transaction.h"
#include "test_support/temp_database.h"

namespace {

using bench::clock_type;
using bench::median;
using bench::seconds_since;
using bench::start_growth;
using bench::status_kib;

long peak_kib() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// The columns dw_cnmx reads, as the engine selects them.
std::string detail_select(const rt::report_control& control) {
  std::string sql = "SELECT ";
  const auto& columns = control.definition().columns();
  for (std::size_t c = 0; c < columns.size(); ++c) {
    sql += (c ? ", \"" : "\"") + columns[c].dbname() + "\"";
  }
  return sql + " FROM \"收入支出明细表\" WHERE \"日期\" >= ? AND \"日期\" <= ?";
}

// The same select through the bare ODBC calls: every cell read as text with SQLGetData.
// Returns the rows read, or -1.
// With `blocks`, the cells are bound instead and read 64 rows a fetch (SQLBindCol with a row
// array of 256-byte cells), as the engine reads them.
long odbc_fetch(const std::string& sql, const char* from, const char* to, std::size_t& bytes,
                bool blocks) {
  SQLHENV env = SQL_NULL_HENV;
  SQLHDBC dbc = SQL_NULL_HDBC;
  SQLHSTMT st = SQL_NULL_HSTMT;
  long rows = -1;
  SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
  SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
  SQLCHAR dsn[] = "DSN=bench";
  if (SQL_SUCCEEDED(
          SQLDriverConnect(dbc, nullptr, dsn, SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT))) {
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
    SQLLEN from_len = SQL_NTS, to_len = SQL_NTS;
    SQLBindParameter(st, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 10, 0,
                     const_cast<char*>(from), 0, &from_len);
    SQLBindParameter(st, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 10, 0, const_cast<char*>(to),
                     0, &to_len);
    std::string text = sql;
    if (SQL_SUCCEEDED(SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS))) {
      SQLSMALLINT ncols = 0;
      SQLNumResultCols(st, &ncols);
      rows = 0;
      constexpr SQLULEN block = 64;
      constexpr SQLLEN cell = 256;
      std::vector<char> cells(static_cast<std::size_t>(ncols) * block * cell);
      std::vector<SQLLEN> lengths(static_cast<std::size_t>(ncols) * block);
      SQLULEN fetched = 0;
      if (blocks) {
        SQLSetStmtAttr(st, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(block), 0);
        SQLSetStmtAttr(st, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
        for (SQLUSMALLINT c = 0; c < static_cast<SQLUSMALLINT>(ncols); ++c) {
          SQLBindCol(st, static_cast<SQLUSMALLINT>(c + 1), SQL_C_CHAR, &cells[c * block * cell],
                     cell, &lengths[c * block]);
        }
      }
      while (blocks && SQL_SUCCEEDED(SQLFetch(st))) {
        for (SQLLEN ind : lengths) {
          if (ind > 0) bytes += static_cast<std::size_t>(ind);
        }
        rows += static_cast<long>(fetched);
      }
      char buffer[512];
      while (!blocks && SQL_SUCCEEDED(SQLFetch(st))) {
        for (SQLUSMALLINT c = 1; c <= static_cast<SQLUSMALLINT>(ncols); ++c) {
          SQLLEN ind = 0;
          if (SQL_SUCCEEDED(SQLGetData(st, c, SQL_C_CHAR, buffer, sizeof buffer, &ind)) &&
              ind > 0) {
            bytes += static_cast<std::size_t>(ind);
          }
        }
        ++rows;
      }
    }
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    SQLDisconnect(dbc);
  }
  SQLFreeHandle(SQL_HANDLE_DBC, dbc);
  SQLFreeHandle(SQL_HANDLE_ENV, env);
  return rows;
}

// Rows spread over the days from 2000-01-01, a few a day; the first 65,536 are cash rows.
bool fill(rt::transaction& tr, long rows) {
  const char* sql =
      "insert into 收入支出明细表 (日期, 当日序号, 凭证字号, 账户, 摘要, 借方金额, 贷方金额, "
      "方向, 经手人, 类别, 勾对) values (?, ?, ?, '1001', ?, ?, ?, ?, '张三', ?, '0')";
  for (long i = 0; i < rows; ++i) {
    const std::string date = bench::journal_date(i / 4);
    const std::string amount = bench::journal_amount(i);
    bool debit = i % 3 != 0;
    std::vector<rt::sql_value> args{rt::sql_text(date),
                                    rt::sql_int(4 - i % 4),
                                    rt::sql_text("记-" + std::to_string(i)),
                                    rt::sql_text("日常收支第" + std::to_string(i) + "笔"),
                                    rt::sql_text(debit ? amount : "0"),
                                    rt::sql_text(debit ? "0" : amount),
                                    rt::sql_text(debit ? "借" : "贷"),
                                    rt::sql_text(i < 65536 ? "现金" : "银行")};
    if (tr.execute(sql, args) != 0) {
      std::fprintf(stderr, "insert: %s\n", tr.SQLErrText.c_str());
      return false;
    }
  }
  return tr.commit() == 0;
}

}  // namespace

int main(int argc, char** argv) {
  long rows = 100000;
  int rounds = 5;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--rows") == 0 && i + 1 < argc) {
      rows = std::atol(argv[++i]);
    } else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
      rounds = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: bench_engine [--rows N] [--rounds K]\n");
      return 2;
    }
  }
  if (rows < 1) rows = 1;
  if (rounds < 1) rounds = 1;
  int status = 1;
  {
    // A temporary database behind a temporary data source, removed on leaving.
    test_support::temp_database db;
    const std::string opened = db.open("bench");
    rt::transaction& tr = db.tr;
    if (!opened.empty()) {
      std::fprintf(stderr, "database: %s\n", opened.c_str());
    } else if (fill(tr, rows)) {
      std::printf("rows generated: %ld\n", rows);

      rt::report_control detail;
      if (detail.set_definition("dw_cnmx") != 1) {
        std::fprintf(stderr, "%s\n", detail.last_error().c_str());
        return 1;
      }
      detail.SetTransObject(tr);
      auto from =
          rt::date_value{std::chrono::year(1999), std::chrono::month(1), std::chrono::day(1)};
      auto to = rt::date_value{std::chrono::year(2999), std::chrono::month(1), std::chrono::day(1)};
      const std::string select = detail_select(detail);
      // Each round runs the bare fetches, then the retrieve, all reading the same (cached)
      // database pages, and each starting with freed memory returned to the system, so that
      // none reuses pages another left; memory is measured in the first round.
      std::vector<double> odbc_times, block_times, sqlite_times, retrieve_times;
      std::size_t odbc_bytes = 0;
      long odbc_rows = 0, block_rows = 0, sqlite_rows = 0, got = 0;
      long odbc_growth_kib = 0, growth_kib = 0, live_kib = 0;
      for (int round = 0; round < rounds; ++round) {
        std::size_t bytes = 0;
        const long odbc_before_kib = start_growth();
        auto tb = clock_type::now();
        odbc_rows = odbc_fetch(select, "1999-01-01", "2999-01-01", bytes, false);
        odbc_times.push_back(seconds_since(tb));
        if (round == 0) {
          odbc_growth_kib = status_kib("VmHWM:") - odbc_before_kib;
          odbc_bytes = bytes;
        }
        start_growth();
        tb = clock_type::now();
        block_rows = odbc_fetch(select, "1999-01-01", "2999-01-01", bytes, true);
        block_times.push_back(seconds_since(tb));
        start_growth();
        tb = clock_type::now();
        sqlite_rows = bench::sqlite_read((db.dir / "wlbj.db").string(), select,
                                         {"1999-01-01", "2999-01-01"}, bytes);
        sqlite_times.push_back(seconds_since(tb));

        detail.Reset();
        const long before_kib = start_growth();
        auto t0 = clock_type::now();
        got = detail.Retrieve({rt::report_value::of_date(from), rt::report_value::of_date(to)});
        retrieve_times.push_back(seconds_since(t0));
        if (round == 0) {
          growth_kib = status_kib("VmHWM:") - before_kib;
          malloc_trim(0);
          live_kib = status_kib("VmRSS:") - before_kib;
        }
      }
      const double t_retrieve = median(retrieve_times);
      const double t_odbc = median(odbc_times);
      const double t_block = median(block_times);
      const double t_sqlite = median(sqlite_times);
      auto t1 = clock_type::now();
      double check = 0;
      const char* computes[] = {"compute_1", "compute_2", "compute_3",
                                "compute_4", "compute_5", "compute_6"};
      for (long r = 1; r <= got; ++r) {
        for (const char* c : computes) {
          auto v = detail.GetItemDecimal(static_cast<std::int32_t>(r), c);
          if (v) check += v->to_double();
        }
      }
      double t_compute = seconds_since(t1);
      std::printf(
          "dw_cnmx: %ld rows retrieved in %.3f s (%.0f rows/s); every computed field of "
          "every row in %.3f s (%.0f rows/s); total %.3f s\n",
          got, t_retrieve, got / t_retrieve, t_compute, got / t_compute, t_retrieve + t_compute);
      std::printf("  checksum %.2f\n", check);
      const double per_row = got > 0 ? 1e6 / static_cast<double>(got) : 0;
      std::printf(
          "  medians of %d rounds: retrieve %.2f us/row; bare ODBC fetch %ld rows %.2f us/row "
          "(retrieve / ODBC = %.2f); SQLite C API %ld rows %.2f us/row\n",
          rounds, t_retrieve * per_row, odbc_rows, t_odbc * per_row, t_retrieve / t_odbc,
          sqlite_rows, t_sqlite * per_row);
      std::printf(
          "  bare ODBC fetch of bound row arrays %ld rows %.2f us/row (retrieve / that = %.2f)\n",
          block_rows, t_block * per_row, t_retrieve / t_block);
      std::printf(
          "  retrieve memory: peak growth %.0f bytes/row, held %.0f bytes/row (data %.0f)\n",
          growth_kib * 1024.0 * per_row / 1e6, live_kib * 1024.0 * per_row / 1e6,
          static_cast<double>(odbc_bytes) * per_row / 1e6);
      std::printf("  bare ODBC fetch memory: peak growth %.0f bytes/row\n",
                  odbc_growth_kib * 1024.0 * per_row / 1e6);
      detail.Reset();

      rt::report_control list;
      list.set_definition("dw_xjrjzxg");
      list.SetTransObject(tr);
      auto t2 = clock_type::now();
      long cash = list.Retrieve();
      double t_list = seconds_since(t2);
      auto t3 = clock_type::now();
      list.SetFilter(
          "string(日期,'yyyy-mm-dd') >='2000-01-01' and "
          "string(日期,'yyyy-mm-dd') <='2022-12-31'");
      list.Filter();
      long shown = list.RowCount();
      rt::decimal last;
      for (long r = 1; r <= shown; ++r) {
        auto v = list.GetItemDecimal(static_cast<std::int32_t>(r), "compute_1");
        if (v) last = *v;
        list.GetItemDecimal(static_cast<std::int32_t>(r), "compute_5");
      }
      double t_filter = seconds_since(t3);
      std::printf(
          "dw_xjrjzxg: %ld rows retrieved in %.3f s (%.0f rows/s); filter to %ld rows and "
          "balances in %.3f s (%.0f rows/s)\n",
          cash, t_list, cash / t_list, shown, t_filter, cash / t_filter);
      std::printf("  last balance %s\n", last.to_string().c_str());
      std::printf("peak memory: %.1f MiB\n", peak_kib() / 1024.0);
      status = 0;
    }
  }
  return status;
}

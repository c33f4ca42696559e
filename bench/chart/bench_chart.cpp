// Benchmark of the balance chart's query (not a test): fills a temporary database with N
// journal rows spread evenly over D days, then, in interleaved rounds, retrieves the chart
// dw_yezst over the whole range through the report control (one point a day) and runs the
// chart's query text and a bare running sum over every row, (balance of each row, ordered
// by date), with the SQLite C API on the same database (one read-only connection opened
// before the rounds, so that only the queries are timed). Prints the median of each and
// their ratios, and fails (exit status 1) when the chart's points are not its query's rows.
// With --old it also times, once, the query the chart had before (a correlated sum over
// every earlier row for each day, so days x rows: about 30 s at the defaults).
//
//   bench_chart [--rows N] [--days D] [--rounds K] [--old]   (100000 rows, 3000 days, 5 rounds)
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "runtime/report/report_control.h"
#include "runtime/report/report_value.h"
#include "runtime/sql/transaction.h"
#include "test_support/temp_database.h"

namespace {

using bench::clock_type;
using bench::median;
using bench::seconds_since;

constexpr const char* kFrom = "1999-01-01";
constexpr const char* kTo = "2999-01-01";

// The balance of every row up to its date, one result row per journal row.
constexpr const char* kRunningSum =
    "select 日期, sum(coalesce(借方金额, 0) - coalesce(贷方金额, 0)) over (order by 日期) "
    "from 收入支出明细表";

// The chart's query before: for each day of the range, every row up to that day summed.
constexpr const char* kSummingQuery =
    "select a.日期, (select sum(coalesce(借方金额, 0) - coalesce(贷方金额, 0)) from 收入支出明细表 "
    "where 日期 <= a.日期) as 余额 from 收入支出明细表 a where a.日期 >= ? and a.日期 <= ? "
    "group by a.日期 order by a.日期";

// `rows` journal rows over `days` days from 2000-01-01, as many each day (give or take one).
bool fill(test_support::temp_database& db, long rows, long days) {
  for (long i = 0; i < rows; ++i) {
    const std::string date = bench::journal_date(i * days / rows);
    const std::string amount = bench::journal_amount(i);
    const bool debit = i % 3 != 0;
    const std::string error = db.journal(date.c_str(), 1, "日常收支", debit ? amount.c_str() : "0",
                                         debit ? "0" : amount.c_str(), i % 2 ? "现金" : "银行");
    if (!error.empty()) {
      std::fprintf(stderr, "insert: %s\n", error.c_str());
      return false;
    }
  }
  return db.tr.commit() == 0;
}

// The date of "yyyy-mm-dd" as an argument of the chart.
rt::report_value date_of(const char* ymd) {
  return rt::report_value::of_date(*rt::parse_date(ymd));
}

// Whether the chart's retrieved points are `rows` (date and balance, as texts), in order;
// the first difference on stderr.
bool same_points(const rt::report_control& chart,
                 const std::optional<std::vector<std::vector<std::string>>>& rows) {
  if (!rows) {
    std::fprintf(stderr, "the chart's query alone failed\n");
    return false;
  }
  if (chart.RowCount() != static_cast<std::int32_t>(rows->size())) {
    std::fprintf(stderr, "the chart has %d points, its query alone %zu rows\n", chart.RowCount(),
                 rows->size());
    return false;
  }
  for (std::int32_t r = 1; r <= chart.RowCount(); ++r) {
    const auto& row = (*rows)[static_cast<std::size_t>(r - 1)];
    const auto date = chart.GetItemDate(r, "日期");
    const auto balance = chart.GetItemNumber(r, "余额");
    const bool same =
        row.size() == 2 && date && rt::date_text(*date) == row[0] && balance &&
        std::llround(*balance * 100) == std::llround(std::strtod(row[1].c_str(), nullptr) * 100);
    if (!same) {
      std::fprintf(stderr, "point %d differs: the chart has %s %.2f, its query alone %s %s\n", r,
                   date ? rt::date_text(*date).c_str() : "(no date)", balance.value_or(0.0),
                   row.empty() ? "" : row[0].c_str(), row.size() < 2 ? "" : row[1].c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  long rows = 100000;
  long days = 3000;
  int rounds = 5;
  bool old = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--rows") == 0 && i + 1 < argc) {
      rows = std::max(1L, std::atol(argv[++i]));
    } else if (std::strcmp(argv[i], "--days") == 0 && i + 1 < argc) {
      days = std::max(1L, std::atol(argv[++i]));
    } else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--old") == 0) {
      old = true;
    } else {
      std::fprintf(stderr, "usage: bench_chart [--rows N] [--days D] [--rounds K] [--old]\n");
      return 2;
    }
  }
  test_support::temp_database db;
  const std::string opened = db.open("bench_chart");
  if (!opened.empty()) {
    std::fprintf(stderr, "database: %s\n", opened.c_str());
    return 1;
  }
  if (!fill(db, rows, days)) return 1;
  rt::report_control chart;
  if (chart.set_definition("dw_yezst") != 1) {
    std::fprintf(stderr, "%s\n", chart.last_error().c_str());
    return 1;
  }
  chart.SetTransObject(db.tr);
  const std::string path = db.file().string();
  // Its arguments :ks and :js, SQLite's parameters 1 and 2 (numbered as they first appear).
  const std::string chart_sql = chart.definition().query().get("sql");

  // The bare reads share one read-only connection, opened before the rounds as the chart's
  // transaction is connected before them: each round times the queries alone.
  sqlite3* bare = nullptr;
  if (sqlite3_open_v2(path.c_str(), &bare, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "sqlite: cannot open %s: %s\n", path.c_str(),
                 bare ? sqlite3_errmsg(bare) : "out of memory");
    sqlite3_close(bare);
    return 1;
  }
  const std::unique_ptr<sqlite3, int (*)(sqlite3*)> bare_closer(bare, sqlite3_close);

  std::vector<double> retrieve_times, query_times, running_times;
  long points = 0, query_rows = 0, running_rows = 0;
  std::size_t bytes = 0;  // of every cell the SQLite C API read
  for (int round = 0; round < rounds; ++round) {
    auto t = clock_type::now();
    running_rows = bench::sqlite_read(bare, kRunningSum, {kFrom, kTo}, bytes);
    running_times.push_back(seconds_since(t));
    t = clock_type::now();
    query_rows = bench::sqlite_read(bare, chart_sql, {kFrom, kTo}, bytes);
    query_times.push_back(seconds_since(t));
    t = clock_type::now();
    points = chart.Retrieve({date_of(kFrom), date_of(kTo)});
    retrieve_times.push_back(seconds_since(t));
    if (points < 0 || query_rows < 0 || running_rows < 0) {
      std::fprintf(stderr, "failed: %s\n", chart.last_error().c_str());
      return 1;
    }
  }
  // The chart's points are its query's rows: the same dates, the same balances to the cent.
  if (!same_points(chart, bench::sqlite_rows(bare, chart_sql, {kFrom, kTo}))) return 1;
  const double t_retrieve = median(retrieve_times);
  const double t_query = median(query_times);
  const double t_running = median(running_times);
  std::printf("journal: %ld rows over %ld days\n", rows, days);
  std::printf(
      "medians of %d rounds: dw_yezst retrieve %ld points in %.4f s (%.2f times the running "
      "sum); its query alone (SQLite C API) %ld rows in %.4f s (%.2f times); bare running sum "
      "%ld rows in %.4f s\n",
      rounds, points, t_retrieve, t_retrieve / t_running, query_rows, t_query, t_query / t_running,
      running_rows, t_running);
  if (old) {
    const auto t = clock_type::now();
    const long old_rows = bench::sqlite_read(bare, kSummingQuery, {kFrom, kTo}, bytes);
    std::printf("the summing query of before: %ld rows in %.2f s\n", old_rows, seconds_since(t));
  }
  return 0;
}

// What the benchmarks share: the clock and the median of their rounds, the process's resident
// memory and the start of a phase's own growth, the generated journal rows' dates and amounts,
// and a bare read of a query with the SQLite C API (every cell as text), the peer the report
// engine's reads are held against. Header only; benchmarks are not tests and link nothing
// else for it.
#pragma once

#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

using clock_type = std::chrono::steady_clock;

inline double seconds_since(clock_type::time_point t) {
  return std::chrono::duration<double>(clock_type::now() - t).count();
}

// The median of the rounds: the middle value, or the mean of the two middle values of an even
// count; 0 for none.
inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A field of /proc/self/status in KiB ("VmRSS:" the resident size now, "VmHWM:" its peak
// since the last reset); -1 when there is none.
inline long status_kib(std::string_view field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field)) return std::atol(line.c_str() + field.size());
  }
  return -1;
}

// Starts a new peak (VmHWM) at the resident size now.
inline void reset_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Returns freed memory to the system, starts a new peak and gives the resident size now in
// KiB: what a phase then grows by is its own, not memory an earlier phase left free to reuse.
inline long start_growth() {
  malloc_trim(0);
  reset_peak();
  return status_kib("VmRSS:");
}

// "yyyy-mm-dd" of the day `day` days after 2000-01-01, the first day of generated journals.
inline std::string journal_date(long day) {
  const std::chrono::year_month_day d{std::chrono::sys_days(std::chrono::year(2000) / 1 / 1) +
                                      std::chrono::days(day)};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(d.year()),
                static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
  return text;
}

// The amount of generated row `i`: below 5,000 with two decimals.
inline std::string journal_amount(long i) {
  char text[32];
  std::snprintf(text, sizeof text, "%ld.%02ld", (i * 37) % 5000, (i * 13) % 100);
  return text;
}

// Prepares `sql` on the connection `db`, binding the values in turn to its parameters (the
// first to ?1, the second to ?2, then again from the first; a named parameter such as :ks has
// the number of its first appearance). The statement, or nullptr after a message on stderr.
inline sqlite3_stmt* sqlite_prepare(sqlite3* db, const std::string& sql,
                                    std::initializer_list<const char*> values) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
    sqlite3_finalize(st);
    return nullptr;
  }
  const std::vector<const char*> bound(values);
  for (int p = 1; !bound.empty() && p <= sqlite3_bind_parameter_count(st); ++p) {
    sqlite3_bind_text(st, p, bound[static_cast<std::size_t>(p - 1) % bound.size()], -1,
                      SQLITE_STATIC);
  }
  return st;
}

// Runs `sql` with the SQLite C API on the open connection `db`, its parameters bound as
// sqlite_prepare binds them, and reads every cell as text, adding its bytes to `bytes`. The
// rows read, or -1.
inline long sqlite_read(sqlite3* db, const std::string& sql,
                        std::initializer_list<const char*> values, std::size_t& bytes) {
  sqlite3_stmt* st = sqlite_prepare(db, sql, values);
  if (st == nullptr) return -1;
  const int ncols = sqlite3_column_count(st);
  long rows = 0;
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(st)) == SQLITE_ROW) {
    for (int c = 0; c < ncols; ++c) {
      if (sqlite3_column_text(st, c))
        bytes += static_cast<std::size_t>(sqlite3_column_bytes(st, c));
    }
    ++rows;
  }
  if (step != SQLITE_DONE) {
    std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
    rows = -1;
  }
  sqlite3_finalize(st);
  return rows;
}

// The same on the database file `path`, opened (read only) for this one read.
inline long sqlite_read(const std::string& path, const std::string& sql,
                        std::initializer_list<const char*> values, std::size_t& bytes) {
  sqlite3* db = nullptr;
  long rows = -1;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    rows = sqlite_read(db, sql, values, bytes);
  }
  sqlite3_close(db);
  return rows;
}

// Every row of `sql` on the open connection `db`, its parameters bound as sqlite_prepare
// binds them, each cell as text (NULL as the empty text); nothing when the read fails.
inline std::optional<std::vector<std::vector<std::string>>> sqlite_rows(
    sqlite3* db, const std::string& sql, std::initializer_list<const char*> values) {
  sqlite3_stmt* st = sqlite_prepare(db, sql, values);
  if (st == nullptr) return std::nullopt;
  std::vector<std::vector<std::string>> rows;
  const int ncols = sqlite3_column_count(st);
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(st)) == SQLITE_ROW) {
    auto& row = rows.emplace_back();
    for (int c = 0; c < ncols; ++c) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
      row.emplace_back(text ? text : "");
    }
  }
  sqlite3_finalize(st);
  if (step != SQLITE_DONE) return std::nullopt;
  return rows;
}

}  // namespace bench

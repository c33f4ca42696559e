// Benchmark of the automatic matching (not a test): fills the two reconciliation report
// controls (dw_yhrjz, dw_yhdzdgd) with N journal rows and N statement lines, half receipts
// and half payments with many repeated amounts, the statement side in another order, then
// times 自动对账: reading the shown rows, matching by amount and ticking the pairs. Each
// round fills fresh controls; the median round is printed, with its time per pair. Without
// --rounds it runs at least 5 rounds and as many more as make 0.5 s of matching (so that a
// small size is not left to a few milliseconds of a shared machine), at most 200. Several
// sizes run in turns, a round of each, and the last line gives the time a pair of the last
// size over that of the first.
//
// With --window the rows are written to a temporary database and retrieved, and 自动对账 runs
// as the reconciliation window runs it (Qt offscreen): a click on its button, the window's
// two report views laying themselves out and painting after it, as the event loop runs them. Its
// rounds alternate with rounds of the same matching on report controls without a view, retrieved
// from the same tables with the window's filter; each round retrieves afresh (not timed). The sizes
// run one after the other, each on tables filled for it.
//
//   bench_reconcile [--rows N[,N...]] [--rounds K] [--window]      (default 10000 rows)
#include <stdlib.h>

#include <QApplication>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "reconcile/auto_match.h"
#include "reconcile/w_yhckdz.h"
#include "runtime/report/report_control.h"
#include "runtime/sql/transaction.h"
#include "runtime/text/rt_functions.h"
#include "runtime/ui/date_mask.h"
#include "runtime/ui/report_view.h"
#include "test_support/temp_database.h"

namespace {

using bench::clock_type;
using bench::median;
using bench::seconds_since;

std::string amount(long i) {
  char text[32];
  std::snprintf(text, sizeof text, "%ld.%02ld", 1 + (i * 37) % 997, (i * 13) % 100);
  return text;
}

// 自动对账 on two filled controls, its time in `seconds`; the pairs ticked.
long timed_match(rt::report_control& journal, rt::report_control& statement, double& seconds) {
  const auto t = clock_type::now();
  const std::size_t pairs =
      reconcile::auto_match(journal, statement,
                            rt::report_value::of_date({std::chrono::year(2011), std::chrono::April,
                                                       std::chrono::day(30)}));
  seconds = seconds_since(t);
  return static_cast<long>(pairs);
}

// Row i holds amount(i) in `even_column` for even i, else in `odd_column`; rows go in the order
// of a stride through 0..rows-1.
bool fill(rt::report_control& dw, long rows, const char* even_column, const char* odd_column,
          long stride) {
  for (long k = 0; k < rows; ++k) {
    const long i = (k * stride) % rows;  // a permutation of 0..rows-1 for a stride prime to rows
    const std::int32_t r = dw.InsertRow(0);
    const bool receipt = i % 2 == 0;
    if (r < 1 || dw.SetItemText(r, "日期", "2011-04-01") != 1 ||
        dw.SetItemText(r, "勾对", "0") != 1 ||
        dw.SetItemText(r, even_column, receipt ? amount(i) : "0") != 1 ||
        dw.SetItemText(r, odd_column, receipt ? "0" : amount(i)) != 1) {
      return false;
    }
  }
  return true;
}

// One round: fresh controls, filled, then 自动对账 timed. The pairs ticked, or -1.
long round_seconds(long rows, double& seconds) {
  rt::report_control journal;
  rt::report_control statement;
  if (journal.set_definition("dw_yhrjz") != 1 || statement.set_definition("dw_yhdzdgd") != 1) {
    std::fprintf(stderr, "definitions: %s %s\n", journal.last_error().c_str(),
                 statement.last_error().c_str());
    return -1;
  }
  // Journal receipts (借方金额) meet statement credits (银行贷方) and statement debits (银行借方)
  // meet journal payments (贷方金额).
  if (!fill(journal, rows, "借方金额", "贷方金额", 1) ||
      !fill(statement, rows, "银行贷方", "银行借方", 7919)) {
    std::fprintf(stderr, "rows could not be filled\n");
    return -1;
  }
  return timed_match(journal, statement, seconds);
}

// The journal's bank rows and the statement lines of a size, written with the SQLite C API in
// one transaction: the same amounts, sides and orders as `fill` gives the controls.
bool fill_tables(const std::string& file, long rows) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
  const auto run = [&](const char* sql) {
    if (ok && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
      ok = false;
    }
  };
  run("begin");
  run("delete from 收入支出明细表");
  run("delete from 银行对账单");
  sqlite3_stmt* journal = nullptr;
  sqlite3_stmt* statement = nullptr;
  if (ok) {
    sqlite3_prepare_v2(
        db,
        "insert into 收入支出明细表 (日期, 当日序号, 摘要, 借方金额, 贷方金额, 类别, "
        "勾对) values ('2011-04-01', ?1, '银行业务', ?2, ?3, '银行', '0')",
        -1, &journal, nullptr);
    sqlite3_prepare_v2(db,
                       "insert into 银行对账单 (日期, 银行借方, 银行贷方, 勾对, 摘要) values "
                       "('2011-04-01', ?1, ?2, '0', '对账单')",
                       -1, &statement, nullptr);
    ok = journal && statement;
  }
  const auto put = [&](sqlite3_stmt* st, int first, const std::string& a, const std::string& b) {
    sqlite3_bind_text(st, first, a.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, first + 1, b.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st) != SQLITE_DONE) ok = false;
    sqlite3_reset(st);
  };
  for (long k = 0; ok && k < rows; ++k) {
    // Journal receipts (借方金额) meet statement credits (银行贷方), as in `fill`.
    const long i = k;
    sqlite3_bind_int64(journal, 1, k + 1);
    put(journal, 2, i % 2 == 0 ? amount(i) : "0", i % 2 == 0 ? "0" : amount(i));
    const long j = (k * 7919) % rows;
    put(statement, 1, j % 2 == 0 ? "0" : amount(j), j % 2 == 0 ? amount(j) : "0");
  }
  sqlite3_finalize(journal);
  sqlite3_finalize(statement);
  run("commit");
  sqlite3_close(db);
  return ok;
}

// The window's filter of the shown rows from 2011-04-01 (ticked rows left out).
const char* kWindowFilter = "string(日期,'yyyy-mm-dd')>='2011-04-01' and 勾对 ='0'";

// 自动对账 on controls without a view, retrieved with the window's filter. The pairs, or -1.
long bare_round(double& seconds) {
  rt::report_control journal;
  rt::report_control statement;
  if (journal.set_definition("dw_yhrjz") != 1 || statement.set_definition("dw_yhdzdgd") != 1) {
    return -1;
  }
  for (rt::report_control* dw : {&journal, &statement}) {
    dw->SetTransObject(rt::sqlca);
    dw->SetFilter(kWindowFilter);
    if (dw->Retrieve() < 1) return -1;
  }
  return timed_match(journal, statement, seconds);
}

// 自动对账 in the window: its button clicked, then the events that follow (the views' layout
// and paint). The pairs ticked (read back from the journal side), or -1.
long window_round(reconcile::w_yhckdz& w, double& seconds) {
  w.cb_5_clicked();  // 刷新: the rows as read, none ticked
  QApplication::processEvents();
  const std::int32_t shown = w.dw_1->RowCount();
  if (shown < 1 || w.dw_2->RowCount() < 1) return -1;
  const auto t = clock_type::now();
  w.cb_6->click();
  // The views' layout and the window's paint that follow it (Qt offscreen paints into the
  // window's backing store as a screen would).
  QApplication::processEvents();
  seconds = seconds_since(t);
  long ticked = 0;
  for (std::int32_t r = 1; r <= shown; ++r) ticked += reconcile::is_ticked(*w.dw_1, r) ? 1 : 0;
  return ticked;
}

struct window_size {
  long rows = 0;
  std::vector<double> window, bare;
  long pairs = 0;
};

int run_window(const std::vector<long>& sizes, int rounds, int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication qt(argc, argv);
  test_support::temp_database db;
  const std::string opened = db.open("bench_reconcile");
  if (!opened.empty()) {
    std::fprintf(stderr, "database: %s\n", opened.c_str());
    return 1;
  }
  db.tr.disconnect();
  rt::sqlca.DBMS = "ODBC";
  rt::sqlca.DBParm = "ConnectString='DSN=bench_reconcile'";
  std::vector<window_size> runs;
  for (long n : sizes) {
    window_size run{n, {}, {}, 0};
    if (!fill_tables(db.file().string(), n)) return 1;
    if (rt::sqlca.connect() != 0) {
      std::fprintf(stderr, "connect: %s\n", rt::sqlca.SQLErrText.c_str());
      return 1;
    }
    {
      reconcile::w_yhckdz w;
      w.em_2->set_date(*rt::Date("2011-04-01"));
      w.em_1->set_date(*rt::Date("2011-04-30"));
      w.resize(1400, 900);
      w.mark_open();
      w.open_event();
      w.show();
      QApplication::processEvents();
      double total = 0;
      for (int k = 0; rounds > 0 ? k < rounds : (k < 5 || (total < 1.0 && k < 100)); ++k) {
        double s = 0;
        const long ticked = window_round(w, s);
        double b = 0;
        const long pairs = bare_round(b);
        if (ticked < 0 || pairs < 0 || ticked != pairs) {
          std::fprintf(stderr, "rounds differ: %ld ticked in the window, %ld pairs without\n",
                       ticked, pairs);
          return 1;
        }
        run.pairs = pairs;
        run.window.push_back(s);
        run.bare.push_back(b);
        total += s + b;
      }
      w.Close();
    }
    rt::sqlca.disconnect();
    runs.push_back(std::move(run));
  }
  for (const window_size& r : runs) {
    const double w = median(r.window), b = median(r.bare);
    const double pairs = static_cast<double>(std::max(1L, r.pairs));
    std::printf(
        "automatic matching of %ld x %ld retrieved rows: %ld pairs; in the window %.3f s (%.2f us "
        "a pair), without a view %.3f s (%.2f us a pair), window / without %.2f (medians of %zu "
        "rounds)\n",
        r.rows, r.rows, r.pairs, w, w * 1e6 / pairs, b, b * 1e6 / pairs, b > 0 ? w / b : 0.0,
        r.window.size());
  }
  if (runs.size() > 1) {
    const auto per_pair = [](const window_size& r, const std::vector<double>& t) {
      return median(t) / static_cast<double>(std::max(1L, r.pairs));
    };
    std::printf(
        "time a pair, last size / first size: in the window %.2f, without a view %.2f\n",
        per_pair(runs.back(), runs.back().window) / per_pair(runs.front(), runs.front().window),
        per_pair(runs.back(), runs.back().bare) / per_pair(runs.front(), runs.front().bare));
  }
  return 0;
}

// The rounds of one size: their times and the pairs each ticked.
struct size_rounds {
  long rows = 0;
  std::vector<double> times;
  double total = 0;
  long pairs = 0;
};

// Sizes from "10000,100000,400000"; empty when the text is no such list.
std::vector<long> sizes_of(const char* text) {
  std::vector<long> sizes;
  for (const char* p = text; *p;) {
    char* end = nullptr;
    const long n = std::strtol(p, &end, 10);
    if (end == p || n < 1 || (*end != ',' && *end != '\0')) return {};
    sizes.push_back(n);
    p = *end == ',' ? end + 1 : end;
  }
  return sizes;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<long> sizes = {10000};
  int rounds = 0;  // 0: by the time they take
  bool window = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--window") == 0) {
      window = true;
    } else if (std::strcmp(argv[i], "--rows") == 0 && i + 1 < argc) {
      sizes = sizes_of(argv[++i]);
    } else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else {
      sizes.clear();
    }
    if (sizes.empty()) {
      std::fprintf(stderr, "usage: bench_reconcile [--rows N[,N...]] [--rounds K] [--window]\n");
      return 2;
    }
  }
  if (window) return run_window(sizes, rounds, argc, argv);
  constexpr int kLeastRounds = 5;
  constexpr int kMostRounds = 200;
  constexpr double kMatchingSeconds = 0.5;
  std::vector<size_rounds> runs;
  for (long n : sizes) runs.push_back({n, {}, 0, 0});
  const auto more = [&](const size_rounds& r) {
    const int done = static_cast<int>(r.times.size());
    if (rounds > 0) return done < rounds;
    return done < kLeastRounds || (r.total < kMatchingSeconds && done < kMostRounds);
  };
  // One round of every size that wants more, in turn, so that the sizes share the machine's
  // moments alike.
  for (bool any = true; any;) {
    any = false;
    for (size_rounds& r : runs) {
      if (!more(r)) continue;
      any = true;
      double s = 0;
      r.pairs = round_seconds(r.rows, s);
      if (r.pairs < 0) return 1;
      r.times.push_back(s);
      r.total += s;
    }
  }
  double least = 0, most = 0;
  for (const size_rounds& r : runs) {
    const double s = median(r.times);
    const double per_pair = r.pairs > 0 ? s * 1e6 / static_cast<double>(r.pairs) : 0.0;
    std::printf(
        "automatic matching of %ld x %ld rows: %ld pairs ticked in %.3f s (median of %zu "
        "rounds), %.2f us a pair\n",
        r.rows, r.rows, r.pairs, s, r.times.size(), per_pair);
    if (&r == &runs.front()) least = per_pair;
    if (&r == &runs.back()) most = per_pair;
  }
  if (runs.size() > 1 && least > 0) {
    std::printf("time a pair, last size / first size: %.2f\n", most / least);
  }
  return 0;
}

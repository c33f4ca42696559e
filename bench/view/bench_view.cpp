// Benchmark of a journal list on screen (not a test): fills a temporary database with
// generated cash rows, opens the cash journal sheet on them (retrieve, day trailers,
// running balances and the first paint) and pages down through the list, painting every
// page (painted into a pixmap, as the screen would be). Prints the opening time and the mean and
// worst time of a page, and the resident memory the open list adds (measured from a state with
// freed memory returned to the system, read after the first paint as the program leaves it).
// Then the list reads its rows again as an activation does (retrieve and paint), the first
// rows held until then, and the peak of that re-read is printed beside the peak of the first
// open, both as growth above the resident size before the list opened. Qt runs offscreen
// unless QT_QPA_PLATFORM says otherwise.
//
//   bench_view [--rows N] [--pages P]      (defaults 100000 and 500)
#include <stdlib.h>

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/support/bench_support.h"
#include "journal/journal_list.h"
#include "journal/journal_sheets.h"
#include "runtime/sql/transaction.h"
#include "test_support/temp_database.h"

namespace {

using clock_type = std::chrono::steady_clock;

double ms_since(clock_type::time_point t) {
  return std::chrono::duration<double, std::milli>(clock_type::now() - t).count();
}

// Rows over consecutive days from 2000-01-01, four a day, in one transaction.
bool fill(test_support::temp_database& db, long rows) {
  for (long i = 0; i < rows; ++i) {
    const std::string date = bench::journal_date(i / 4);
    const std::string amount = bench::journal_amount(i);
    const bool debit = i % 3 != 0;
    const std::string memo = "日常收支第" + std::to_string(i) + "笔";
    const std::string error =
        db.journal(date.c_str(), static_cast<int>(4 - i % 4), memo.c_str(),
                   debit ? amount.c_str() : "0", debit ? "0" : amount.c_str(), "现金");
    if (!error.empty()) {
      std::fprintf(stderr, "insert: %s\n", error.c_str());
      return false;
    }
  }
  return db.tr.commit() == 0;
}

}  // namespace

int main(int argc, char** argv) {
  long rows = 100000;
  int pages = 500;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--rows") == 0 && i + 1 < argc) {
      rows = std::max(1L, std::atol(argv[++i]));
    } else if (std::strcmp(argv[i], "--pages") == 0 && i + 1 < argc) {
      pages = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: bench_view [--rows N] [--pages P]\n");
      return 2;
    }
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication qt(argc, argv);
  test_support::temp_database db;
  const std::string opened = db.open("bench_view");
  if (!opened.empty()) {
    std::fprintf(stderr, "database: %s\n", opened.c_str());
    return 1;
  }
  if (!fill(db, rows)) return 1;
  rt::sqlca.DBMS = "ODBC";
  rt::sqlca.DBParm = "ConnectString='DSN=bench_view'";
  if (rt::sqlca.connect() != 0) {
    std::fprintf(stderr, "connect: %s\n", rt::sqlca.SQLErrText.c_str());
    return 1;
  }
  std::printf("rows generated: %ld\n", rows);

  // Opening as the frame opens a sheet: open event, activation (retrieve), first paint.
  journal::journal_list list(journal::sheets::w_xjrjzxg);
  const long before_kib = bench::start_growth();
  const auto t0 = clock_type::now();
  list.mark_open();
  list.open_event();
  list.show();
  list.activate_event();
  const double retrieve_ms = ms_since(t0);
  const auto t1 = clock_type::now();
  list.grab();
  const double paint_ms = ms_since(t1);
  const long open_peak_kib = bench::status_kib("VmHWM:") - before_kib;
  std::printf(
      "open: %d rows in %.1f ms (retrieve %.1f ms, trailers, balances and first paint "
      "%.1f ms)\n",
      list.dw_1->RowCount(), retrieve_ms + paint_ms, retrieve_ms, paint_ms);
  const long added_kib = bench::status_kib("VmRSS:") - before_kib;
  std::printf("resident memory the open list adds: %.1f MiB, %.0f bytes a row\n",
              added_kib / 1024.0, added_kib * 1024.0 / static_cast<double>(rows));

  double total = 0;
  double worst = 0;
  rt::report_view* view = list.dw_1;
  for (int p = 0; p < pages; ++p) {
    const auto t = clock_type::now();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(view, &key);
    view->viewport()->grab();
    const double ms = ms_since(t);
    total += ms;
    worst = std::max(worst, ms);
  }
  std::printf("paging: %d pages, mean %.2f ms, worst %.2f ms; first row in sight %d\n", pages,
              total / pages, worst, view->first_visible_row());

  // The same rows read again with the first ones held, as the list's next activation does.
  bench::start_growth();
  const auto t2 = clock_type::now();
  list.activate_event();
  list.grab();
  const double reread_ms = ms_since(t2);
  const long reread_peak_kib = bench::status_kib("VmHWM:") - before_kib;
  std::printf(
      "re-read: %d rows in %.1f ms; peak growth %.1f MiB (%.0f bytes a row) against %.1f MiB "
      "(%.0f bytes a row) for the first open (both above the size before it), re-read / first "
      "%.2f\n",
      list.dw_1->RowCount(), reread_ms, reread_peak_kib / 1024.0,
      reread_peak_kib * 1024.0 / static_cast<double>(rows), open_peak_kib / 1024.0,
      open_peak_kib * 1024.0 / static_cast<double>(rows),
      open_peak_kib > 0 ? static_cast<double>(reread_peak_kib) / static_cast<double>(open_peak_kib)
                        : 0.0);
  list.Close();
  rt::sqlca.disconnect();
  return 0;
}

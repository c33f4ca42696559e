// Benchmark of the automatic matching (not a test): fills the two reconciliation report
// controls (dw_yhrjz, dw_yhdzdgd) with N journal rows and N statement lines, half receipts
// and half payments with many repeated amounts, the statement side in another order, then
// times 自动对账: reading the shown rows, matching by amount and ticking the pairs. Each
// round fills fresh controls; the median round is printed, with its time per pair. Without
// --rounds it runs at least 5 rounds and as many more as make 0.5 s of matching (so that a
// small size is not left to a few milliseconds of a shared machine), at most 200.
//
//   bench_reconcile [--rows N] [--rounds K]      (default 10000 rows)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "reconcile/auto_match.h"
#include "runtime/report/report_control.h"

namespace {

using clock_type = std::chrono::steady_clock;

double seconds_since(clock_type::time_point t) {
  return std::chrono::duration<double>(clock_type::now() - t).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::string amount(long i) {
  char text[32];
  std::snprintf(text, sizeof text, "%ld.%02ld", 1 + (i * 37) % 997, (i * 13) % 100);
  return text;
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
  const auto t = clock_type::now();
  const std::size_t pairs =
      reconcile::auto_match(journal, statement,
                            rt::report_value::of_date({std::chrono::year(2011), std::chrono::April,
                                                       std::chrono::day(30)}));
  seconds = seconds_since(t);
  return static_cast<long>(pairs);
}

}  // namespace

int main(int argc, char** argv) {
  long rows = 10000;
  int rounds = 0;  // 0: by the time they take
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--rows") == 0 && i + 1 < argc) {
      rows = std::max(1L, std::atol(argv[++i]));
    } else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: bench_reconcile [--rows N] [--rounds K]\n");
      return 2;
    }
  }
  constexpr int kLeastRounds = 5;
  constexpr int kMostRounds = 200;
  constexpr double kMatchingSeconds = 0.5;
  std::vector<double> times;
  double total = 0;
  long pairs = 0;
  while (rounds > 0 ? static_cast<int>(times.size()) < rounds
                    : static_cast<int>(times.size()) < kLeastRounds ||
                          (total < kMatchingSeconds && times.size() < kMostRounds)) {
    double s = 0;
    pairs = round_seconds(rows, s);
    if (pairs < 0) return 1;
    times.push_back(s);
    total += s;
  }
  rounds = static_cast<int>(times.size());
  const double s = median(times);
  std::printf(
      "automatic matching of %ld x %ld rows: %ld pairs ticked in %.3f s (median of %d rounds), "
      "%.2f us a pair\n",
      rows, rows, pairs, s, rounds, pairs > 0 ? s * 1e6 / static_cast<double>(pairs) : 0.0);
  return 0;
}

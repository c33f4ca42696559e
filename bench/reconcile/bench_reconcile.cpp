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
//   bench_reconcile [--rows N[,N...]] [--rounds K]      (default 10000 rows)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "reconcile/auto_match.h"
#include "runtime/report/report_control.h"

namespace {

using bench::clock_type;
using bench::median;
using bench::seconds_since;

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
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--rows") == 0 && i + 1 < argc) {
      sizes = sizes_of(argv[++i]);
    } else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else {
      sizes.clear();
    }
    if (sizes.empty()) {
      std::fprintf(stderr, "usage: bench_reconcile [--rows N[,N...]] [--rounds K]\n");
      return 2;
    }
  }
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

// Benchmark of the report engine (not a test): fills a temporary database with generated
// journal rows, retrieves them through the detail report dw_cnmx and reads every computed
// field of every row, then retrieves 65,536 cash rows through the journal list dw_xjrjzxg,
// filters them to a date range and reads the running balance of every shown row.
// Prints rows per second and the peak resident memory.
//
//   bench_engine [--rows N]      (default 100000)
#include <stdlib.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "runtime/report/report_control.h"
#include "runtime/sql/transaction.h"
#include "test_support/temp_database.h"

namespace {

using clock_type = std::chrono::steady_clock;

double seconds_since(clock_type::time_point t) {
  return std::chrono::duration<double>(clock_type::now() - t).count();
}

long peak_kib() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// Rows spread over the days from 2000-01-01, a few a day; the first 65,536 are cash rows.
bool fill(rt::transaction& tr, long rows) {
  const char* sql =
      "insert into 收入支出明细表 (日期, 当日序号, 凭证字号, 账户, 摘要, 借方金额, 贷方金额, "
      "方向, 经手人, 类别, 勾对) values (?, ?, ?, '1001', ?, ?, ?, ?, '张三', ?, '0')";
  auto day0 = std::chrono::sys_days(std::chrono::year(2000) / 1 / 1);
  for (long i = 0; i < rows; ++i) {
    std::chrono::year_month_day d{day0 + std::chrono::days(i / 4)};
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02u-%02u", static_cast<int>(d.year()),
                  static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
    char amount[32];
    std::snprintf(amount, sizeof amount, "%ld.%02ld", (i * 37) % 5000, (i * 13) % 100);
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
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--rows") == 0 && i + 1 < argc) {
      rows = std::atol(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: bench_engine [--rows N]\n");
      return 2;
    }
  }
  if (rows < 1) rows = 1;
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
      auto t0 = clock_type::now();
      auto from =
          rt::date_value{std::chrono::year(1999), std::chrono::month(1), std::chrono::day(1)};
      auto to = rt::date_value{std::chrono::year(2999), std::chrono::month(1), std::chrono::day(1)};
      long got = detail.Retrieve({rt::report_value::of_date(from), rt::report_value::of_date(to)});
      double t_retrieve = seconds_since(t0);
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

// Writes the same sheet of rows x 16 cells (numbers, repeated texts, distinct texts) with
// the BIFF8 workbook writer and with libxlsxwriter in constant-memory mode, each in its own
// child process, and prints cells per second, peak memory, each writer's own growth of the
// child's resident memory and their ratios.
//
//   bench_writer [--rows N] [--out FILE]
//
// FILE keeps the BIFF8 workbook for inspection; otherwise both files go to a temporary
// folder that is removed afterwards.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "bench/support/bench_support.h"
#include "test_support/temp_folder.h"
#include "xls/biff8/n_xls_workbook_v97.h"
#include "xls/n_xls_worksheet.h"

namespace fs = std::filesystem;

namespace {

constexpr int kColumns = 16;

// The cell at (row, col): columns 0-7 numbers, 8-11 one of 50 repeated texts, 12-15 a text
// of its own.
enum class kind { number, repeated, distinct };
kind kind_of(int col) {
  return col < 8 ? kind::number : col < 12 ? kind::repeated : kind::distinct;
}
double number_of(int row, int col) { return row * 16.0 + col + 0.25; }
std::string repeated_of(int row, int col) { return "category " + std::to_string((row + col) % 50); }
std::string distinct_of(int row, int col) {
  return "row " + std::to_string(row) + " column " + std::to_string(col);
}

int write_biff8(const std::string& path, int rows) {
  n_xls_workbook_v97 book;
  if (book.of_create(path) != 1) return 1;
  n_xls_worksheet* sheet = book.of_add_worksheet();
  if (sheet == nullptr) return 1;
  for (int r = 0; r < rows; ++r) {
    const std::int32_t row = r;
    for (int c = 0; c < kColumns; ++c) {
      const std::int32_t col = c;
      switch (kind_of(c)) {
        case kind::number:
          sheet->of_write(row, col, number_of(r, c));
          break;
        case kind::repeated:
          sheet->of_write(row, col, repeated_of(r, c));
          break;
        case kind::distinct:
          sheet->of_write(row, col, distinct_of(r, c));
          break;
      }
    }
  }
  return book.of_close() == 1 ? 0 : 1;
}

int write_xlsx(const std::string& path, const std::string& tmpdir, int rows) {
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  options.tmpdir = const_cast<char*>(tmpdir.c_str());
  lxw_workbook* book = workbook_new_opt(path.c_str(), &options);
  if (book == nullptr) return 1;
  lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const auto row = static_cast<lxw_row_t>(r);
      const auto col = static_cast<lxw_col_t>(c);
      switch (kind_of(c)) {
        case kind::number:
          worksheet_write_number(sheet, row, col, number_of(r, c), nullptr);
          break;
        case kind::repeated:
          worksheet_write_string(sheet, row, col, repeated_of(r, c).c_str(), nullptr);
          break;
        case kind::distinct:
          worksheet_write_string(sheet, row, col, distinct_of(r, c).c_str(), nullptr);
          break;
      }
    }
  }
  return workbook_close(book) == LXW_NO_ERROR ? 0 : 1;
}

struct result {
  bool ok = false;
  double seconds = 0;
  long peak_kib = 0;    // peak resident set of the child
  long growth_kib = 0;  // what the writer itself added to the child's resident set at its peak
  std::uintmax_t file_bytes = 0;
};

// Runs the writer in a child so that each gets its own peak memory; the child sends its
// elapsed time through a pipe.
template <typename Writer>
result run_child(Writer writer, const std::string& path) {
  result out;
  int fds[2];
  if (pipe(fds) != 0) return out;
  const pid_t pid = fork();
  if (pid < 0) return out;
  if (pid == 0) {
    close(fds[0]);
    // The growth counts from the child's own start (freed memory returned to the system
    // first): the parent's pages it shares are not the writer's.
    const long base_kib = bench::start_growth();
    const auto start = std::chrono::steady_clock::now();
    const int rc = writer();
    double sent[2] = {
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
        static_cast<double>(bench::status_kib("VmHWM:") - base_kib)};
    if (write(fds[1], sent, sizeof sent) != static_cast<ssize_t>(sizeof sent)) _exit(3);
    _exit(rc);
  }
  close(fds[1]);
  double sent[2] = {0, 0};
  const bool got = read(fds[0], sent, sizeof sent) == static_cast<ssize_t>(sizeof sent);
  const double seconds = sent[0];
  out.growth_kib = static_cast<long>(sent[1]);
  close(fds[0]);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return out;
  out.ok = got && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  out.seconds = seconds;
  out.peak_kib = usage.ru_maxrss;
  std::error_code ec;
  out.file_bytes = fs::file_size(path, ec);
  if (ec) out.file_bytes = 0;
  return out;
}

void print(const char* name, const result& r, double cells) {
  std::printf(
      "%-14s %s  %10.3f s  %12.0f cells/s  peak %8.1f MiB  growth %8.1f MiB  file %8.1f MiB\n",
      name, r.ok ? "ok    " : "FAILED", r.seconds, r.seconds > 0 ? cells / r.seconds : 0.0,
      r.peak_kib / 1024.0, r.growth_kib / 1024.0,
      static_cast<double>(r.file_bytes) / (1024.0 * 1024.0));
}

int usage() {
  std::fprintf(stderr, "usage: bench_writer [--rows N] [--out FILE]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int rows = 65536;
  std::optional<std::string> out;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--rows" && i + 1 < argc) {
      char* end = nullptr;
      const long n = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || n < 1 || n > 65536) return usage();
      rows = static_cast<int>(n);
    } else if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else {
      return usage();
    }
  }

  std::optional<test_support::temp_folder> folder(std::in_place, "bench_writer");
  const fs::path dir = folder->path();
  const std::string biff8_path = out.value_or((dir / "bench.xls").string());
  const std::string xlsx_path = (dir / "bench.xlsx").string();

  const result biff8 = run_child([&] { return write_biff8(biff8_path, rows); }, biff8_path);
  const result xlsx =
      run_child([&] { return write_xlsx(xlsx_path, dir.string(), rows); }, xlsx_path);
  folder.reset();

  const double cells = static_cast<double>(rows) * kColumns;
  std::printf("%d rows x %d columns = %.0f cells (numbers, repeated and distinct texts)\n", rows,
              kColumns, cells);
  print("BIFF8 writer", biff8, cells);
  print("libxlsxwriter", xlsx, cells);
  if (biff8.ok && xlsx.ok && biff8.seconds > 0 && xlsx.peak_kib > 0) {
    std::printf("speed ratio (BIFF8 / libxlsxwriter): %.2f\n", xlsx.seconds / biff8.seconds);
    std::printf("memory ratio (BIFF8 / libxlsxwriter): %.2f\n",
                static_cast<double>(biff8.peak_kib) / static_cast<double>(xlsx.peak_kib));
    std::printf(
        "BIFF8 writer's own growth minus file size: %.1f MiB\n",
        (static_cast<double>(biff8.growth_kib) * 1024.0 - static_cast<double>(biff8.file_bytes)) /
            (1024.0 * 1024.0));
  }
  if (out) std::printf("BIFF8 workbook kept at %s\n", out->c_str());
  return biff8.ok && xlsx.ok ? 0 : 1;
}

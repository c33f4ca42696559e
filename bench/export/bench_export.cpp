// Exports a report definition from a database through the report engine and
// uf_save_dw_as_xls_parm (no progress window), timing retrieval and export apart, then writes
// the same cells (values and looks, in row order) with libxlsxwriter in constant-memory mode
// and prints cells per second of both, their ratio (both measured in this run) and the peak
// memory and own growth of each phase (freed memory returned to the system before each). Each
// writer runs once before it is measured (the export from another control, libxlsxwriter on a
// few cells), so that loading the program's code is not counted as a phase's memory or time.
//
//   bench_export --db FILE --report NAME [--from yyyy-mm-dd --to yyyy-mm-dd]
//                [--version 97|5] --out FILE [--rows N] [--progress]
//
// With --progress the measured export runs under the progress window as the program runs
// it (the Qt dialog, offscreen unless QT_QPA_PLATFORM names another platform, with its bar,
// its event handling and 取消): the `export` line is then that export's, the median of
// nine rounds interleaved with nine plain exports of the same rows (the order turning from
// round to round), whose median the `plain export` line gives, and the `progress` line
// their ratio.
//
// --out is any file name; the export gets it as it stands, as the window hands it over.
// Every failure is a message on stderr and exit status 1 (2 for a wrong command line).
//
// With --rows N the report reads a temporary database filled with N generated journal rows
// (25 to 40 entries a day from 2019 on, so that 60,000 rows with their day trailers still fit
// one sheet) instead of --db. Date arguments of the definition
// take --from and --to (default: every date).
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "export/engine/reportcontrol_engine.h"
#include "export/n_dwr_service_parm.h"
#include "export/progress/face.h"
#include "export/progress/qt/export_progress_dialog.h"
#include "export/uf_save_dw_as_xls.h"
#include "runtime/message/message_sink.h"
#include "runtime/report/report_control.h"
#include "runtime/result_codes.h"
#include "runtime/sql/transaction.h"
#include "runtime/text/codepage.h"
#include "runtime/ui/application.h"
#include "test_support/odbc_source.h"
#include "test_support/temp_folder.h"
#include "tools/initdb/database_setup.h"
#include "xls/n_xls_format.h"
#include "xls/n_xls_workbook.h"
#include "xls/n_xls_worksheet.h"

namespace fs = std::filesystem;

namespace {

using bench::median;
using bench::reset_peak;
using bench::seconds_since;
using bench::start_growth;
using bench::status_kib;

// Peak resident memory since the last reset, in KiB.
long peak_kib() { return status_kib("VmHWM:"); }

struct options {
  std::string db;
  std::string report;
  std::string from = "1900-01-01";
  std::string to = "2999-12-31";
  std::string version = "97";
  std::string out;
  long rows = 0;
  bool progress = false;
};

std::optional<options> parse(int argc, char** argv) {
  options o;
  for (int i = 1; i < argc; i += 2) {
    const std::string key = argv[i];
    if (key == "--progress") {
      o.progress = true;
      --i;  // a flag without a value
      continue;
    }
    if (i + 1 >= argc) return std::nullopt;
    const std::string value = argv[i + 1];
    if (key == "--db")
      o.db = value;
    else if (key == "--report")
      o.report = value;
    else if (key == "--from")
      o.from = value;
    else if (key == "--to")
      o.to = value;
    else if (key == "--version")
      o.version = value;
    else if (key == "--out")
      o.out = value;
    else if (key == "--rows")
      o.rows = std::atol(value.c_str());
    else
      return std::nullopt;
  }
  if (o.report.empty() || o.out.empty() || (o.db.empty() && o.rows <= 0)) {
    return std::nullopt;
  }
  return o;
}

// The rounds of --progress: a plain export and one under the window in each, the order
// turning from round to round, so that a slow spell of a shared machine falls on both alike.
constexpr int kProgressRounds = 9;

// The export's failure on stderr (after the export's own message): 1.
int export_failed(double seconds, std::int32_t rows, const fs::path& out) {
  std::error_code error;
  const bool written = fs::exists(out, error);
  std::fprintf(stderr, "export failed after %.3f s (%d rows); file %s\n", seconds, rows,
               written ? "written" : "not written");
  return 1;
}

// N journal rows: 25 to 40 a day from 2019-01-01, alternately cash and bank.
bool fill_journal(const std::string& path, long rows) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
  sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  const char* sql =
      "insert into 收入支出明细表 (日期, 凭证字号, 当日序号, 账户, 摘要, 借方金额, 贷方金额, "
      "方向, 经手人, 结算方式, 对方单位, 制单人, 类别, 勾对) values "
      "(?, ?, ?, '库存现金', ?, ?, ?, '借', '张三', '现金', ?, '李四', ?, '0')";
  if (sqlite3_prepare_v2(db, sql, -1, &insert, nullptr) != SQLITE_OK) return false;
  using namespace std::chrono;
  sys_days day = sys_days(year(2019) / January / 1);
  unsigned seed = 12345;
  long written = 0;
  while (written < rows) {
    seed = seed * 1103515245u + 12345u;
    const int per_day = 25 + static_cast<int>((seed >> 16) % 16);
    const year_month_day ymd(day);
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    for (int k = 1; k <= per_day && written < rows; ++k, ++written) {
      seed = seed * 1103515245u + 12345u;
      const long cents = static_cast<long>((seed >> 8) % 500000);
      const bool debit = (seed >> 4) % 3 != 0;
      char amount[32];
      std::snprintf(amount, sizeof amount, "%ld.%02ld", cents / 100, cents % 100);
      const std::string voucher = "记-" + std::to_string(written % 900 + 1);
      const std::string memo = "摘要 " + std::to_string(written % 211);
      const std::string partner = "往来单位" + std::to_string(written % 37);
      sqlite3_bind_text(insert, 1, date, -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 2, voucher.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(insert, 3, k);
      sqlite3_bind_text(insert, 4, memo.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 5, debit ? amount : "0", -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 6, debit ? "0" : amount, -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 7, partner.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 8, written % 2 == 0 ? "现金" : "银行", -1, SQLITE_TRANSIENT);
      if (sqlite3_step(insert) != SQLITE_DONE) return false;
      sqlite3_reset(insert);
    }
    day += days(1);
  }
  sqlite3_finalize(insert);
  const bool ok = sqlite3_exec(db, "commit", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

// One cell the export wrote, kept to be written again with libxlsxwriter.
struct cell {
  std::uint16_t row, col;
  enum class kind { number, text, blank } type;
  double number = 0;
  std::string text;  // UTF-8
  n_xls_format* format = nullptr;
};

// What the recording writer was given; owned by the caller, as the export destroys its writer.
struct recording {
  std::vector<cell> cells;
  std::vector<std::shared_ptr<n_xls_format>> formats;  // kept alive for the second writer
  std::map<std::int32_t, double> heights;
  std::map<std::int32_t, double> widths;
};

// A sheet that keeps every cell it is given (merged ranges keep their first cell).
class recording_sheet : public n_xls_worksheet {
 public:
  explicit recording_sheet(recording& store) : store_(store) {}

  std::int16_t write_cell(std::int32_t r, std::int32_t c, const xls_cell_value& v,
                          const format_ref& f) override {
    if (const auto* text = std::get_if<std::string>(&v)) {
      return add(r, c, cell::kind::text, 0, rt::codepage_to_utf8(*text), f);
    }
    if (const auto* text = std::get_if<rt::utf16le>(&v)) {
      return add(r, c, cell::kind::text, 0, text->to_utf8(), f);
    }
    if (const auto* x = std::get_if<double>(&v)) return add(r, c, cell::kind::number, *x, {}, f);
    if (const auto* x = std::get_if<xls_date>(&v)) {
      return add(r, c, cell::kind::number, of_date_value(*x), {}, f);
    }
    if (const auto* x = std::get_if<xls_datetime>(&v)) {
      return add(r, c, cell::kind::number, of_datetime_value(*x), {}, f);
    }
    if (const auto* x = std::get_if<xls_time>(&v)) {
      return add(r, c, cell::kind::number, of_time_value(*x), {}, f);
    }
    if (std::holds_alternative<std::monostate>(v)) return add(r, c, cell::kind::blank, 0, {}, f);
    return 0;
  }
  // A merged range keeps its first cell.
  std::int16_t merge_cell(std::int32_t r, std::int32_t c, std::int32_t, std::int32_t,
                          const xls_cell_value& v, const format_ref& f) override {
    return write_cell(r, c, v, f);
  }
  std::int16_t of_set_row_height(std::int32_t al_row, double ad_height) override {
    store_.heights[al_row] = ad_height;
    return 1;
  }
  std::int16_t of_set_column_width(std::int32_t al_col, double ad_width) override {
    store_.widths[al_col] = ad_width;
    return 1;
  }

 private:
  std::int16_t add(std::uint16_t r, std::uint16_t c, cell::kind k, double v, std::string t,
                   const format_ref& f) {
    if (f && known_.insert(f.get()).second) store_.formats.push_back(f);
    store_.cells.push_back({r, c, k, v, std::move(t), f.get()});
    return 1;
  }

  recording& store_;
  std::set<const n_xls_format*> known_;
};

class recording_book : public n_xls_workbook {
 public:
  explicit recording_book(recording& store) : store_(store) {}
  using n_xls_workbook::of_add_worksheet;
  std::int16_t of_create(const std::optional<std::string>& as_filename) override {
    if (!as_filename) return rt::result::failed;
    std::ofstream(fs::path(*as_filename)) << "";
    return rt::result::done;
  }
  std::int16_t of_close() override { return rt::result::done; }
  n_xls_worksheet* of_add_worksheet(const std::string& as_worksheetname) override {
    invo_worksheets.push_back(std::make_unique<recording_sheet>(store_));
    invo_worksheets.back()->is_worksheetname = as_worksheetname;
    return invo_worksheets.back().get();
  }
  format_ref of_add_format() override { return std::make_shared<n_xls_format>(); }

 private:
  recording& store_;
};

lxw_format* xlsx_format(lxw_workbook* book, const n_xls_format& f) {
  lxw_format* x = workbook_add_format(book);
  if (!f.is_num_format.empty()) format_set_num_format(x, f.is_num_format.c_str());
  format_set_font_name(x, rt::codepage_to_utf8(f.is_font).c_str());
  format_set_font_size(x, f.ii_size);
  if (f.ii_bold >= 700) format_set_bold(x);
  if (f.ii_italic) format_set_italic(x);
  if (f.ii_text_wrap) format_set_text_wrap(x);
  format_set_align(x, static_cast<std::uint8_t>(f.ii_text_h_align));
  if (f.ii_left) format_set_border(x, static_cast<std::uint8_t>(f.ii_left));
  return x;
}

// Writes the cells with libxlsxwriter in constant-memory mode (row order).
bool write_xlsx(const std::string& path, const std::string& tmpdir, const recording& s) {
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  options.tmpdir = const_cast<char*>(tmpdir.c_str());
  lxw_workbook* book = workbook_new_opt(path.c_str(), &options);
  if (book == nullptr) return false;
  lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
  std::map<const n_xls_format*, lxw_format*> formats;
  for (const auto& f : s.formats) formats[f.get()] = nullptr;
  for (auto& [source, target] : formats) target = xlsx_format(book, *source);
  for (const auto& [col, width] : s.widths) {
    worksheet_set_column(sheet, static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col), width,
                         nullptr);
  }
  std::uint32_t last_row = UINT32_MAX;
  for (const cell& c : s.cells) {
    lxw_format* format = c.format ? formats[c.format] : nullptr;
    if (c.row != last_row) {
      last_row = c.row;
      if (auto h = s.heights.find(c.row); h != s.heights.end()) {
        worksheet_set_row(sheet, c.row, h->second, nullptr);
      }
    }
    switch (c.type) {
      case cell::kind::number:
        worksheet_write_number(sheet, c.row, c.col, c.number, format);
        break;
      case cell::kind::text:
        worksheet_write_string(sheet, c.row, c.col, c.text.c_str(), format);
        break;
      case cell::kind::blank:
        worksheet_write_blank(sheet, c.row, c.col, format);
        break;
    }
  }
  return workbook_close(book) == LXW_NO_ERROR;
}

// Exactly yyyy-mm-dd: nothing before or after it.
std::optional<rt::date_value> parse_date(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  int y = 0;
  unsigned m = 0, d = 0;
  auto field = [&text](std::size_t at, std::size_t length, auto& out) {
    const char* first = text.data() + at;
    const auto [end, error] = std::from_chars(first, first + length, out);
    return error == std::errc() && end == first + length;
  };
  if (!field(0, 4, y) || !field(5, 2, m) || !field(8, 2, d)) return std::nullopt;
  rt::date_value date{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
  if (!date.ok()) return std::nullopt;
  return date;
}

int run(const options& o) {
  // The export takes its target as the file system's name, as the window hands it over.
  const std::string& out = o.out;
  const fs::path out_path(o.out);
  const test_support::temp_folder folder("bench_export");
  const fs::path& tmp = folder.path();
  if (tmp.empty()) {
    std::fprintf(stderr, "cannot make a temporary folder: %s\n", std::strerror(errno));
    return 1;
  }

  std::string db = o.db;
  if (o.rows <= 0) {
    // An existing database only: a missing name is refused, never created empty.
    sqlite3* check = nullptr;
    const int opened = sqlite3_open_v2(db.c_str(), &check, SQLITE_OPEN_READONLY, nullptr);
    const bool ok = opened == SQLITE_OK && sqlite3_exec(check, "select count(*) from sqlite_master",
                                                        nullptr, nullptr, nullptr) == SQLITE_OK;
    const std::string why = check ? sqlite3_errmsg(check) : "cannot be opened";
    sqlite3_close(check);
    if (!ok) {
      std::fprintf(stderr, "cannot open --db %s: %s\n", db.c_str(), why.c_str());
      return 1;
    }
  }
  if (o.rows > 0) {
    db = (tmp / "wlbj.db").string();
    tools::database_setup setup;
    const auto start = std::chrono::steady_clock::now();
    if (setup.create(db, false) != 1 || !fill_journal(db, o.rows)) {
      std::fprintf(stderr, "cannot fill %s: %s\n", db.c_str(), setup.error().c_str());
      return 1;
    }
    std::printf("database        %ld generated journal rows in %.2f s\n", o.rows,
                seconds_since(start));
    std::fflush(stdout);
  }
  const test_support::odbc_source source(tmp / "odbc.ini", "bench", fs::absolute(db));
  rt::transaction tr;
  tr.DBMS = "ODBC";
  tr.DBParm = source.dbparm();
  if (tr.connect() != 0) {
    std::fprintf(stderr, "cannot connect: %s\n", tr.SQLErrText.c_str());
    return 1;
  }
  rt::report_control control;
  if (control.set_definition(o.report) != 1) {
    std::fprintf(stderr, "%s\n", control.last_error().c_str());
    return 1;
  }
  control.SetTransObject(tr);
  std::vector<rt::report_value> args;
  int dates = 0;
  for (const auto& argument : control.definition().arguments()) {
    if (argument.type.kind != rt::column_type::base::date) {
      args.emplace_back();
      continue;
    }
    const auto date = parse_date(dates++ == 0 ? o.from : o.to);
    if (!date) {
      std::fprintf(stderr, "dates are written yyyy-mm-dd\n");
      return 2;
    }
    args.push_back(rt::report_value::of_date(*date));
  }

  // One export first, from another control on the same rows and into a scratch file, so that
  // the measured one runs with the program's code and libraries (the code page module,
  // libgsf) already loaded: those pages belong to the program, not to an export. That control
  // is gone, with all it held, before anything is measured.
  {
    rt::report_control first;
    first.set_definition(o.report);
    first.SetTransObject(tr);
    first.Retrieve(args);
    reportcontrol_engine first_report(&first);
    n_dwr_service_parm first_parm;
    first_parm.ib_show_progress = o.progress;
    first_parm.is_version = o.version;
    const fs::path warm = tmp / "warm-up.xls";
    uf_save_dw_as_xls_parm(&first_report, warm.string(), &first_parm);
    std::error_code ignored;
    fs::remove(warm, ignored);
  }

  reset_peak();
  auto start = std::chrono::steady_clock::now();
  const std::int32_t rows = control.Retrieve(args);
  const double retrieve_s = seconds_since(start);
  const long retrieve_peak = peak_kib();
  if (rows < 0) {
    std::fprintf(stderr, "retrieve failed: %s\n", control.last_error().c_str());
    return 1;
  }

  reportcontrol_engine report(&control);
  n_dwr_service_parm parm;
  parm.ib_show_progress = false;
  parm.is_version = o.version;
  // One export of the rows, under the progress window or plain; its seconds, or a negative
  // number when it failed (after the export's own message).
  const auto export_once = [&](bool window) {
    n_dwr_service_parm run_parm = parm;
    run_parm.ib_show_progress = window;
    const auto begin = std::chrono::steady_clock::now();
    const std::int16_t exported = uf_save_dw_as_xls_parm(&report, out, &run_parm);
    const double seconds = seconds_since(begin);
    return exported == rt::result::done ? seconds : -seconds;
  };
  // The measured export; with --progress, rounds of a plain export and one under the
  // window, the first windowed one measured for memory as well.
  const int rounds = o.progress ? kProgressRounds : 1;
  std::vector<double> measured;
  std::vector<double> plain;
  long before_export = 0;
  long export_peak = 0;
  long file_pages_grown = 0;
  const auto measured_export = [&](int round) {
    const long file_pages_before = status_kib("RssFile:");
    const long before = start_growth();
    const double seconds = export_once(o.progress);
    if (round == 0) {
      before_export = before;
      export_peak = peak_kib();
      file_pages_grown = status_kib("RssFile:") - file_pages_before;
    }
    if (seconds >= 0) measured.push_back(seconds);
    return seconds;
  };
  const auto plain_export = [&] {
    start_growth();
    const double seconds = export_once(false);
    if (seconds >= 0) plain.push_back(seconds);
    return seconds;
  };
  for (int round = 0; round < rounds; ++round) {
    const bool plain_first = round % 2 == 0;
    for (int k = 0; k < (o.progress ? 2 : 1); ++k) {
      const bool plain_now = o.progress && (k == 0) == plain_first;
      const double seconds = plain_now ? plain_export() : measured_export(round);
      if (seconds < 0) return export_failed(-seconds, rows, out_path);
    }
  }
  const double export_s = median(measured);
  std::error_code size_error;
  const auto file_kib = static_cast<long>(fs::file_size(out_path, size_error) / 1024);
  if (size_error) {
    std::fprintf(stderr, "cannot read the size of %s: %s\n", o.out.c_str(),
                 size_error.message().c_str());
    return 1;
  }

  // The same export into a recording writer gives the cells for libxlsxwriter.
  recording store;
  n_dwr_service_parm record_parm = parm;
  record_parm.ib_enable_merge_cells = false;
  if (dwr_export::save_with_writer(&report, (tmp / "recorded.xls").string(), &record_parm,
                                   std::make_unique<recording_book>(store)) != 1) {
    std::fprintf(stderr, "recording export failed\n");
    return 1;
  }
  std::stable_sort(store.cells.begin(), store.cells.end(), [](const cell& a, const cell& b) {
    return a.row != b.row ? a.row < b.row : a.col < b.col;
  });
  const double cells = static_cast<double>(store.cells.size());

  const fs::path xlsx = tmp / "same_cells.xlsx";
  // libxlsxwriter's code is loaded the same way, by a small workbook first.
  {
    recording first;
    first.cells.assign(store.cells.begin(),
                       store.cells.begin() + static_cast<std::ptrdiff_t>(
                                                 std::min<std::size_t>(store.cells.size(), 1000)));
    first.formats = store.formats;
    first.widths = store.widths;
    write_xlsx((tmp / "warm-up.xlsx").string(), tmp.string(), first);
    std::error_code ignored;
    fs::remove(tmp / "warm-up.xlsx", ignored);
  }
  const long before_xlsx = start_growth();
  start = std::chrono::steady_clock::now();
  if (!write_xlsx(xlsx.string(), tmp.string(), store)) {
    std::fprintf(stderr, "libxlsxwriter failed\n");
    return 1;
  }
  const double xlsx_s = seconds_since(start);
  const long xlsx_peak = peak_kib();
  std::error_code xlsx_error;
  const auto xlsx_kib = static_cast<long>(fs::file_size(xlsx, xlsx_error) / 1024);

  std::printf("report          %s: %d rows, %.0f cells, version %s\n", o.report.c_str(), rows,
              cells, o.version.c_str());
  std::printf("retrieve        %8.3f s                            peak %7.1f MiB\n", retrieve_s,
              retrieve_peak / 1024.0);
  std::printf(
      "export          %8.3f s  %10.0f cells/s  file %7ld KiB  peak %7.1f MiB  "
      "growth %7.1f MiB\n",
      export_s, cells / export_s, file_kib, export_peak / 1024.0,
      (export_peak - before_export) / 1024.0);
  if (o.progress) {
    const double plain_s = median(plain);
    std::printf("plain export    %8.3f s  %10.0f cells/s  (no progress window, same rows)\n",
                plain_s, cells / plain_s);
    std::printf(
        "progress        export under the progress window / plain export = %.2f (medians of %d "
        "interleaved rounds; goal 1.25 at most)\n",
        export_s / plain_s, kProgressRounds);
  }
  std::printf(
      "libxlsxwriter   %8.3f s  %10.0f cells/s  file %7ld KiB  peak %7.1f MiB  "
      "growth %7.1f MiB\n",
      xlsx_s, cells / xlsx_s, xlsx_kib, xlsx_peak / 1024.0, (xlsx_peak - before_xlsx) / 1024.0);
  std::printf("ratio           export speed / libxlsxwriter speed = %.2f\n", xlsx_s / export_s);
  std::printf(
      "warm            both measured after a first run loaded their code; pages of "
      "files the export read in: %ld KiB\n",
      file_pages_grown);
  // The export's own growth may reach one and a half times the file, and no more.
  const long growth = export_peak - before_export;
  std::printf("memory          export growth %.1f MiB = %.2f x the file (budget 1.5): %s\n",
              growth / 1024.0, file_kib > 0 ? static_cast<double>(growth) / file_kib : 0.0,
              growth * 2 <= file_kib * 3 ? "within" : "over");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Past a file-size limit a write fails with EFBIG and the export cleans up after itself.
  std::signal(SIGXFSZ, SIG_IGN);
  // The export's "Error" boxes go to the terminal.
  rt::set_message_sink([](std::string_view title, std::string_view text, rt::icon) {
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(title.size()), title.data(),
                 static_cast<int>(text.size()), text.data());
  });
  const auto o = parse(argc, argv);
  if (!o) {
    std::fprintf(stderr,
                 "usage: bench_export --db FILE --report NAME [--from yyyy-mm-dd --to yyyy-mm-dd]"
                 " [--version 97|5] --out FILE [--rows N] [--progress]\n");
    return 2;
  }
  if (o->progress) {
    // The progress window as the program shows it, on no display unless one is asked for.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    rt::ensure_application();
    // QApplication takes the environment's locale; the figures keep their decimal points.
    std::setlocale(LC_NUMERIC, "C");
    export_progress::set_face_factory(export_qt::new_export_progress_dialog);
  }
  // Whatever fails, it is said as a message, never as an uncaught exception.
  try {
    return run(*o);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_export: %s\n", e.what());
    return 1;
  }
}

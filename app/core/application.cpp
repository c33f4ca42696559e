// Start-up: data source registration, connection, then the sign-in window.
#include "app/core/application.h"

#include <odbcinst.h>
#include <sql.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "runtime/message/message_sink.h"
#include "runtime/registry/registry.h"
#include "runtime/result_codes.h"
#include "runtime/sql/database_check.h"
#include "runtime/sql/transaction.h"
#include "runtime/text/rt_system.h"

namespace app {
namespace {

constexpr std::string_view kSourcesKey =
    "hkey_current_user\\software\\odbc\\odbc.ini\\ODBC Data Sources";
constexpr std::string_view kSourceKey = "hkey_current_user\\software\\odbc\\odbc.ini\\wlbj";

// A driver library as the driver list names it, made absolute: a bare library name in a
// user data source is not searched for by the driver manager. Falls back to the driver's
// name, which the driver manager resolves through its driver list.
std::string absolute_library(const std::string& library, const std::string& driver) {
  if (library.starts_with('/')) return library;
  static constexpr const char* kFolders[] = {"/usr/lib/x86_64-linux-gnu/odbc",
                                             "/usr/lib/aarch64-linux-gnu/odbc",
                                             "/usr/lib/i386-linux-gnu/odbc",
                                             "/usr/lib/odbc",
                                             "/usr/lib64/odbc",
                                             "/usr/local/lib/odbc",
                                             "/usr/lib64",
                                             "/usr/local/lib",
                                             "/usr/lib"};
  for (const char* folder : kFolders) {
    std::string path = std::string(folder) + "/" + library;
    if (access(path.c_str(), R_OK) == 0) return path;
  }
  return driver;
}

// The library of the SQLite3 ODBC driver in the system's driver list ("SQLite3" first,
// else the first driver whose library is the SQLite3 one); empty when none is installed.
std::string sqlite3_driver_library() {
  auto library_of = [](const std::string& driver) {
    char buffer[4096] = {};
    int n = SQLGetPrivateProfileString(driver.c_str(), "Driver", "", buffer, sizeof buffer,
                                       "ODBCINST.INI");
    return n > 0 ? std::string(buffer) : std::string();
  };
  if (std::string lib = library_of("SQLite3"); !lib.empty())
    return absolute_library(lib, "SQLite3");
  char names[8192] = {};
  WORD used = 0;
  if (!SQLGetInstalledDrivers(names, sizeof names, &used)) return {};
  for (const char* p = names; *p != '\0'; p += std::char_traits<char>::length(p) + 1) {
    std::string lib = library_of(p);
    if (lib.find("sqlite3odbc") != std::string::npos) return absolute_library(lib, p);
  }
  return {};
}

// The connect string for `database`. The file is named in it after the data source: the
// driver takes it over the data source's value, so another copy that rewrites the data source
// between this one's writing and its connecting cannot turn this one to its own file. The
// driver reads a value up to the next ';' and knows no braces, and DBParm ends its connect
// string at a quote: a path holding either is left to the data source alone.
std::string connect_string(const std::string& database) {
  if (database.find_first_of(";'") != std::string::npos) return "DSN=wlbj";
  return "DSN=wlbj;Database=" + database;
}

// Checks the database file, waiting at most the bound of a busy database while another
// program keeps readers out, and asking then whether to try again. Nothing when the file can
// be worked on; else the message that refuses it (empty when the person chose to quit).
std::optional<std::string> refusal_of(const std::string& database,
                                      const std::function<bool(std::string_view)>& ask_retry) {
  using clock = std::chrono::steady_clock;
  constexpr auto kBound = std::chrono::milliseconds(rt::kBusyWaitMilliseconds);
  constexpr auto kPoll = std::chrono::milliseconds(50);
  rt::database_report found = rt::check_database(database);
  for (;;) {
    const auto start = clock::now();
    while (found.state == rt::database_state::held && clock::now() - start < kBound) {
      std::this_thread::sleep_for(kPoll);
      found = rt::check_database(database);
    }
    if (found.state != rt::database_state::held) break;
    const std::string held = "数据库正被其他程序使用: " + database;
    if (!ask_retry) return held;
    if (!ask_retry(held + "\n请关闭该程序后重试，或取消退出。")) return std::string();
    found = rt::check_database(database);
  }
  switch (found.state) {
    case rt::database_state::whole:
      return {};
    case rt::database_state::missing:
      return "数据库文件不存在: " + database;
    case rt::database_state::read_only_file:
      return "数据库文件只读，无法保存: " + database;
    case rt::database_state::read_only_folder:
      return "数据库文件所在的文件夹只读，无法保存: " + database;
    case rt::database_state::not_a_database:
      return "该文件不是数据库: " + database + "\n" + found.finding;
    case rt::database_state::held:
    case rt::database_state::damaged:
      break;
  }
  return "数据库文件已损坏: " + database + "\n" + found.finding;
}

}  // namespace

application::application(application_hooks hooks, session::application_settings settings)
    : hooks_(std::move(hooks)), settings_(std::move(settings)) {}

application::~application() { rt::sqlca.disconnect(); }

int application::open(std::string_view /*commandline*/) {
  // The folder of the first start stays the data source's folder for every restart.
  if (working_folder_.empty()) working_folder_ = rt::GetCurrentDirectory();
  const std::string database = working_folder_ + "/wlbj.db";
  const std::string engine = working_folder_ + "/sqleng8.exe -Q";
  const std::string driver = settings_.driver.empty() ? sqlite3_driver_library() : settings_.driver;

  // The results are not examined: only the connection decides success.
  using rt::RegistryValueType;
  const auto sz = RegistryValueType::RegString;
  rt::RegistrySet(kSourcesKey, "wlbj", sz, "Embedded SQL Engine 8.0");
  rt::RegistrySet(kSourceKey, "Driver", sz, driver);
  rt::RegistrySet(kSourceKey, "Uid", sz, settings_.user_id);
  rt::RegistrySet(kSourceKey, "start", sz, engine);
  rt::RegistrySet(kSourceKey, "DatabaseFile", sz, database);
  rt::RegistrySet(kSourceKey, "Debug", sz, "no");
  // What the SQLite3 driver reads: the file, never created when missing, WAL with full sync.
  rt::RegistrySet(kSourceKey, "Database", sz, database);
  rt::RegistrySet(kSourceKey, "NoCreat", sz, "1");
  rt::RegistrySet(kSourceKey, "JournalMode", sz, "WAL");
  rt::RegistrySet(kSourceKey, "SyncPragma", sz, "FULL");

  // A file that cannot be worked on is refused before anything connects to it (or makes its
  // log beside it).
  if (const auto refusal = refusal_of(database, hooks_.ask_retry)) {
    if (!refusal->empty()) rt::show_message("提示", *refusal);
    return rt::result::failed;
  }
  rt::sqlca.DBMS = "ODBC";
  rt::sqlca.AutoCommit = false;
  rt::sqlca.DBParm = "ConnectString='" + connect_string(database) + "'";
  rt::sqlca.DBPass = settings_.password;
  if (hooks_.connect) {
    hooks_.connect(rt::sqlca);
  } else {
    rt::sqlca.connect();
  }
  if (rt::sqlca.SQLCode == rt::sqlcode::ok) {
    if (hooks_.open_login) hooks_.open_login();
    return rt::result::done;
  }
  rt::show_message("提示", "数据库不存在或连接失败" + rt::sqlca.SQLErrText);
  return rt::result::failed;
}

int application::restart() {
  if (hooks_.close_all_windows) hooks_.close_all_windows();
  rt::sqlca.disconnect();
  return open();
}

void application::halt() {
  rt::sqlca.disconnect();
  if (hooks_.quit) hooks_.quit();
}

}  // namespace app

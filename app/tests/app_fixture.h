// A working folder for window tests: wlbj.db made by the setup tool with three users,
// a private ODBC ini and registry file, and the start-up object connected to it. The
// folder is one per test program (the driver manager caches ini files by name), and the
// database is made anew for each test; `query_rows` and `committed` read its tables.
// `sign_in_fixture` starts the program up to its sign-in window.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QCoreApplication>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/core/application.h"
#include "app/w_login.h"
#include "refdata/refdata_sheets.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/application.h"
#include "session/f_hash_password.h"
#include "session/gs_user.h"
#include "test_support/odbc_source.h"
#include "tools/initdb/database_setup.h"

namespace app_test {

namespace fs = std::filesystem;

// The toolkit up for a window test; afterwards every window is gone, deleted ones too.
class ui_fixture : public ::testing::Test {
 protected:
  void SetUp() override { rt::ensure_application(); }
  void TearDown() override {
    rt::application::instance().reset_for_test();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

// Users: 01 张三 "abc"; 02 李四 " edge " (blanks at both ends); 03 王五 no password.
class app_fixture : public ui_fixture {
 public:
  // The rows of a select on `tr`, each as its values joined by "|", a null as `null_text`.
  static std::vector<std::string> query_rows(rt::transaction& tr, const std::string& sql,
                                             const char* null_text) {
    rt::sql_rows rows;
    EXPECT_GE(tr.select_rows(sql, {}, rows), 0) << sql << ": " << tr.SQLErrText;
    std::vector<std::string> out;
    for (const auto& r : rows.rows) {
      std::string line;
      for (std::size_t i = 0; i < r.size(); ++i) line += (i ? "|" : "") + r[i].value_or(null_text);
      out.push_back(line);
    }
    return out;
  }

  // The rows of a select as committed in the database, read through a second connection
  // (values joined by "|", null "~"), so that work not yet committed is not seen.
  static std::vector<std::string> committed(const std::string& sql) {
    rt::transaction other;
    other.DBMS = "ODBC";
    other.DBParm = "ConnectString='DSN=fixture_src'";
    EXPECT_EQ(other.connect(), 0) << other.SQLErrText;
    std::vector<std::string> out = query_rows(other, sql, "~");
    other.rollback();
    other.disconnect();
    return out;
  }

 protected:
  void SetUp() override {
    ui_fixture::SetUp();
    dir_ = folder();
    for (const char* f : {"wlbj.db", "wlbj.db-wal", "wlbj.db-shm"}) fs::remove(dir_ / f);
    old_cwd_ = fs::current_path();
    setenv("ODBCINI", (dir_ / "odbc.ini").c_str(), 1);
    setenv("CASHBOOK_REGISTRY", (dir_ / "registry.ini").c_str(), 1);
    make_database();
    fs::current_path(dir_);
  }

  void TearDown() override {
    ui_fixture::TearDown();
    start_.reset();
    rt::sqlca.disconnect();
    session::gs_user.reset();
    fs::current_path(old_cwd_);
    unsetenv("ODBCINI");
    unsetenv("CASHBOOK_REGISTRY");
  }

  // The test program's folder, removed when the program ends.
  static fs::path folder() {
    static const fs::path dir = [] {
      char tmpl[] = "/tmp/app_test.XXXXXX";
      fs::path made = mkdtemp(tmpl);
      static const fs::path keep = made;
      std::atexit([] { fs::remove_all(keep); });
      return made;
    }();
    return dir;
  }

  // Connects rt::sqlca the way the program does (data source wlbj in this folder);
  // `open_login` is the start-up's sign-in step.
  void start(std::function<void()> open_login) {
    auto& ui = rt::application::instance();
    app::application_hooks hooks;
    hooks.open_login = std::move(open_login);
    hooks.close_all_windows = [&ui] { ui.close_all(); };
    hooks.quit = [&ui] { ui.quit(); };
    start_ = std::make_unique<app::application>(std::move(hooks));
    ui.set_open_event([this] { start_->open(); });
    ui.set_restart_event([this] { start_->restart(); });
    ui.set_halt_event([this] { start_->halt(); });
    ui.Restart();
    ASSERT_TRUE(rt::sqlca.connected()) << rt::sqlca.SQLErrText;
  }

  std::optional<std::string> stored_password(const std::string& id) {
    std::optional<std::string> pwd;
    rt::sqlca.select_into("select 密码 from 用户 where 编号 = ?", {rt::sql_text(id)}, {&pwd});
    return pwd;
  }

  fs::path dir_;

 private:
  void make_database() {
    tools::database_setup setup;
    ASSERT_EQ(setup.create((dir_ / "wlbj.db").string(), false), 1) << setup.error();
    std::ofstream(dir_ / "odbc.ini")
        << test_support::odbc_ini_text("fixture_src", dir_ / "wlbj.db");
    rt::transaction tr;
    tr.DBMS = "ODBC";
    tr.DBParm = "ConnectString='DSN=fixture_src'";
    ASSERT_EQ(tr.connect(), 0) << tr.SQLErrText;
    const char* sql = "insert into 用户 (编号, 姓名, 密码) values (?, ?, ?)";
    ASSERT_EQ(tr.execute(sql, {rt::sql_text("01"), rt::sql_text("张三"),
                               rt::sql_opt(session::f_hash_password(std::string("abc")))}),
              0);
    ASSERT_EQ(tr.execute(sql, {rt::sql_text("02"), rt::sql_text("李四"),
                               rt::sql_opt(session::f_hash_password(std::string(" edge ")))}),
              0);
    ASSERT_EQ(tr.execute(sql, {rt::sql_text("03"), rt::sql_text("王五"), rt::sql_opt({})}), 0);
    ASSERT_EQ(tr.commit(), 0);
    tr.disconnect();
  }

  fs::path old_cwd_;
  std::unique_ptr<app::application> start_;
};

// The start-up run as the program runs it, stopped at the open sign-in window.
class sign_in_fixture : public app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    refdata::register_refdata_sheets();
    start([] { rt::Open(new app::w_login); });
  }

  // The open sign-in window, or null.
  static app::w_login* login() {
    for (const auto& w : rt::application::instance().open_windows()) {
      if (auto* l = dynamic_cast<app::w_login*>(w.data()); l && l->is_open()) return l;
    }
    return nullptr;
  }
};

}  // namespace app_test

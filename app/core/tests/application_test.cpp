// Start-up in a temporary working folder, with the ODBC ini and the program's registry file
// in a temporary folder too (the user's own files are never read or written).
#include "app/core/application.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/core/tests/application_fixture.h"
#include "runtime/message/message_sink.h"
#include "runtime/registry/registry.h"
#include "runtime/sql/transaction.h"
#include "test_support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string.
std::string read_file(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Builds the file through the SQLite library directly, so the tests do not depend on the ODBC side
// to prepare their data. The single user 001 is what later queries look for. A failed ASSERT
// leaves only this helper, not the calling test.
void make_database(const fs::path& path) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "create table 用户 (编号 char(50) not null primary key, 姓名 char(50), "
                         "密码 char(128)); insert into 用户 values ('001', '王丽', null);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Closed before the program starts, so this connection holds no lock that the start-up check
  // would have to wait for.
  sqlite3_close(db);
}

using app_core_test::application_test;

TEST_F(application_test, ConnectsAndOpensSignInWhenDatabaseIsThere) {
  make_database(root_ / "work" / "wlbj.db");
  rt::message_recorder messages;
  app::application a(counting_hooks());
  EXPECT_EQ(a.open(), 1);
  EXPECT_EQ(logins_, 1);
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_TRUE(rt::sqlca.connected());
  EXPECT_EQ(rt::sqlca.DBMS, "ODBC");
  EXPECT_FALSE(rt::sqlca.AutoCommit);
  // The temporary path holds neither a semicolon nor a quote, so the connect string names the file
  // after the data source.
  EXPECT_EQ(rt::sqlca.DBParm,
            "ConnectString='DSN=wlbj;Database=" + (root_ / "work" / "wlbj.db").string() + "'");
  std::optional<std::string> name;
  EXPECT_EQ(
      rt::sqlca.select_into("select 姓名 from 用户 where 编号 = ?", {rt::sql_text("001")}, {&name}),
      0)
      << rt::sqlca.SQLErrText;
  EXPECT_EQ(name, "王丽");
  // The driver was told WAL with full sync.
  std::optional<std::string> journal;
  std::optional<std::int32_t> sync;
  EXPECT_EQ(rt::sqlca.select_into("pragma journal_mode", {}, {&journal}), 0);
  EXPECT_EQ(rt::sqlca.select_into("pragma synchronous", {}, {&sync}), 0);
  EXPECT_EQ(journal, "wal");
  // SQLite reports the synchronous level as a number, and FULL is 2.
  EXPECT_EQ(sync, 2);
}

// The data source is written before the file is checked, and the check comes before any connect.
// That order is why odbc.ini has its section although no database file appears.
TEST_F(application_test, MissingDatabaseShowsMessageCreatesNothingAndEnds) {
  rt::message_recorder messages;
  app::application a(counting_hooks());
  EXPECT_EQ(a.open(), -1);
  EXPECT_EQ(logins_, 0);
  ASSERT_EQ(messages.messages().size(), 1u);
  const std::string db = (root_ / "work" / "wlbj.db").string();
  EXPECT_EQ(messages.messages()[0],
            (rt::message{"提示", "数据库文件不存在: " + db, rt::icon::information}));
  EXPECT_FALSE(rt::sqlca.connected());
  EXPECT_FALSE(fs::exists(root_ / "work" / "wlbj.db"));
  // The data source is registered all the same.
  EXPECT_NE(read_file(root_ / "odbc.ini").find("[wlbj]"), std::string::npos);
}

TEST_F(application_test, AFailedConnectionShowsTheDriversText) {
  // The file must exist and pass the check, or open would refuse before it reached the connect
  // hook.
  make_database(root_ / "work" / "wlbj.db");
  rt::message_recorder messages;
  app::application_hooks h = counting_hooks();
  // Replaces the real connect and leaves only what open looks at afterwards: the code decides
  // success, and the text is appended to the message with no separator.
  h.connect = [](rt::transaction& t) {
    t.SQLCode = -1;
    t.SQLErrText = "[SQLite]connect failed";
  };
  app::application a(h);
  EXPECT_EQ(a.open(), -1);
  EXPECT_EQ(logins_, 0);
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(
      messages.messages()[0],
      (rt::message{"提示", "数据库不存在或连接失败[SQLite]connect failed", rt::icon::information}));
}

TEST_F(application_test, EmptyDriverTextGivesBareMessage) {
  make_database(root_ / "work" / "wlbj.db");
  rt::message_recorder messages;
  app::application_hooks h = counting_hooks();
  h.connect = [](rt::transaction& t) {
    t.SQLCode = -1;
    // sqlca is shared by the tests in this process, so text from an earlier connect is cleared to
    // get the bare message.
    t.SQLErrText.clear();
  };
  app::application a(h);
  EXPECT_EQ(a.open(), -1);
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(messages.messages()[0],
            (rt::message{"提示", "数据库不存在或连接失败", rt::icon::information}));
}

// An empty optional never equals the ok code, so a connect that leaves no code takes the failure
// path like -1 does.
TEST_F(application_test, NullCodeIsNoSuccess) {
  make_database(root_ / "work" / "wlbj.db");
  rt::message_recorder messages;
  app::application_hooks h = counting_hooks();
  h.connect = [](rt::transaction& t) { t.SQLCode.reset(); };
  app::application a(h);
  EXPECT_EQ(a.open(), -1);
  EXPECT_EQ(logins_, 0);
  EXPECT_EQ(messages.messages().size(), 1u);
}

// open hands the password to sqlca.DBPass and writes only the user id into the data source, so
// neither the password nor a PWD key may turn up in the ini file.
TEST_F(application_test, DataSourceIsReadableByUnixOdbcAndHoldsNoPassword) {
  make_database(root_ / "work" / "wlbj.db");
  app::application a(counting_hooks());
  ASSERT_EQ(a.open(), 1);
  const std::string ini = read_file(root_ / "odbc.ini");
  const std::string db = (root_ / "work" / "wlbj.db").string();
  EXPECT_EQ(ini.find("qzv"), std::string::npos);
  EXPECT_EQ(ini.find("PWD"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(stat((root_ / "odbc.ini").c_str(), &st), 0);
  // The mask drops the file type bits; 0600 means that only the owner may read or write the file.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The Part's values in its order, then what the SQLite driver reads.
  const char* order[] = {"Driver=",   "Uid=dba",   "start=",          "DatabaseFile=",  "Debug=no",
                         "Database=", "NoCreat=1", "JournalMode=WAL", "SyncPragma=FULL"};
  // The search starts at the section header, so keys of the sections above it cannot match.
  std::size_t at = ini.find("[wlbj]");
  ASSERT_NE(at, std::string::npos);
  for (const char* key : order) {
    // The leading newline ties each key to the start of a line. Starting from the previous hit
    // enforces the order: after "\nUid=dba" is found, "\nstart=" has to come later in the text.
    std::size_t next = ini.find(std::string("\n") + key, at);
    ASSERT_NE(next, std::string::npos) << key;
    at = next + 1;
  }
  EXPECT_NE(ini.find("DatabaseFile=" + db + "\n"), std::string::npos);
  EXPECT_NE(ini.find("Database=" + db + "\n"), std::string::npos);
  EXPECT_NE(ini.find("wlbj=Embedded SQL Engine 8.0"), std::string::npos);

  EXPECT_NE(odbc("odbcinst -q -s").find("[wlbj]"), std::string::npos);
  EXPECT_EQ(odbc("odbcinst -q -s -n wlbj").find("PWD"), std::string::npos);
  EXPECT_NE(odbc("odbcinst -q -s -n wlbj").find("Database=" + db), std::string::npos);
  // isql names only the data source, so this shows that the registered values alone are enough to
  // reach the file.
  std::string isql = odbc("echo 'select 姓名 from 用户' | isql -b wlbj");
  EXPECT_NE(isql.find("王丽"), std::string::npos) << isql;
}

// The file the connection has open, as SQLite names it.
std::string connected_file() {
  std::optional<std::string> file;
  rt::sqlca.select_into("select file from pragma_database_list where name = 'main'", {}, {&file});
  // The placeholder makes a missing answer fail the path comparison with readable text.
  return file.value_or("(none)");
}

TEST_F(application_test, EachCopyConnectsToItsOwnFolderWhileAnotherRewritesTheDataSource) {
  // Two copies started at once in two folders: each rewrites the one data source between the
  // other's writing and connecting, the worst order of the race.
  make_database(root_ / "work" / "wlbj.db");
  make_database(root_ / "other" / "wlbj.db");
  const std::string source = "hkey_current_user\\software\\odbc\\odbc.ini\\wlbj";
  // Both directions are run, so the result does not depend on which folder comes first.
  for (const auto& [own, theirs] : {std::pair{"work", "other"}, std::pair{"other", "work"}}) {
    fs::current_path(root_ / own);
    const std::string their_file = (root_ / theirs / "wlbj.db").string();
    app::application_hooks h = counting_hooks();
    // The hook runs after open has written the data source and before the connection is made,
    // which is exactly the gap the other copy has to hit.
    h.connect = [&](rt::transaction& t) {
      ASSERT_EQ(rt::RegistrySet(source, "Database", rt::RegistryValueType::RegString, their_file),
                1);
      ASSERT_EQ(
          rt::RegistrySet(source, "DatabaseFile", rt::RegistryValueType::RegString, their_file), 1);
      t.connect();
    };
    app::application a(h);
    ASSERT_EQ(a.open(), 1) << own << ": " << rt::sqlca.SQLErrText;
    // Confirms that the other copy's path was still in the ini file after connecting, so the right
    // file can only have come from the connect string.
    ASSERT_NE(read_file(root_ / "odbc.ini").find("Database=" + their_file + "\n"),
              std::string::npos);
    EXPECT_EQ(connected_file(), (root_ / own / "wlbj.db").string()) << own;
    rt::sqlca.disconnect();
  }
}

// The semicolon in the folder name would end the Database value early, at "a", so connect_string
// falls back to the data source name and the driver takes the file from the ini.
TEST_F(application_test, AFolderWhoseNameTheConnectStringCannotHoldConnectsByTheDataSource) {
  const fs::path folder = root_ / "a;b";
  fs::create_directory(folder);
  make_database(folder / "wlbj.db");
  // Must come before open, which reads the working folder on its first call.
  fs::current_path(folder);
  app::application a(counting_hooks());
  ASSERT_EQ(a.open(), 1) << rt::sqlca.SQLErrText;
  EXPECT_EQ(rt::sqlca.DBParm, "ConnectString='DSN=wlbj'");
  EXPECT_EQ(connected_file(), (folder / "wlbj.db").string());
}

// working_folder_ is filled by the first open and not read again, so the restart ignores the
// folder changed in between. The sign-in count is 2 because open and restart each reach it, while
// only restart closes windows.
TEST_F(application_test, RestartKeepsTheFirstFolderAndClosesWindowsFirst) {
  make_database(root_ / "work" / "wlbj.db");
  app::application a(counting_hooks());
  ASSERT_EQ(a.open(), 1);
  fs::current_path(root_ / "other");  // as a save dialog would
  EXPECT_EQ(a.restart(), 1);
  EXPECT_EQ(closes_, 1);
  EXPECT_EQ(logins_, 2);
  EXPECT_EQ(a.working_folder(), (root_ / "work").string());
  EXPECT_NE(read_file(root_ / "odbc.ini").find("Database=" + (root_ / "work" / "wlbj.db").string()),
            std::string::npos);
  EXPECT_TRUE(rt::sqlca.connected());
}

TEST_F(application_test, HaltDisconnectsAndQuits) {
  make_database(root_ / "work" / "wlbj.db");
  app::application a(counting_hooks());
  ASSERT_EQ(a.open(), 1) << rt::sqlca.SQLErrText;
  a.halt();
  EXPECT_EQ(quits_, 1);
  // `a` is still alive here, so the disconnect seen is the one made by halt and not by the
  // destructor.
  EXPECT_FALSE(rt::sqlca.connected());
}

// No database is made here, so open refuses; the data source entries are written before that,
// which is enough to see whether the user's own sections survive.
TEST_F(application_test, ExistingSourcesOfTheUserAreKept) {
  // The temporary stream is closed at the end of the statement, so the text is on disk before open
  // adds to the file.
  std::ofstream(root_ / "odbc.ini") << "[ODBC Data Sources]\nother=SQLite3\n\n[other]\n"
                                       "Driver=SQLite3\nDatabase=/nowhere.db\n";
  app::application a(counting_hooks());
  // Takes the refusal message that open shows for the missing file.
  rt::message_recorder messages;
  a.open();
  std::string ini = read_file(root_ / "odbc.ini");
  EXPECT_NE(ini.find("other=SQLite3"), std::string::npos);
  EXPECT_NE(ini.find("Database=/nowhere.db"), std::string::npos);
  EXPECT_NE(ini.find("[wlbj]"), std::string::npos);
}

TEST_F(application_test, SettingsDefaultAndComeFromTheProgramsRegistry) {
  // SetUp has emptied the folder, so no registry file exists yet and these are the defaults.
  session::application_settings d = session::load_application_settings();
  EXPECT_EQ(d.user_id, "dba");
  EXPECT_EQ(d.password, "qzv");
  EXPECT_EQ(d.driver, "");
  std::ofstream(root_ / "registry.ini")
      << "[software\\tavoru-31750486227\\database]\nUserId=cashier\nPassword=s3\n";
  session::application_settings s = session::load_application_settings();
  EXPECT_EQ(s.user_id, "cashier");
  EXPECT_EQ(s.password, "s3");
  make_database(root_ / "work" / "wlbj.db");
  // The application does not load settings by itself; what is passed in here is what open
  // registers.
  app::application a(counting_hooks(), s);
  ASSERT_EQ(a.open(), 1);
  EXPECT_NE(read_file(root_ / "odbc.ini").find("Uid=cashier\n"), std::string::npos);
  // The user id reaches the ini file, but a password set in the registry stays out of it just as
  // the default does.
  EXPECT_EQ(read_file(root_ / "odbc.ini").find("s3"), std::string::npos);
}

}  // namespace

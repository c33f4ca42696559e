// Start-up on a database file that cannot be worked on: each case is told apart, naming the
// file, nothing connects, no sign-in opens, and nothing is made or changed beside the file. A
// file another program holds is waited for within the bound of a busy database, then the
// person chooses to try again or quit.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/core/application.h"
#include "app/core/tests/application_fixture.h"
#include "runtime/message/message_sink.h"
#include "runtime/sql/transaction.h"
#include "test_support/sqlite_connection.h"
#include "tools/initdb/database_setup.h"

namespace {

namespace fs = std::filesystem;
using app_core_test::application_test;

// Reads in binary mode so that a before-and-after comparison covers the file exactly. A file that
// cannot be opened gives an empty string, which lets the missing case compare "" with "" instead
// of needing a branch of its own.
std::string bytes_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A set makes two listings comparable whatever order the directory iterator returns. A log or
// journal left beside the database would show up as an extra name.
std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// A failed ASSERT returns from this helper only: the calling test is marked as failed but runs on.
void make_demo(const fs::path& db) {
  tools::database_setup setup;
  ASSERT_EQ(setup.create(db.string(), true), 1) << setup.error();
}

// Another program: a process that opened the database in exclusive locking mode and wrote to
// it, so that it keeps the file locked until it is let go.
class holding_process {
 public:
  // Two pipes link the processes: `ready` carries the child's one-byte report, and `release` stays
  // open in the parent until its closing tells the child to end. The constructor blocks on the
  // report, so held() is settled once it returns. A failed pipe or fork leaves held() false.
  explicit holding_process(const fs::path& db) {
    int ready[2], release[2];
    if (pipe(ready) != 0 || pipe(release) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      // The child must drop its own copy of the write end: while it kept one, its read on
      // `release` would never see the end of the pipe.
      close(release[1]);
      sqlite3* other = nullptr;
      // In exclusive locking mode SQLite keeps the file lock after the statement's transaction has
      // ended. The update sets a name to itself, so it takes the write lock without altering the
      // data.
      const bool held = sqlite3_open(db.c_str(), &other) == SQLITE_OK &&
                        sqlite3_exec(other,
                                     "pragma locking_mode=exclusive; "
                                     "update 用户 set 姓名 = 姓名 where 编号 = '001'",
                                     nullptr, nullptr, nullptr) == SQLITE_OK;
      const char said = held ? 'y' : 'n';
      if (write(ready[1], &said, 1) != 1) _exit(1);
      char c = 0;
      // Nothing is ever written to this pipe, so the read blocks until the parent closes its end
      // and then returns 0.
      while (read(release[0], &c, 1) > 0) {
      }
      sqlite3_close(other);
      // _exit skips the exit handlers and stream buffers that the child copied from the test
      // program.
      _exit(0);
    }
    // With the parent's write end closed, a child that dies before reporting makes the read below
    // return 0 instead of blocking for good.
    close(ready[1]);
    close(release[0]);
    release_ = release[1];
    char said = 0;
    held_ = read(ready[0], &said, 1) == 1 && said == 'y';
    close(ready[0]);
  }
  ~holding_process() { let_go(); }
  holding_process(const holding_process&) = delete;
  holding_process& operator=(const holding_process&) = delete;

  bool held() const { return held_; }

  // Ends the process, its lock with it.
  void let_go() {
    // The pipe is closed before the wait because the child ends only on that signal; in the other
    // order both would wait for each other. waitpid returns once the child is gone, so the lock is
    // gone too when this method returns. The resets to -1 let the destructor call it again after a
    // test already has.
    if (release_ >= 0) close(release_);
    release_ = -1;
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  // -1 in these two means nothing to wait for and nothing to close, which is what an early return
  // from the constructor leaves behind.
  pid_t pid_ = -1;
  int release_ = -1;
  bool held_ = false;
};

// The cases share one folder and one path, and each expects -1 from open, no sign-in and exactly
// one message. The file without tables is zero bytes long: SQLite accepts that as an empty
// database, so the refusal rests on the finding "no tables".
TEST_F(application_test, EachFileThatCannotBeWorkedOnIsToldApartAndNothingIsMadeBesideIt) {
  const fs::path folder = root_ / "work";
  const fs::path db = folder / "wlbj.db";
  const std::string path = db.string();
  struct Case {
    const char* why;
    std::function<void()> make;  // the file and folder as the case has them
    std::string message;
  } cases[] = {
      {"missing", [] {}, "数据库文件不存在: " + path},
      {"damaged",
       [&] {
         make_demo(db);
         // The start of the file with SQLite's header survives the cut, so it still reads as a
         // database and is reported as damaged, not as "file is not a database".
         fs::resize_file(db, 30000);
       },
       "数据库文件已损坏: " + path + "\ndatabase disk image is malformed"},
      {"not a database", [&] { std::ofstream(db) << "这不是数据库\n"; },
       "该文件不是数据库: " + path + "\nfile is not a database"},
      {"a database without tables", [&] { std::ofstream{db}; },
       "该文件不是数据库: " + path + "\nno tables"},
      {"read-only file",
       [&] {
         make_demo(db);
         fs::permissions(db,
                         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       },
       "数据库文件只读，无法保存: " + path},
      {"read-only folder",
       [&] {
         make_demo(db);
         // The file itself stays writable here. The folder can be listed and entered but takes no
         // new entries, so only the folder check can refuse.
         fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec |
                                     fs::perms::group_read | fs::perms::group_exec);
       },
       "数据库文件所在的文件夹只读，无法保存: " + path},
  };
  for (const auto& c : cases) {
    // The case before may have left the folder without write permission, and then its entries
    // could not be removed.
    fs::permissions(folder, fs::perms::owner_all);
    for (const auto& e : fs::directory_iterator(folder)) fs::remove_all(e.path());
    c.make();
    // The listing and the bytes are taken after the case is set up and before open, so any
    // difference later comes from the start-up.
    const std::set<std::string> names = names_in(folder);
    const std::string bytes = bytes_of(db);

    rt::message_recorder messages;
    // The counter belongs to the fixture and would otherwise carry a stray sign-in over into the
    // next case.
    logins_ = 0;
    app::application a(counting_hooks());
    EXPECT_EQ(a.open(), -1) << c.why;
    EXPECT_EQ(logins_, 0) << c.why;
    EXPECT_FALSE(rt::sqlca.connected()) << c.why;
    rt::sqlca.disconnect();
    EXPECT_EQ(names_in(folder), names) << c.why << ": nothing is made beside the file";
    EXPECT_EQ(bytes_of(db), bytes) << c.why << ": the file is not changed";
    // Comparing the whole list catches a second message as well as a wrong one. The condition in
    // the failure text avoids indexing an empty list.
    EXPECT_EQ(messages.messages(),
              std::vector<rt::message>({{"提示", c.message, rt::icon::information}}))
        << c.why << ": " << (messages.messages().empty() ? "" : messages.messages()[0].text);
  }
  // The last case leaves the folder read-only, and the next test's SetUp has to empty it.
  fs::permissions(folder, fs::perms::owner_all);
}

// Answering false makes the refusal an empty string, so open returns -1 without showing a message
// on top of the question.
TEST_F(application_test, AFileAnotherProgramHoldsIsWaitedForThenThePersonMayQuit) {
  const fs::path db = root_ / "work" / "wlbj.db";
  make_demo(db);
  holding_process other(db);
  ASSERT_TRUE(other.held());
  // Listed after the other process has taken its lock, so files it keeps beside the database are
  // not blamed on the start-up.
  const std::set<std::string> names = names_in(root_ / "work");

  rt::message_recorder messages;
  std::vector<std::string> asked;
  double waited = 0;
  const auto start = test_support::clock_type::now();
  app::application_hooks h = counting_hooks();
  h.ask_retry = [&](std::string_view text) {
    // Measured inside the hook, since the question may come only after the whole bound has passed.
    waited = test_support::seconds_since(start);
    asked.emplace_back(text);
    return false;
  };
  app::application a(h);
  EXPECT_EQ(a.open(), -1);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0],
            "数据库正被其他程序使用: " + db.string() + "\n请关闭该程序后重试，或取消退出。");
  EXPECT_GE(waited, test_support::kBusyWaitSeconds);
  // The two seconds above the bound leave room for the polling steps and a slow machine.
  EXPECT_LT(waited, test_support::kBusyWaitSeconds + 2);
  EXPECT_TRUE(messages.messages().empty()) << messages.messages()[0].text;
  EXPECT_EQ(logins_, 0);
  EXPECT_FALSE(rt::sqlca.connected());
  EXPECT_EQ(names_in(root_ / "work"), names) << "nothing is made beside the file";
}

// Runs through two full waits. After the first, asked is 1 and the file is still held, so the
// check starts another wait; after the second, asked is 2, the lock is released, and the following
// check lets open connect.
TEST_F(application_test, AFileAnotherProgramHoldsOpensWhenThePersonTriesAgainAfterItsRelease) {
  const fs::path db = root_ / "work" / "wlbj.db";
  make_demo(db);
  holding_process other(db);
  ASSERT_TRUE(other.held());

  rt::message_recorder messages;
  int asked = 0;
  app::application_hooks h = counting_hooks();
  h.ask_retry = [&](std::string_view) {
    // The first answer comes while the other program still holds it.
    if (++asked == 2) other.let_go();
    return true;
  };
  app::application a(h);
  EXPECT_EQ(a.open(), 1) << rt::sqlca.SQLErrText;
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_EQ(logins_, 1);
  EXPECT_TRUE(rt::sqlca.connected());
}

// counting_hooks leaves ask_retry empty, so after one bound the text goes out as a plain message,
// without the line that offers a retry.
TEST_F(application_test, WithoutAQuestionAFileAnotherProgramHoldsIsToldAndTheProgramEnds) {
  const fs::path db = root_ / "work" / "wlbj.db";
  make_demo(db);
  holding_process other(db);
  ASSERT_TRUE(other.held());
  rt::message_recorder messages;
  app::application a(counting_hooks());
  EXPECT_EQ(a.open(), -1);
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(messages.messages()[0],
            (rt::message{"提示", "数据库正被其他程序使用: " + db.string(), rt::icon::information}));
  EXPECT_EQ(logins_, 0);
}

}  // namespace

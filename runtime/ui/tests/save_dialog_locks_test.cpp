// The real save dialog listing the folder of a connected database must not open and close the
// database's files behind SQLite: a close() of any descriptor of a file drops every POSIX lock
// the process holds on it, after which another program takes the database for unused and
// removes its -wal and -shm under the connection. Read from /proc/locks.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "runtime/ui/application.h"
#include "runtime/ui/qt_dialog_host.h"
#include "test_support/temp_database.h"

namespace {

namespace fs = std::filesystem;

// The inodes on which this process holds a POSIX lock.
std::set<ino_t> locked_inodes() {
  std::set<ino_t> out;
  std::ifstream locks("/proc/locks");
  std::string line;
  const std::string pid = std::to_string(getpid());
  while (std::getline(locks, line)) {
    std::istringstream in(line);
    std::string number, kind, mode, access, owner, device;
    in >> number >> kind;
    if (kind == "->") in >> kind;  // a waiting lock
    in >> mode >> access >> owner >> device;
    if (kind != "POSIX" || owner != pid) continue;
    const auto colon = device.rfind(':');
    if (colon == std::string::npos) continue;
    out.insert(static_cast<ino_t>(std::stoull(device.substr(colon + 1))));
  }
  return out;
}

ino_t inode_of(const fs::path& file) {
  struct stat st {};
  return stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Whether the process holds a lock on `file`.
bool holds_lock(const fs::path& file) { return locked_inodes().count(inode_of(file)) == 1; }

// What the sqlite3 program prints for `sql` on `database` (another process opening, reading
// and closing it); "failed" when it does not end well.
std::string run_sqlite3(const fs::path& database, const char* sql) {
  const std::string db = database.string();
  char* argv[] = {const_cast<char*>("sqlite3"), const_cast<char*>(db.c_str()),
                  const_cast<char*>(sql), nullptr};
  int out[2];
  if (pipe(out) != 0) return "failed";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "sqlite3", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  if (spawned != 0) return "failed";
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : "failed";
}

TEST(qt_dialog_host, ListingTheDatabaseFolderKeepsTheConnectionsLocks) {
  rt::ensure_application();
  test_support::temp_database db;
  ASSERT_EQ(db.open("wlbj_locks", true), "");
  std::optional<std::int64_t> users;
  ASSERT_EQ(db.tr.select_into("select count(*) from 用户", {}, {&users}), 0);
  const fs::path wal = db.dir / "wlbj.db-wal";
  const fs::path shm = db.dir / "wlbj.db-shm";
  ASSERT_TRUE(fs::exists(wal) && fs::exists(shm));
  ASSERT_TRUE(holds_lock(db.file()));
  ASSERT_TRUE(holds_lock(shm));

  // A workbook beside it: the dialog shows only workbooks, but it reads every file it lists.
  std::ofstream(db.dir / "现金.xls") << "workbook";
  const QString folder = QString::fromStdString(db.dir.string());
  bool listed = false;
  bool completed = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    auto* model = dialog->findChild<QFileSystemModel*>();
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    if (!model || !name) return;
    // The folder is listed (the files are gathered together, shown or not).
    const auto rows = [&] { return model->rowCount(model->index(folder)); };
    listed = QTest::qWaitFor([&] { return rows() >= 1; }, 10000);
    // Typed as a person does: the folder, whose files the completion then lists.
    name->setFocus();
    QTest::keyClicks(name, folder + "/");
    QCompleter* completer = name->completer();
    completed =
        completer &&
        QTest::qWaitFor(
            [&] { return completer->popup()->isVisible() && completer->completionCount() >= 1; },
            10000);
    // Every completion's text, type and icon drawn.
    if (completed) {
      completer->popup()->grab();
      for (int r = 0; r < model->rowCount(model->index(folder)); ++r) {
        for (int c = 0; c < model->columnCount(); ++c) {
          const QModelIndex at = model->index(r, c, model->index(folder));
          model->data(at, Qt::DisplayRole);
          model->data(at, Qt::DecorationRole);
        }
      }
      dialog->grab();
    }
    QTest::keyClick(name, Qt::Key_Escape);  // closes the completion list
    dialog->reject();
  });
  rt::qt_dialog_host host;
  rt::save_request request;
  request.title = "选择保存文件";
  request.folder = db.dir.string();
  request.filter = "电子表格 (*.XLS),*.XLS";
  request.extension = "xls";
  request.flags = 32770;
  EXPECT_EQ(host.file_save_name(request).result, 0);
  ASSERT_TRUE(listed);
  ASSERT_TRUE(completed);

  EXPECT_TRUE(holds_lock(db.file()));
  EXPECT_TRUE(holds_lock(shm));
  // Another program opening and closing the database sees it in use and leaves its files.
  ASSERT_EQ(run_sqlite3(db.file(), "select count(*) > 0 from 用户;"), "1\n");
  EXPECT_TRUE(fs::exists(wal));
  EXPECT_TRUE(fs::exists(shm));
  // And the connection goes on: a row it commits is seen by a new reader at once.
  ASSERT_EQ(db.tr.execute("insert into 结算方式 (结算方式) values ('锁测试')", {}), 0);
  ASSERT_EQ(db.tr.commit(), 0);
  EXPECT_EQ(run_sqlite3(db.file(), "select count(*) from 结算方式 where 结算方式 = '锁测试';"),
            "1\n");
}

}  // namespace

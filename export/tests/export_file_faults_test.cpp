// The export when the file system refuses: every target that cannot be opened names its
// reason and path below the writer's message, a write stopped by the file-size limit or a
// full disk names its cause and leaves no temporary file, and a failing final rename keeps
// the old file and leaves nothing of the new one; a killed export leaves the old file and
// nothing beside it. And file names as a person types them (quotes, semicolons, blanks,
// emoji, Chinese, bytes that are no UTF-8), each written under exactly its own name.
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "export/n_dwr_service_parm.h"
#include "export/test_support/export_fakes.h"
#include "export/test_support/refused_to_open.h"
#include "export/test_support/reportcontrol_fake.h"
#include "export/test_support/text_grid_report.h"
#include "export/uf_save_dw_as_xls.h"
#include "runtime/message/message_sink.h"
#include "runtime/text/codepage.h"
#include "tools/readers/reader_check.h"
#include "xls/biff8/n_xls_workbook_v97.h"

namespace {

namespace fs = std::filesystem;

using export_test_support::refused_to_open;

class uf_save_dw_as_xls_file_faults_test : public ::testing::Test {
 protected:
  uf_save_dw_as_xls_file_faults_test() {
    char pattern[] = "/tmp/export_file_faults.XXXXXX";
    EXPECT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    fs::permissions(folder, fs::perms::all);  // reachable by the unprivileged child below
    target = (folder / "out.xls").string();
    // A title in the header, a text in every detail row.
    fill_text_grid(report, 5,
                   {{"title", "header", "title"}, {"cell", "detail", "a line of the detail band"}});
  }
  ~uf_save_dw_as_xls_file_faults_test() override { fs::remove_all(folder); }

  void rows(std::int32_t count) { set_grid_rows(report, count); }

  // Names in the folder, sorted, temporary files included.
  std::vector<std::string> files(const fs::path& in) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(in)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Runs `body` in a child process (as an unprivileged user when this one is root, since
  // root passes every permission check) and returns its exit code; the child's messages
  // come back through a pipe.
  int in_child(const std::function<int()>& body, bool unprivileged, std::string& text) {
    int pipe_fd[2];
    if (pipe(pipe_fd) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
      close(pipe_fd[0]);
      if (unprivileged && geteuid() == 0 &&
          (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 ||
           setresuid(65534, 65534, 65534) != 0))
        _exit(90);
      rt::message_recorder child_messages;
      const int code = body();
      std::string all;
      for (const auto& m : child_messages.messages()) all += m.text + "\n";
      if (write(pipe_fd[1], all.data(), all.size()) < 0) _exit(91);
      _exit(code);
    }
    close(pipe_fd[1]);
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(pipe_fd[0], buffer, sizeof buffer)) > 0)
      text.append(buffer, static_cast<std::size_t>(n));
    close(pipe_fd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  int export_real() { return uf_save_dw_as_xls(&report, target) == 1 ? 0 : 1; }

  fs::path folder;
  std::string target;
  reportcontrol_fake report;
  rt::message_recorder messages;
};

// Each way a target cannot be opened gives the writer's message with the reason and the
// path on a line of their own, and leaves the folder as it was.
TEST_F(uf_save_dw_as_xls_file_faults_test, EachCannotOpenCaseNamesItsReason) {
  // A missing folder.
  const std::string missing = (folder / "missing" / "out.xls").string();
  EXPECT_EQ(uf_save_dw_as_xls(&report, missing), -1);
  // A folder of the target's name.
  fs::create_directory(target);
  EXPECT_EQ(uf_save_dw_as_xls(&report, target), -1);
  fs::remove(target);
  // A file another program holds.
  std::ofstream(target) << "before";
  const int holder = open(target.c_str(), O_RDWR);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(uf_save_dw_as_xls(&report, target), -1);
  close(holder);
  ASSERT_EQ(messages.messages().size(), 3u);
  EXPECT_EQ(messages.messages()[0].text, refused_to_open(missing, "No such file or directory"));
  EXPECT_EQ(messages.messages()[1].text, refused_to_open(target, "Is a directory"));
  EXPECT_EQ(messages.messages()[2].text, refused_to_open(target, "in use by another program"));
  EXPECT_EQ(reader_check::read_file(target), "before");
  EXPECT_EQ(files(folder), std::vector<std::string>{"out.xls"});
}

TEST_F(uf_save_dw_as_xls_file_faults_test, PermissionDeniedOnTheFileAndOnTheFolder) {
  // A file that may not be written, in a folder that may.
  std::ofstream(target) << "before";
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  std::string text;
  EXPECT_EQ(in_child([&] { return export_real(); }, true, text), 1);
  EXPECT_EQ(text, refused_to_open(target, "Permission denied") + "\n");
  EXPECT_EQ(reader_check::read_file(target), "before");
  EXPECT_EQ(files(folder), std::vector<std::string>{"out.xls"});
  fs::remove(target);

  // A new file in a folder that may not be written.
  const fs::path closed = folder / "closed";
  fs::create_directory(closed);
  fs::permissions(closed, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  target = (closed / "out.xls").string();
  text.clear();
  EXPECT_EQ(in_child([&] { return export_real(); }, true, text), 1);
  EXPECT_EQ(text, refused_to_open(target, "Permission denied") + "\n");
  EXPECT_TRUE(files(closed).empty());
}

// A file that may be written in a folder that may not: the workbook cannot be made beside
// it, so the export is refused with the file's own name and the cause, the file untouched.
TEST_F(uf_save_dw_as_xls_file_faults_test, AWritableFileInAClosedFolderIsNamedWithTheCause) {
  const fs::path closed = folder / "closed";
  fs::create_directory(closed);
  target = (closed / "out.xls").string();
  std::ofstream(target) << "before";
  fs::permissions(target, fs::perms::all);
  fs::permissions(closed, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  std::string text;
  EXPECT_EQ(in_child([&] { return export_real(); }, true, text), 1);
  EXPECT_EQ(text, refused_to_open(target, "Permission denied") + "\n");
  EXPECT_EQ(reader_check::read_file(target), "before");
  EXPECT_EQ(files(closed), std::vector<std::string>{"out.xls"});
  fs::permissions(closed, fs::perms::owner_all);  // so that the folder can be removed
}

TEST_F(uf_save_dw_as_xls_file_faults_test, ReadOnlyFileSystem) {
  std::ofstream(target) << "before";
  std::string text;
  const int code = in_child(
      [&] {
        // A private mount namespace with the folder bound read-only over itself.
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
          return 77;
        const int exported = export_real();
        // A new file there is refused as well.
        target = (folder / "new.xls").string();
        return exported + export_real();
      },
      false, text);
  if (code == 77) GTEST_SKIP() << "no read-only mount can be made here";
  EXPECT_EQ(code, 2);
  EXPECT_EQ(text, refused_to_open((folder / "out.xls").string(), "Read-only file system") + "\n" +
                      refused_to_open((folder / "new.xls").string(), "Read-only file system") +
                      "\n");
  EXPECT_EQ(reader_check::read_file(folder / "out.xls"), "before");
  EXPECT_EQ(files(folder), std::vector<std::string>{"out.xls"});
}

// Past the file-size limit, with SIGXFSZ ignored as the programs do, the write fails, the
// operator is told, and neither the target nor a temporary file is left.
TEST_F(uf_save_dw_as_xls_file_faults_test, AFileSizeLimitLeavesNoTemporaryFile) {
  rows(2000);
  std::string text;
  const int code = in_child(
      [&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 77;
        return export_real();
      },
      false, text);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(text,
            "The file could not be written\r\n" + target + ": " + std::strerror(EFBIG) + "\n");
  EXPECT_TRUE(files(folder).empty());
}

// A disk that fills up during the export: a small tmpfs mounted over the folder in a mount
// namespace of the child's own, where this process may mount one; else a file-size limit
// stands in for it. The message names the file and the cause, the old file keeps its bytes
// and no temporary file is left.
TEST_F(uf_save_dw_as_xls_file_faults_test, AFullDiskNamesItsCause) {
  rows(4000);  // a workbook of about 130 KB
  constexpr int kFullDisk = 0;
  constexpr int kFileSizeLimit = 1;
  std::string text;
  const int code = in_child(
      [&] {
        int how = kFullDisk;
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0) {
          std::signal(SIGXFSZ, SIG_IGN);
          const rlimit limit{64 * 1024, 64 * 1024};
          if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 99;
          how = kFileSizeLimit;
        }
        std::ofstream(target) << "before";
        int faults = 0;
        if (export_real() != 1) faults |= 2;  // the export did not fail
        if (reader_check::read_file(target) != "before") faults |= 4;
        if (files(folder) != std::vector<std::string>{"out.xls"}) faults |= 8;
        return faults | how << 4;
      },
      false, text);
  ASSERT_NE(code, 99);
  EXPECT_EQ(code & 0x0F, 0) << "2: not refused, 4: the old file changed, 8: files left";
  if ((code >> 4) == kFileSizeLimit) std::printf("no tmpfs here: a file-size limit stood in\n");
  const int errno_expected = (code >> 4) == kFullDisk ? ENOSPC : EFBIG;
  EXPECT_EQ(text, "The file could not be written\r\n" + target + ": " +
                      std::strerror(errno_expected) + "\n");
}

// When the finished workbook cannot take the target's place, the old file stays, the new
// one leaves nothing, and the reason is named.
TEST_F(uf_save_dw_as_xls_file_faults_test, AFailingRenameKeepsTheOldFile) {
  // Just before the workbook is closed, the target turns into a folder that is not empty.
  struct displacing_writer : n_xls_workbook_v97 {
    explicit displacing_writer(fs::path target) : target(std::move(target)) {}
    std::int16_t of_close() override {
      fs::remove(target);
      fs::create_directories(target / "inside");
      return n_xls_workbook_v97::of_close();
    }
    fs::path target;
  };
  std::ofstream(target) << "before";
  n_dwr_service_parm parm;
  parm.ib_show_progress = false;
  EXPECT_EQ(dwr_export::save_with_writer(&report, target, &parm,
                                         std::make_unique<displacing_writer>(target)),
            -1);
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(messages.messages()[0].text,
            "The file could not be written\r\n" + target + ": " + std::strerror(EISDIR));
  EXPECT_EQ(files(folder), std::vector<std::string>{"out.xls"});
  EXPECT_TRUE(fs::is_directory(fs::path(target) / "inside"));
}

// A target that is a link to a file: the file it names receives the workbook, and the link
// stays a link; nothing else is left in either folder.
TEST_F(uf_save_dw_as_xls_file_faults_test, ALinkedTargetIsWrittenWhereTheLinkPoints) {
  const fs::path plain = folder / "plain.xls";
  ASSERT_EQ(uf_save_dw_as_xls(&report, plain.string()), 1);
  const std::string expected = reader_check::read_file(plain);
  fs::remove(plain);
  fs::create_directory(folder / "real");
  const fs::path real = folder / "real" / "data.xls";
  std::ofstream(real) << "before";
  fs::create_symlink(real, target);
  EXPECT_EQ(uf_save_dw_as_xls(&report, target), 1);
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_TRUE(fs::is_symlink(target));
  EXPECT_TRUE(reader_check::read_file(real) == expected);
  EXPECT_EQ(files(folder), (std::vector<std::string>{"out.xls", "real"}));
  EXPECT_EQ(files(folder / "real"), std::vector<std::string>{"data.xls"});
}

// The workbook that replaces a file keeps that file's mode; a new one gets the mode of any
// new file.
TEST_F(uf_save_dw_as_xls_file_faults_test, AReplacedFileKeepsItsMode) {
  const mode_t saved_mask = umask(022);
  struct Case {
    bool existed;
    fs::perms before;
    fs::perms after;
  } cases[] = {
      {true, fs::perms::owner_read | fs::perms::owner_write,
       fs::perms::owner_read | fs::perms::owner_write},
      {true, fs::perms::owner_all | fs::perms::group_read,
       fs::perms::owner_all | fs::perms::group_read},
      {false, fs::perms::none,
       fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
           fs::perms::others_read},
  };
  for (const Case& c : cases) {
    fs::remove(target);
    if (c.existed) {
      std::ofstream(target) << "before";
      fs::permissions(target, c.before);
    }
    EXPECT_EQ(export_real(), 0);
    EXPECT_EQ(fs::status(target).permissions(), c.after);
  }
  umask(saved_mask);
}

// An export killed at any moment (kill -9 after growing delays, from its start to past its
// end) leaves nothing beside the target: the old file with every byte it had, or the whole
// new workbook once the export has put it in place.
TEST_F(uf_save_dw_as_xls_file_faults_test, AKilledExportLeavesTheOldFileAndNothingBesideIt) {
  rows(20000);
  n_dwr_service_parm parm;
  parm.ib_show_progress = false;
  const fs::path reference = folder / "reference.xls";
  ASSERT_EQ(uf_save_dw_as_xls_parm(&report, reference.string(), &parm), 1);
  const std::string finished = reader_check::read_file(reference);
  fs::remove(reference);
  std::string old_bytes;
  for (int i = 0; i < 50000; ++i) old_bytes += static_cast<char>((i * 131 + i / 977) & 0xFF);

  // The child tells the start of the export through a pipe, then exports.
  const auto start_export = [&](int& ready) {
    int pipe_fd[2];
    EXPECT_EQ(pipe(pipe_fd), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      close(pipe_fd[0]);
      rt::message_recorder child_messages;
      const char start = 's';
      if (write(pipe_fd[1], &start, 1) != 1) _exit(91);
      _exit(uf_save_dw_as_xls_parm(&report, target, &parm) == 1 ? 0 : 1);
    }
    close(pipe_fd[1]);
    char start = 0;
    EXPECT_EQ(read(pipe_fd[0], &start, 1), 1);
    ready = pipe_fd[0];
    return pid;
  };
  // How long a whole export takes here.
  std::ofstream(target, std::ios::binary) << old_bytes;
  int ready = -1;
  const auto began = std::chrono::steady_clock::now();
  pid_t pid = start_export(ready);
  int status = 0;
  waitpid(pid, &status, 0);
  close(ready);
  const auto whole = std::chrono::steady_clock::now() - began;
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(reader_check::read_file(target) == finished);

  int old_kept = 0;
  int killed = 0;
  // The names a killed child could leave: the link of its finished workbook, made just
  // before the rename over the target (no name replaces another in one step with the
  // file's first name).
  std::vector<std::string> links_of_killed;
  for (int step = 0; step <= 24; ++step) {
    SCOPED_TRACE("killed after " + std::to_string(step) + "/20 of an export");
    std::ofstream(target, std::ios::binary | std::ios::trunc) << old_bytes;
    pid = start_export(ready);
    std::this_thread::sleep_for(whole * step / 20);
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    close(ready);
    if (WIFSIGNALED(status)) ++killed;
    links_of_killed.push_back(".~export-" + std::to_string(pid) + "-");
    std::vector<std::string> names = files(folder);
    std::erase_if(names, [&](const std::string& name) {
      for (const std::string& link : links_of_killed) {
        if (name.rfind(link, 0) != 0) continue;
        EXPECT_TRUE(reader_check::read_file(folder / name) == finished) << name;
        return true;
      }
      return false;
    });
    EXPECT_EQ(names, std::vector<std::string>{"out.xls"});
    const std::string now = reader_check::read_file(target);
    EXPECT_TRUE(now == old_bytes || now == finished) << now.size() << " bytes";
    if (now == old_bytes) ++old_kept;
  }
  // The kills reached into the export, and some came before its end.
  EXPECT_GT(killed, 3);
  EXPECT_GT(old_kept, 3);
  // The next export in the folder removes whatever a killed one left.
  pid = start_export(ready);
  waitpid(pid, &status, 0);
  close(ready);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(files(folder), std::vector<std::string>{"out.xls"});
  EXPECT_TRUE(reader_check::read_file(target) == finished);
}

// A link that a killed export left beside its target (the microseconds between linking the
// finished workbook and renaming it over the target) is removed by the next export there; a
// link of a process still running, and any other file, stays.
TEST_F(uf_save_dw_as_xls_file_faults_test, TheNextExportRemovesTheLinkAKilledOneLeft) {
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  int status = 0;
  waitpid(gone, &status, 0);
  const std::string left = ".~export-" + std::to_string(gone) + "-3";
  const std::string running = ".~export-" + std::to_string(getppid()) + "-0";
  for (const std::string& name : {left, running, std::string(".~export-notes")}) {
    std::ofstream(folder / name) << "x";
  }
  ASSERT_EQ(uf_save_dw_as_xls(&report, target), 1);
  std::vector<std::string> expected{".~export-notes", running, "out.xls"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(files(folder), expected);
}

// Names as the save dialog hands them over (the file system's names, UTF-8): each workbook
// lands under exactly its own name, beside nothing else, with the same bytes as under a plain
// name, and the reader opens it. The name never passes through the code page: one the code
// page cannot spell, and bytes that are no UTF-8, are written under exactly themselves too.
TEST_F(uf_save_dw_as_xls_file_faults_test, EveryNameIsWrittenUnderExactlyItself) {
  const fs::path plain = folder / "plain.xls";
  ASSERT_EQ(uf_save_dw_as_xls(&report, plain.string()), 1);
  const std::string expected = reader_check::read_file(plain);
  fs::remove(plain);
  const struct {
    const char* reason;
    const char* name;
    std::uint16_t codepage;  // the program's code page meanwhile (0: the default)
  } cases[] = {
      {"a double quote", "a\"b.xls", 0},
      {"a single quote", "a'b.xls", 0},
      {"a semicolon", "a;b.xls", 0},
      {"a blank", "a b.xls", 0},
      {"a blank at the end of the stem", "ab .xls", 0},
      {"an emoji (beyond the BMP)", "\xF0\x9F\x98\x80.xls", 0},
      {"Chinese", "\xE7\x8E\xB0\xE9\x87\x91\xE6\x97\xA5\xE8\xAE\xB0\xE8\xB4\xA6.xls", 0},
      {"all of them, as a person typed it", "\xE7\x8E\xB0\xE9\x87\x91\xF0\x9F\x98\x80 a'b;\"c.xls",
       0},
      {"Chinese under code page 1252, which cannot spell it", "\xE7\x8E\xB0\xE9\x87\x91.xls", 1252},
      {"bytes that are no UTF-8", "\xD6\xD0\xFF.xls", 0},
  };
  for (const auto& c : cases) {
    const rt::scoped_ansi_codepage codepage(c.codepage);
    const fs::path path = folder / c.name;
    EXPECT_EQ(uf_save_dw_as_xls(&report, path.string()), 1) << c.reason;
    EXPECT_EQ(files(folder), std::vector<std::string>{c.name}) << c.reason;
    EXPECT_TRUE(reader_check::read_file(path) == expected) << c.reason;
    const reader_check::result read = reader_check::xls_read(path);
    EXPECT_TRUE(read.ok()) << c.reason << ": " << read.errors;
    fs::remove(path);
  }
  EXPECT_TRUE(messages.messages().empty());
}

}  // namespace

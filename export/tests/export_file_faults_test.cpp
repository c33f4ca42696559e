// The export when the file system refuses: every target that cannot be opened names its
// reason and path below the writer's message, a write stopped by the file-size limit or a
// full disk names its cause and leaves no temporary file, and a failing final rename keeps
// the old file and removes the new one. And file names as a person types them (quotes,
// semicolons, blanks, emoji, Chinese), each written under exactly its own name.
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
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "export/n_dwr_service_parm.h"
#include "export/test_support/export_fakes.h"
#include "export/test_support/refused_to_open.h"
#include "export/test_support/reportcontrol_fake.h"
#include "export/test_support/text_grid_report.h"
#include "export/uf_save_dw_as_xls.h"
#include "runtime/message/message_sink.h"
#include "runtime/text/codepage.h"
#include "tools/readers/reader_check.h"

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
// one is removed, and the reason is named.
TEST_F(uf_save_dw_as_xls_file_faults_test, AFailingRenameKeepsTheOldFile) {
  // Once the workbook is complete, the target turns into a folder that is not empty.
  struct displacing_writer : fake_writer {
    displacing_writer(writer_log& log, fs::path target)
        : fake_writer(log), target(std::move(target)) {}
    std::int16_t of_close() override {
      const std::int16_t result = fake_writer::of_close();
      fs::remove(target);
      fs::create_directories(target / "inside");
      return result;
    }
    fs::path target;
  };
  std::ofstream(target) << "before";
  writer_log log;
  n_dwr_service_parm parm;
  parm.ib_show_progress = false;
  EXPECT_EQ(dwr_export::save_with_writer(&report, target, &parm,
                                         std::make_unique<displacing_writer>(log, target)),
            -1);
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(messages.messages()[0].text,
            "The file could not be written\r\n" + target + ": " + std::strerror(EISDIR));
  EXPECT_EQ(files(folder), std::vector<std::string>{"out.xls"});
  EXPECT_TRUE(fs::is_directory(fs::path(target) / "inside"));
}

// Names as the save dialog hands them over (UTF-8, converted to the export's code page as the
// window converts them): each workbook lands under exactly its own name, beside nothing else,
// with the same bytes as under a plain name, and the reader opens it.
TEST_F(uf_save_dw_as_xls_file_faults_test, EveryNameIsWrittenUnderExactlyItself) {
  const fs::path plain = folder / "plain.xls";
  ASSERT_EQ(uf_save_dw_as_xls(&report, rt::utf8_to_codepage(plain.string())), 1);
  const std::string expected = reader_check::read_file(plain);
  fs::remove(plain);
  const struct {
    const char* reason;
    const char* name;
  } cases[] = {
      {"a double quote", "a\"b.xls"},
      {"a single quote", "a'b.xls"},
      {"a semicolon", "a;b.xls"},
      {"a blank", "a b.xls"},
      {"a blank at the end of the stem", "ab .xls"},
      {"an emoji (beyond the BMP)", "\xF0\x9F\x98\x80.xls"},
      {"Chinese", "\xE7\x8E\xB0\xE9\x87\x91\xE6\x97\xA5\xE8\xAE\xB0\xE8\xB4\xA6.xls"},
      {"all of them, as a person typed it", "\xE7\x8E\xB0\xE9\x87\x91\xF0\x9F\x98\x80 a'b;\"c.xls"},
  };
  for (const auto& c : cases) {
    const fs::path path = folder / c.name;
    const std::string codepage_path = rt::utf8_to_codepage(path.string());
    ASSERT_EQ(rt::codepage_to_utf8(codepage_path), path.string()) << c.reason;
    EXPECT_EQ(uf_save_dw_as_xls(&report, codepage_path), 1) << c.reason;
    EXPECT_EQ(files(folder), std::vector<std::string>{c.name}) << c.reason;
    EXPECT_TRUE(reader_check::read_file(path) == expected) << c.reason;
    const reader_check::result read = reader_check::xls_read(path);
    EXPECT_TRUE(read.ok()) << c.reason << ": " << read.errors;
    fs::remove(path);
  }
  EXPECT_TRUE(messages.messages().empty());
}

}  // namespace

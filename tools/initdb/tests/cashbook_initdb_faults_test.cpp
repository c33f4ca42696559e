// cashbook-initdb when the file system refuses: a file-size limit leaves no temporary
// database or journal, a read-only database is refused without -shm or -wal files beside
// it, and a database that cannot be opened is named with the reason.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct outcome {
  int code = -1;
  std::string err;
};

// Runs a shell command line and keeps its exit code and what it wrote to stderr.
outcome run(const std::string& command, const fs::path& err_file) {
  const std::string line = command + " >/dev/null 2>'" + err_file.string() + "'";
  const int status = std::system(line.c_str());
  outcome o;
  o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (std::FILE* f = std::fopen(err_file.c_str(), "r")) {
    std::array<char, 512> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0) o.err.append(buffer.data(), n);
    std::fclose(f);
  }
  return o;
}

class cashbook_initdb_faults_test : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/cashbook_initdb_faults.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    fs::permissions(dir, fs::perms::all);
    // A copy that an unprivileged user can run wherever the build lies.
    program = dir / "cashbook-initdb";
    fs::copy_file(CASHBOOK_INITDB_PROGRAM, program);
    fs::permissions(program, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    err = dir / "stderr.txt";
  }
  void TearDown() override { fs::remove_all(dir); }

  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
      const std::string name = e.path().filename().string();
      if (name != "cashbook-initdb" && name != "stderr.txt") out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  std::string quoted(const fs::path& p) const { return "'" + p.string() + "'"; }

  fs::path dir;
  fs::path program;
  fs::path err;
};

TEST_F(cashbook_initdb_faults_test, AFileSizeLimitLeavesNoTemporaryDatabase) {
  const fs::path db = dir / "wlbj.db";
  const outcome o = run("ulimit -f 8; exec " + quoted(program) + " " + quoted(db) + " --demo", err);
  EXPECT_EQ(o.code, 1);
  EXPECT_NE(o.err.find(db.string() + ": "), std::string::npos) << o.err;
  EXPECT_TRUE(names().empty());
}

TEST_F(cashbook_initdb_faults_test, AReadOnlyDatabaseIsRefusedWithoutFilesBesideIt) {
  const fs::path db = dir / "wlbj.db";
  ASSERT_EQ(run(quoted(program) + " " + quoted(db) + " --demo", err).code, 0);
  fs::permissions(db, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Root may write any file: the program runs as an unprivileged user then.
  const std::string as_user =
      geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  const outcome o = run(as_user + quoted(program) + " " + quoted(db), err);
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.err, "cashbook-initdb: " + db.string() +
                       ": Permission denied (the database is read-only)\n");
  EXPECT_EQ(names(), std::vector<std::string>{"wlbj.db"});
}

TEST_F(cashbook_initdb_faults_test, ADatabaseThatCannotBeOpenedIsNamed) {
  const fs::path db = dir / "folder.db";
  fs::create_directory(db);
  const outcome o = run(quoted(program) + " " + quoted(db), err);
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.err.rfind("cashbook-initdb: " + db.string() + ": unable to open database file", 0),
            0u)
      << o.err;
  const fs::path nowhere = dir / "none" / "wlbj.db";
  const outcome missing = run(quoted(program) + " " + quoted(nowhere), err);
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find(nowhere.string() + ": No such file or directory"), std::string::npos)
      << missing.err;
}

}  // namespace

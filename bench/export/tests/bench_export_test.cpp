// bench_export's command line: a missing --db is refused and not created, dates must be
// exactly yyyy-mm-dd, an export stopped by the file-size limit leaves no temporary file,
// --progress measures the export under the progress window beside the plain one, any UTF-8
// --out name is written under exactly that name, and a failure is a message, never an
// uncaught exception.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

int run(const std::string& command, const std::string& output = "/dev/null") {
  const int status = std::system((command + " >'" + output + "' 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string read_text(const fs::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class bench_export_test : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/bench_export_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    db = dir / "wlbj.db";
    ASSERT_EQ(run(std::string(CASHBOOK_INITDB_PROGRAM) + " '" + db.string() + "' --demo"), 0);
  }
  void TearDown() override { fs::remove_all(dir); }

  int bench(const std::string& args, const std::string& limit = "") {
    return run(limit + std::string(BENCH_EXPORT_PROGRAM) + " " + args);
  }
  // Runs the benchmark and keeps what it printed (stdout and stderr) in `output`.
  int bench_output(const std::string& args, std::string& output) {
    const fs::path log = dir / "bench.log";
    const int code = run(std::string(BENCH_EXPORT_PROGRAM) + " " + args, log.string());
    output = read_text(log);
    fs::remove(log);
    return code;
  }

  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  fs::path dir;
  fs::path db;
};

TEST_F(bench_export_test, AMissingDatabaseIsRefusedAndNotCreated) {
  const fs::path missing = dir / "missing.db";
  EXPECT_EQ(bench("--db '" + missing.string() + "' --report dw_cnmx --out '" +
                  (dir / "out.xls").string() + "'"),
            1);
  EXPECT_EQ(names(), std::vector<std::string>{"wlbj.db"});
}

TEST_F(bench_export_test, DatesMustBeExactlyYearMonthDay) {
  const std::string out = (dir / "out.xls").string();
  for (const char* bad : {"2026-11-02' or '1'='1", "2026-11-02x", "2026-11-2", "2026-13-01",
                          "2026-02-30", " 2026-11-02", "+026-11-02", "2026/11/02"}) {
    EXPECT_EQ(bench("--db '" + db.string() + "' --report dw_cnmx --from \"" + bad +
                    "\" --to 2026-12-31 --out '" + out + "'"),
              2)
        << bad;
  }
  EXPECT_FALSE(fs::exists(out));
  EXPECT_EQ(bench("--db '" + db.string() +
                  "' --report dw_cnmx --from 2026-11-01 --to 2026-12-31 --out '" + out + "'"),
            0);
  EXPECT_TRUE(fs::exists(out));
}

TEST_F(bench_export_test, AFileSizeLimitLeavesNoTemporaryFile) {
  const fs::path folder = dir / "out";
  fs::create_directory(folder);
  EXPECT_EQ(bench("--db '" + db.string() +
                      "' --report dw_cnmx --from 2026-11-01 --to 2026-12-31 --out '" +
                      (folder / "out.xls").string() + "'",
                  "ulimit -f 4; exec "),
            1);
  EXPECT_TRUE(fs::is_empty(folder));
}

// Under the progress window (offscreen) the export line keeps its form, and the plain
// export of the same rows and the ratio of the two follow; the workbook is the same.
TEST_F(bench_export_test, ProgressMeasuresTheExportUnderTheWindowBesideThePlainOne) {
  const fs::path plain = dir / "plain.xls";
  const fs::path windowed = dir / "windowed.xls";
  const std::string args =
      "--db '" + db.string() + "' --report dw_cnmx --from 2026-11-01 --to 2026-12-31";
  std::string output;
  ASSERT_EQ(bench_output(args + " --out '" + plain.string() + "'", output), 0) << output;
  EXPECT_EQ(output.find("plain export"), std::string::npos) << output;
  ASSERT_EQ(bench_output(args + " --progress --out '" + windowed.string() + "'", output), 0)
      << output;
  const std::regex export_line(
      "\nexport +[0-9.]+ s +[0-9]+ cells/s  file +[0-9]+ KiB  peak +[0-9.]+ MiB  growth +[0-9.]+ "
      "MiB\n");
  EXPECT_TRUE(std::regex_search(output, export_line)) << output;
  EXPECT_TRUE(std::regex_search(output, std::regex("\nplain export +[0-9.]+ s +[0-9]+ cells/s")))
      << output;
  EXPECT_TRUE(std::regex_search(
      output, std::regex("\nprogress +export under the progress window / plain export = [0-9.]+ ")))
      << output;
  // Two missing or empty files would be equal too: the plain one is a workbook (an OLE
  // compound file, as BIFF8 is stored).
  const std::string plain_text = read_text(plain);
  ASSERT_FALSE(plain_text.empty());
  EXPECT_EQ(plain_text.substr(0, 8), std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
  EXPECT_EQ(plain_text, read_text(windowed));
}

TEST_F(bench_export_test, AnyUtf8OutNameIsWrittenUnderExactlyThatName) {
  // 现金😀 日记;账.xls
  const std::string name =
      "\xE7\x8E\xB0\xE9\x87\x91\xF0\x9F\x98\x80 \xE6\x97\xA5\xE8\xAE\xB0;\xE8\xB4\xA6.xls";
  std::string output;
  EXPECT_EQ(bench_output("--db '" + db.string() +
                             "' --report dw_cnmx --from 2026-11-01 --to 2026-12-31 --out '" +
                             (dir / name).string() + "'",
                         output),
            0)
      << output;
  EXPECT_EQ(names(), (std::vector<std::string>{"wlbj.db", name}));
}

// A target that cannot be written ends with the export's message naming the file and the
// cause and with exit status 1, never with an uncaught exception.
TEST_F(bench_export_test, AFailureIsAMessageNeverAnUncaughtException) {
  const fs::path out = dir / "missing" / "\xE7\x8E\xB0\xE9\x87\x91.xls";
  std::string output;
  EXPECT_EQ(bench_output("--db '" + db.string() + "' --report dw_cnmx --out '" + out.string() + "'",
                         output),
            1)
      << output;
  EXPECT_NE(output.find(out.string() + ": No such file or directory"), std::string::npos) << output;
  EXPECT_EQ(output.find("terminate"), std::string::npos) << output;
  EXPECT_EQ(names(), std::vector<std::string>{"wlbj.db"});
}

}  // namespace

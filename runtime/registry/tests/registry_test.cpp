// Registry keys mapped onto ini files in a temporary folder (ODBCINI and CASHBOOK_REGISTRY
// point there; the user's own files are never touched).
#include "runtime/registry/registry.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/registry/ini_file.h"
#include "test_support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using rt::RegistryValueType;

// Calls RegistrySet and RegistryGet as a program would and compares the whole text of the ini file
// on disk, so section order, blank lines and spelling are part of what is checked. The fixture
// sets both environment variables before each of its tests, and the paths are looked up at call
// time, which lets a test point one elsewhere before it writes. Two plain tests at the end drive
// ini_file directly, without the fixture.
constexpr auto kSz = RegistryValueType::RegString;

// A missing file yields an empty string, the same as an empty file, so tests that need a file to
// be absent ask fs::exists instead.
std::string read_file(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class registry_test : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("ODBCINI", (dir_ / "odbc.ini").c_str(), 1);
    setenv("CASHBOOK_REGISTRY", (dir_ / "cfg" / "registry.ini").c_str(), 1);
  }
  void TearDown() override {
    // The environment belongs to the whole process, so a value left here would reach the tests
    // that run later.
    unsetenv("ODBCINI");
    unsetenv("CASHBOOK_REGISTRY");
  }
  test_support::temp_folder tmp_{"registry_test"};
  // Initialised from tmp_, so it must stay declared after it: members are built in declaration
  // order.
  fs::path dir_ = tmp_.path();
};

TEST_F(registry_test, OdbcKeysGoToTheUsersOdbcIni) {
  EXPECT_EQ(rt::odbc_user_ini_path(), (dir_ / "odbc.ini").string());
  EXPECT_EQ(rt::RegistrySet("hkey_current_user\\software\\odbc\\odbc.ini\\ODBC Data Sources",
                            "wlbj", kSz, "Embedded SQL Engine 8.0"),
            1);
  // The key's prefix is matched in any letter case, while the new section keeps the spelling given
  // here.
  EXPECT_EQ(rt::RegistrySet("HKEY_CURRENT_USER\\Software\\ODBC\\ODBC.INI\\wlbj", "Database", kSz,
                            "/data/wlbj.db"),
            1);
  EXPECT_EQ(
      read_file(dir_ / "odbc.ini"),
      "[ODBC Data Sources]\nwlbj=Embedded SQL Engine 8.0\n\n[wlbj]\nDatabase=/data/wlbj.db\n");
  struct stat st {};
  ASSERT_EQ(stat((dir_ / "odbc.ini").c_str(), &st), 0);
  // The mask leaves out the file type bits of st_mode; what remains lets the owner read and write
  // and nobody else.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(rt::RegistryGet("hkey_current_user\\software\\odbc\\odbc.ini\\WLBJ", "database"),
            "/data/wlbj.db");
  EXPECT_FALSE(fs::exists(dir_ / "cfg"));
}

TEST_F(registry_test, ReplacingAValueKeepsEverythingElse) {
  std::ofstream(dir_ / "odbc.ini") << "; my sources\n[other]\nDriver=X\n\n[wlbj]\nDebug=yes\n"
                                      "Keep=1\n\n[last]\nA=b\n";
  const std::string key = "hkey_current_user\\software\\odbc\\odbc.ini\\wlbj";
  // DEBUG finds the line Debug=yes and replaces it where it stands, taking the new spelling. Uid
  // matches nothing, so it is added after the last entry of the section, ahead of the blank line
  // before [last].
  EXPECT_EQ(rt::RegistrySet(key, "DEBUG", kSz, "no"), 1);
  EXPECT_EQ(rt::RegistrySet(key, "Uid", kSz, "dba"), 1);
  EXPECT_EQ(
      read_file(dir_ / "odbc.ini"),
      "; my sources\n[other]\nDriver=X\n\n[wlbj]\nDEBUG=no\nKeep=1\nUid=dba\n\n[last]\nA=b\n");
}

TEST_F(registry_test, OtherKeysGoToTheProgramsRegistryFile) {
  EXPECT_EQ(rt::RegistrySet("hkey_current_user\\software\\cashbook\\settings", "calculator",
                            RegistryValueType::RegExpandString, "galculator"),
            1);
  // The cfg folder did not exist before, so the write has to create it. The section name is the
  // key path without its root, backslashes included.
  EXPECT_EQ(read_file(dir_ / "cfg" / "registry.ini"),
            "[software\\cashbook\\settings]\ncalculator=galculator\n");
  EXPECT_FALSE(fs::exists(dir_ / "odbc.ini"));
  EXPECT_EQ(rt::RegistryGet("hkey_current_user\\software\\cashbook\\settings", "calculator"),
            "galculator");
  EXPECT_EQ(rt::RegistryGet("hkey_current_user\\software\\cashbook\\settings", "none"),
            std::nullopt);
}

TEST_F(registry_test, RefusedWrites) {
  const std::string key = "hkey_current_user\\software\\odbc\\odbc.ini\\wlbj";
  struct Case {
    std::string key, name, value;
    RegistryValueType type;
    const char* why;
  } cases[] = {
      {"hkey_local_machine\\software\\odbc\\odbc.ini\\wlbj", "Driver", "x", kSz, "other root"},
      {key, "Driver", "x", RegistryValueType::ReguLong, "not a string type"},
      {key, "Driver", "x", RegistryValueType::RegBinary, "not a string type"},
      {key, "Driver", "a\nPWD=secret", kSz, "line break in the value"},
      {key, "Driver=x", "y", kSz, "'=' in the name"},
      {key, "", "y", kSz, "empty name"},
      {key, "[x]", "y", kSz, "section syntax in the name"},
      {"hkey_current_user\\software\\odbc\\odbc.ini\\wl]bj", "Driver", "x", kSz, "']' in key"},
      {"hkey_current_user\\software\\odbc\\odbc.ini\\", "Driver", "x", kSz, "no section"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rt::RegistrySet(c.key, c.name, c.type, c.value), -1) << c.why;
  // Refusal has to come before the file is opened for writing, or a case could leave an empty
  // odbc.ini behind.
  EXPECT_FALSE(fs::exists(dir_ / "odbc.ini"));
}

TEST_F(registry_test, UnwritableFileFails) {
  // The folder of the ODBC file is not created, unlike that of the program's registry file, so the
  // write fails.
  setenv("ODBCINI", (dir_ / "missing" / "odbc.ini").c_str(), 1);
  EXPECT_EQ(
      rt::RegistrySet("hkey_current_user\\software\\odbc\\odbc.ini\\wlbj", "Debug", kSz, "no"), -1);
}

TEST_F(registry_test, LinkedIniIsWrittenThroughTheLink) {
  fs::create_directory(dir_ / "dotfiles");
  std::ofstream(dir_ / "dotfiles" / "odbc.ini") << "[other]\nA=1\n";
  fs::create_symlink(dir_ / "dotfiles" / "odbc.ini", dir_ / "odbc.ini");
  EXPECT_EQ(
      rt::RegistrySet("hkey_current_user\\software\\odbc\\odbc.ini\\wlbj", "Debug", kSz, "no"), 1);
  // Renaming a new file over odbc.ini would replace the link by a plain file and leave the target
  // with its old text.
  EXPECT_TRUE(fs::is_symlink(dir_ / "odbc.ini"));
  EXPECT_EQ(read_file(dir_ / "dotfiles" / "odbc.ini"), "[other]\nA=1\n\n[wlbj]\nDebug=no\n");
}

TEST(ini_file, MissingFileIsEmptyAndValuesAreTrimmed) {
  rt::ini_file ini;
  EXPECT_EQ(ini.load("/tmp/registry_test_no_such_file.ini"), 1);
  EXPECT_TRUE(ini.lines().empty());
  ini.set("s", "a", "1");
  EXPECT_EQ(ini.get("S", "A"), "1");
  EXPECT_EQ(ini.get("s", "b"), std::nullopt);
  EXPECT_EQ(ini.get("t", "a"), std::nullopt);
}

TEST(ini_file, ReadsSpacedAndCommentedLines) {
  test_support::temp_folder tmp("registry_test");
  const fs::path& dir = tmp.path();
  // Blanks inside the brackets and around = do not count in lookups, a ; after a blank still
  // starts a comment, and b=2=3 splits at its first =.
  std::ofstream(dir / "a.ini") << "[ s ]\r\n ; a = commented\r\n a = 1 \r\n#b=2\r\nb=2=3\r\n";
  rt::ini_file ini;
  ASSERT_EQ(ini.load((dir / "a.ini").string()), 1);
  EXPECT_EQ(ini.get("s", "a"), "1");
  EXPECT_EQ(ini.get("s", "b"), "2=3");
  EXPECT_EQ(ini.save((dir / "a.ini").string()), 1);
  // Saving writes the lines back with their own spacing; just the carriage returns are gone.
  EXPECT_EQ(read_file(dir / "a.ini"), "[ s ]\n ; a = commented\n a = 1 \n#b=2\nb=2=3\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1) << "no temporary file is left";
}

}  // namespace

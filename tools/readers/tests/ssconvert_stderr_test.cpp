// The ssconvert check fails on what the reader says about the workbook, not on what it says
// about its environment; a stand-in ssconvert on PATH prints both kinds of line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "test_support/temp_folder.h"
#include "tools/readers/reader_check.h"

namespace {

namespace fs = std::filesystem;

// Runs the check script against a fake ssconvert that prints chosen lines to standard error and
// writes a fixed CSV. Each case pairs such lines with the exit status the script must return. The
// last case mixes a harmless line with a complaint, so one ignored line must not hide the other.
TEST(ssconvert_check, EnvironmentChatterIsIgnoredComplaintsAreNot) {
  test_support::temp_folder dir("ssconvert_stderr");
  const fs::path workbook = dir / "book.xls";
  std::ofstream(workbook, std::ios::binary) << std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  const fs::path fake = dir / "bin";
  fs::create_directory(fake);
  struct Case {
    // Pasted into a single-quoted printf format, so the text must hold no single quote or percent
    // sign; printf turns its \n into line ends.
    const char* stderr_lines;
    int status;
  } cases[] = {
      {"", 0},
      {"Gtk-WARNING **: cannot open display: :0\\n"
       "(ssconvert:1): dconf-WARNING **: failed to commit changes to dconf\\n"
       "Failed to connect to the session bus\\n"
       "Gtk-WARNING **: Locale not supported by C library.\\n",
       0},
      {"** (ssconvert:1): WARNING **: Unexpected record 0x7e\\n", 1},
      {"Failed to connect to the session bus\\nCRITICAL **: sheet_cell_set_value: assertion\\n", 1},
  };
  for (const auto& k : cases) {
    std::ofstream(fake / "ssconvert")
        << "#!/bin/sh\nprintf '" << k.stderr_lines << "' >&2\nprintf '2.5\\n' > \"$3\"\n";
    // The shell runs a file found through PATH only if it is executable.
    fs::permissions(fake / "ssconvert", fs::perms::owner_all);
    // The fake's folder comes first and hides any installed ssconvert, while the rest of PATH
    // still serves the script's other commands.
    const auto r = reader_check::run("PATH=" + reader_check::quoted(fake.string()) + ":$PATH " +
                                     "/bin/sh " + reader_check::script("ssconvert_check.sh") + " " +
                                     reader_check::quoted(workbook.string()));
    EXPECT_EQ(r.status, k.status) << k.stderr_lines << r.errors;
    if (k.status == 0) {
      EXPECT_EQ(r.output, "2.5\n");
    }
  }
}

}  // namespace

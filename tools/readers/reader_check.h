// Runs the reader check scripts of tools/readers from a test and hands back what they said.
// Header-only so that any test can include "tools/readers/reader_check.h" without linking.
// The scripts run with /usr/bin/python3 (Debian's xlrd and olefile live there).
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace reader_check {

struct result {
  int status = -1;     // the script's exit status: 0 the reader was content
  std::string output;  // its standard output (JSON or CSV)
  std::string errors;  // its standard error (the reader's complaints)
  bool ok() const { return status == 0; }
};

inline std::filesystem::path source_dir() {
  if (const char* dir = std::getenv("CASHBOOK_SOURCE_DIR"); dir != nullptr && *dir != '\0')
    return dir;
#ifdef CASHBOOK_SOURCE_DIR
  return CASHBOOK_SOURCE_DIR;
#else
  return std::filesystem::current_path();
#endif
}

inline std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs a shell command line, capturing its standard output and error.
inline result run(const std::string& command) {
  namespace fs = std::filesystem;
  static std::atomic<unsigned> counter{0};
  const fs::path base = fs::temp_directory_path() / ("reader_check_" + std::to_string(::getpid()) +
                                                     "_" + std::to_string(counter.fetch_add(1)));
  const fs::path out = base.string() + ".out";
  const fs::path err = base.string() + ".err";
  const std::string line =
      command + " >" + quoted(out.string()) + " 2>" + quoted(err.string()) + " </dev/null";
  result r;
  int raw = std::system(line.c_str());
  r.status = (raw != -1 && WIFEXITED(raw)) ? WEXITSTATUS(raw) : -1;
  r.output = read_file(out);
  r.errors = read_file(err);
  std::error_code ignored;
  fs::remove(out, ignored);
  fs::remove(err, ignored);
  return r;
}

inline std::string script(const char* name) {
  return quoted((source_dir() / "tools" / "readers" / name).string());
}

// olefile and xlrd: JSON of streams, fonts, formats, XFs and each sheet's cells, merges,
// widths and heights; status 1 and the complaint lines on any defect, NOTE or WARNING.
inline result xls_read(const std::filesystem::path& workbook) {
  return run("/usr/bin/python3 " + script("xls_read.py") + " " + quoted(workbook.string()));
}

// The same facts one to a line, each a compact JSON object with sorted keys and a "kind":
// {"col": 0, "kind": "cell", "row": 0, "sheet": "Sheet1", "type": "text", "value": "x", "xf": 15}
inline result xls_read_lines(const std::filesystem::path& workbook) {
  return run("/usr/bin/python3 " + script("xls_read.py") + " --lines " + quoted(workbook.string()));
}

// Splits output into its lines (no line ends).
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// gnumeric's ssconvert: the first sheet as CSV; status 1 on any message it prints.
inline result ssconvert_check(const std::filesystem::path& workbook) {
  return run("/bin/sh " + script("ssconvert_check.sh") + " " + quoted(workbook.string()));
}

// olefile alone: JSON of the streams (name, size, sha256); with a stream name and a target the
// stream's bytes are copied there.
inline result ole_dump(const std::filesystem::path& file, const std::string& stream = {},
                       const std::filesystem::path& copy_to = {}) {
  std::string line = "/usr/bin/python3 " + script("ole_dump.py") + " " + quoted(file.string());
  if (!stream.empty()) line += " " + quoted(stream) + " " + quoted(copy_to.string());
  return run(line);
}

}  // namespace reader_check

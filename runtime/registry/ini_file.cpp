// Line-preserving ini reader and writer.
#include "runtime/registry/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "runtime/text/ascii_case.h"

namespace rt {

namespace {

// Returns a view into the caller's text, so that text must outlive the result.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// The section a header line names, or null for any other line.
std::optional<std::string_view> section_of(std::string_view line) {
  std::string_view t = trimmed(line);
  // The length test keeps a lone "[" from counting as both brackets. "[]" passes and names the
  // empty section.
  if (t.size() < 2 || t.front() != '[' || t.back() != ']') return {};
  return trimmed(t.substr(1, t.size() - 2));
}

// The name of a "name = value" line, or null for comments and other lines.
std::optional<std::string_view> name_of(std::string_view line) {
  std::string_view t = trimmed(line);
  if (t.empty() || t.front() == ';' || t.front() == '#') return {};
  // The first '=' splits the line, so "a=b=c" has the name "a" and the value "b=c".
  std::size_t eq = t.find('=');
  if (eq == std::string_view::npos) return {};
  return trimmed(t.substr(0, eq));
}

// Needs a line that contains '=', which callers make sure of by calling name_of() first.
std::string value_of(std::string_view line) {
  std::size_t eq = line.find('=');
  return std::string(trimmed(line.substr(eq + 1)));
}

// [begin, end) of the lines of `section` after its header, or npos when it is missing.
std::pair<std::size_t, std::size_t> find_section(const std::vector<std::string>& lines,
                                                 std::string_view section) {
  // The first section with a matching name wins; a later one of the same name is not looked at.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto s = section_of(lines[i]);
    if (!s || !ascii_iequal(*s, section)) continue;
    std::size_t end = i + 1;
    while (end < lines.size() && !section_of(lines[end])) ++end;
    // For the lines "[a]", "x=1", "[b]", section a gives {1, 2}. A header with nothing after it
    // gives begin == end.
    return {i + 1, end};
  }
  return {std::string::npos, std::string::npos};
}

}  // namespace

int ini_file::load(const std::string& path) {
  lines_.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // The stream does not say why it failed to open, so access() tells a missing file, which is
    // fine, from an unreadable one.
    if (access(path.c_str(), F_OK) != 0 && errno == ENOENT) return 1;
    return -1;
  }
  std::string line;
  while (std::getline(in, line)) {
    // Line ends are dropped here, and save() ends each line with a plain '\n'.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines_.push_back(line);
  }
  // Reaching the end of the file does not set bad(); only a read error does.
  if (in.bad()) return -1;
  return 1;
}

int ini_file::save(const std::string& path) const {
  std::string text;
  for (const std::string& l : lines_) {
    text += l;
    text += '\n';
  }
  // Beside the target because rename() cannot cross file systems. mkstemp() fills in the X's in
  // place.
  std::string temp = path + ".tmp-XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) return -1;
  bool written = fchmod(fd, S_IRUSR | S_IWUSR) == 0;
  std::size_t done = 0;
  while (written && done < text.size()) {
    // write() may take only part of the text, so `done` moves on by what was accepted.
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      written = false;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  // Flushed before the rename, so that the target's name does not come to point at contents still
  // unwritten.
  written = written && fsync(fd) == 0;
  // close() stands first so that the descriptor is released even after a failed write.
  written = (close(fd) == 0) && written;
  // Until rename() succeeds the old target is untouched; on failure only the temporary file is
  // removed.
  if (!written || rename(temp.c_str(), path.c_str()) != 0) {
    unlink(temp.c_str());
    return -1;
  }
  return 1;
}

void ini_file::set(std::string_view section, std::string_view name, std::string_view value) {
  std::string line = std::string(name) + "=" + std::string(value);
  auto [begin, end] = find_section(lines_, section);
  if (begin == std::string::npos) {
    // Parts the new section from the text above with one blank line, unless there is one already
    // or the ini is empty.
    if (!lines_.empty() && !trimmed(lines_.back()).empty()) lines_.emplace_back();
    lines_.push_back("[" + std::string(section) + "]");
    lines_.push_back(line);
    return;
  }
  for (std::size_t i = begin; i < end; ++i) {
    auto n = name_of(lines_[i]);
    if (n && ascii_iequal(*n, name)) {
      // The whole line is replaced, so "Name = 1" set through "name" to 2 becomes "name=2".
      lines_[i] = line;
      return;
    }
  }
  // After the section's last value, before the blank lines that part it from the next one.
  std::size_t at = end;
  while (at > begin && trimmed(lines_[at - 1]).empty()) --at;
  // With "[a]", "x=1", "", "[b]", end is 3 and `at` steps back to 2, so the new line follows
  // "x=1".
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), line);
}

// A name with nothing after '=' gives an empty string; a missing name or section gives no value.
std::optional<std::string> ini_file::get(std::string_view section, std::string_view name) const {
  auto [begin, end] = find_section(lines_, section);
  if (begin == std::string::npos) return {};
  for (std::size_t i = begin; i < end; ++i) {
    auto n = name_of(lines_[i]);
    if (n && ascii_iequal(*n, name)) return value_of(lines_[i]);
  }
  return {};
}

}  // namespace rt

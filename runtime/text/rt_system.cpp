// Current directory and program start on POSIX. Started programs are reaped on the next
// Run so that none lingers as a zombie for long; other children are left alone.
#include "runtime/text/rt_system.h"

#include <dirent.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace rt {

namespace {

std::vector<std::string> words_of(std::string_view command) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false, quoted = false;
  for (char c : command) {
    if (c == '"') {
      quoted = !quoted;
      in_word = true;
      continue;
    }
    if (!quoted && (c == ' ' || c == '\t')) {
      if (in_word) words.push_back(word);
      word.clear();
      in_word = false;
      continue;
    }
    word += c;
    in_word = true;
  }
  if (in_word) words.push_back(word);
  return words;
}

// The programs Run started that have not been reaped yet. Only these are reaped: another
// part of the program waits for its own children and must still find them.
std::vector<pid_t>& started() {
  static std::vector<pid_t> pids;
  return pids;
}

void reap_finished() {
  std::vector<pid_t>& pids = started();
  std::erase_if(pids, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace

std::string GetCurrentDirectory() {
  std::string buffer(256, '\0');
  for (;;) {
    if (getcwd(buffer.data(), buffer.size()) != nullptr) {
      buffer.resize(std::char_traits<char>::length(buffer.c_str()));
      return buffer;
    }
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
}

int Run(std::string_view command) {
  reap_finished();
  std::vector<std::string> words = words_of(command);
  if (words.empty()) return -1;
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  started().push_back(pid);
  return 1;
}

bool held_open_by_this_process(const std::string& path) {
  struct stat target {};
  if (::stat(path.c_str(), &target) != 0) return false;  // no such file: nothing to destroy
  DIR* fds = ::opendir("/proc/self/fd");
  if (!fds) return false;
  bool held = false;
  // fstat of our own descriptors: no file is opened, so no lock of ours can be dropped.
  while (const dirent* entry = ::readdir(fds)) {
    if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
    struct stat open_file {};
    if (::fstat(std::atoi(entry->d_name), &open_file) != 0) continue;
    if (open_file.st_dev == target.st_dev && open_file.st_ino == target.st_ino &&
        S_ISREG(open_file.st_mode)) {
      held = true;
      break;
    }
  }
  ::closedir(fds);
  return held;
}

}  // namespace rt

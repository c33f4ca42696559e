// Compound document file on libgsf. The file is opened by this object itself so that it can
// hold a flock() lock on it; libgsf writes through a FILE on that descriptor (never through a
// temporary file of its own). open_replacing writes an unnamed file (O_TMPFILE) in the
// target's folder and links it under a name only once it is complete and synced; where the
// file system makes no unnamed files, a hidden named one stands in for it.
#include "runtime/storage/storagefile.h"

#include <fcntl.h>
#include <gsf/gsf.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>

#include "runtime/storage/storagefile_state.h"
#include "runtime/storage/storagestream.h"

namespace rt {

namespace {

void init_gsf_once() {
  static std::once_flag once;
  std::call_once(once, [] { gsf_init(); });
}

// Opens the target, creating it when missing; reports whether this call created it.
int open_target(const std::filesystem::path& path, bool& created) {
  created = false;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd >= 0) {
    created = true;
    return fd;
  }
  if (errno != EEXIST) return -1;
  return ::open(path.c_str(), O_RDWR | O_CLOEXEC);
}

// The stem of the name a file takes in its target's folder before it replaces the target.
constexpr const char* kTempStem = ".~export-";

std::filesystem::path folder_of(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// A name for the temporary link that nothing in the folder has yet (linkat refuses one taken).
std::filesystem::path next_temp_name(const std::filesystem::path& folder) {
  static std::atomic<unsigned> counter{0};
  const unsigned n = counter++;
  return folder / (kTempStem + std::to_string(getpid()) + "-" + std::to_string(n));
}

// The process a temporary link's name `.~export-PID-N` was made by; none for another name.
std::optional<pid_t> maker_of(const std::string& name) {
  const std::string stem = kTempStem;
  if (name.compare(0, stem.size(), stem) != 0) return std::nullopt;
  const char* digits = name.c_str() + stem.size();
  char* end = nullptr;
  errno = 0;
  const long pid = std::strtol(digits, &end, 10);
  if (end == digits || *end != '-' || errno != 0 || pid <= 0) return std::nullopt;
  const char* n = end + 1;
  if (*n == '\0' || std::strspn(n, "0123456789") != std::strlen(n)) return std::nullopt;
  return static_cast<pid_t>(pid);
}

// A process killed between linking its finished workbook under a temporary name and the
// rename over the target leaves that link behind (no name can replace another in one step
// with the file's first name): the next export in the folder removes the links of processes
// that are gone.
void remove_links_of_gone_exports(const std::filesystem::path& folder) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const auto pid = maker_of(entry.path().filename().string());
    if (!pid || *pid == getpid()) continue;
    if (::kill(*pid, 0) == 0 || errno != ESRCH) continue;
    ::unlink(entry.path().c_str());
  }
}

void sync_folder(const std::filesystem::path& folder, int& failure) {
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0 || ::fsync(dir) != 0) {
    if (failure == 0) failure = errno;
  }
  if (dir >= 0) ::close(dir);
}

}  // namespace

storagefile::storagefile() = default;

storagefile::~storagefile() {
  if (!is_open()) return;
  if (!state_->target.empty()) {
    drop();
    return;
  }
  close();
}

bool storagefile::is_open() const { return state_ != nullptr; }

int storagefile::open(std::string_view path) { return open_path(std::filesystem::path(path)); }

bool storagefile::may_open(const std::filesystem::path& path) {
  if (is_open()) {
    open_error_ = "already open";
    return false;
  }
  if (path.empty()) {
    open_error_ = std::strerror(ENOENT);
    return false;
  }
  init_gsf_once();
  return true;
}

int storagefile::open_path(const std::filesystem::path& path) {
  if (!may_open(path)) return -1;

  bool created = false;
  int fd = open_target(path, created);
  if (fd < 0) {
    open_error_ = std::strerror(errno);
    return -1;
  }
  auto give_up = [&](int code, std::string why) {
    ::close(fd);
    if (created) ::unlink(path.c_str());
    open_error_ = std::move(why);
    return code;
  };
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    return give_up(-2, errno == EWOULDBLOCK ? "in use by another program" : std::strerror(errno));
  }
  if (::ftruncate(fd, 0) != 0) return give_up(-1, std::strerror(errno));
  const int rc = start(fd, path);
  if (rc < 0 && created) ::unlink(path.c_str());
  return rc;
}

int storagefile::start(int fd, const std::filesystem::path& path) {
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    open_error_ = std::strerror(errno);
    ::close(fd);
    return -1;
  }
  GsfOutput* sink = gsf_output_stdio_new_FILE(path.c_str(), file, TRUE);
  GsfOutfile* ole = sink != nullptr ? gsf_outfile_msole_new(sink) : nullptr;
  if (ole == nullptr) {
    if (sink != nullptr) g_object_unref(sink);
    std::fclose(file);
    open_error_ = "the compound file could not be started";
    return -1;
  }

  auto s = std::make_unique<state>();
  s->path = path;
  s->file = file;
  s->sink = sink;
  s->ole = ole;
  state_ = std::move(s);
  open_error_.clear();
  write_failure_ = 0;
  return 0;
}

int storagefile::open_replacing(const std::filesystem::path& path) {
  if (!may_open(path)) return -1;

  // A link to an existing file: that file is the one replaced.
  std::filesystem::path target = path;
  std::error_code error;
  if (std::filesystem::is_symlink(path, error)) {
    const std::filesystem::path real = std::filesystem::canonical(path, error);
    if (!error) target = real;
  }
  // The file that stands there is opened as open() would open it, and held locked.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  mode_t mode = static_cast<mode_t>(0666 & ~mask);
  int old_fd = -1;
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0) {
    old_fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
    if (old_fd < 0) {
      open_error_ = std::strerror(errno);
      return -1;
    }
    if (::flock(old_fd, LOCK_EX | LOCK_NB) != 0) {
      open_error_ = errno == EWOULDBLOCK ? "in use by another program" : std::strerror(errno);
      ::close(old_fd);
      return -2;
    }
    if (S_ISREG(existing.st_mode)) mode = existing.st_mode & 07777;
  }
  const auto give_up = [&](int code) {
    open_error_ = std::strerror(code);
    if (old_fd >= 0) ::close(old_fd);
    return -1;
  };

  const std::filesystem::path folder = folder_of(target);
  remove_links_of_gone_exports(folder);
  std::filesystem::path temp_name;
  int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    // No unnamed files here: a hidden one beside the target, removed when not kept.
    std::string pattern = (folder / (std::string(kTempStem) + "XXXXXX")).string();
    fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd >= 0) temp_name = pattern;
  }
  if (fd < 0) return give_up(errno);
  if (::fchmod(fd, mode) != 0) {
    const int code = errno;
    ::close(fd);
    if (!temp_name.empty()) ::unlink(temp_name.c_str());
    return give_up(code);
  }
  const int rc = start(fd, target);
  if (rc < 0) {
    if (!temp_name.empty()) ::unlink(temp_name.c_str());
    if (old_fd >= 0) ::close(old_fd);
    return rc;
  }
  state_->target = target;
  state_->old_fd = old_fd;
  state_->temp_name = temp_name;
  return 0;
}

int storagefile::put_in_place() {
  state& s = *state_;
  const std::filesystem::path folder = folder_of(s.target);
  if (s.temp_name.empty()) {
    // The unnamed file gets its name: the target's at once where none stands there, else a
    // temporary one that the rename then moves over the target.
    const std::string self = "/proc/self/fd/" + std::to_string(::fileno(s.file));
    if (s.old_fd < 0 &&
        ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, s.target.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      int failure = 0;
      sync_folder(folder, failure);
      return failure;
    }
    if (s.old_fd < 0 && errno != EEXIST) return errno;
    for (int tries = 0;; ++tries) {
      const std::filesystem::path name = next_temp_name(folder);
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        s.temp_name = name;
        break;
      }
      if (errno != EEXIST || tries > 100) return errno;
    }
  }
  if (::rename(s.temp_name.c_str(), s.target.c_str()) != 0) return errno;
  s.temp_name.clear();
  int failure = 0;
  sync_folder(folder, failure);
  return failure;
}

void storagefile::drop() {
  state& s = *state_;
  if (s.stream != nullptr) s.stream->close();
  gsf_output_close(GSF_OUTPUT(s.ole));
  g_object_unref(s.ole);
  if (!gsf_output_is_closed(s.sink)) gsf_output_close(s.sink);
  g_object_unref(s.sink);
  std::fclose(s.file);
  if (!s.temp_name.empty()) ::unlink(s.temp_name.c_str());
  if (s.old_fd >= 0) ::close(s.old_fd);
  state_.reset();
}

std::string storagefile::write_error() const {
  return write_failure_ == 0 ? std::string() : std::string(std::strerror(write_failure_));
}

void storagefile::note_write_failure(int errno_now) {
  if (write_failure_ != 0) return;
  // libgsf keeps the errno of a refused write as the code of the sink's error; errno itself
  // may have moved on since (libgsf logs the failure before it returns).
  const GError* recorded =
      state_ && state_->sink != nullptr ? gsf_output_error(state_->sink) : nullptr;
  write_failure_ = recorded != nullptr && recorded->code > 0 ? recorded->code : errno_now;
  if (write_failure_ == 0) write_failure_ = EIO;
}

int storagefile::close() {
  if (!is_open()) return -1;
  bool ok = true;
  state& s = *state_;
  // Every step runs; the first that fails names the cause.
  const auto step = [this, &ok](bool done) {
    if (done) return;
    note_write_failure(errno);
    ok = false;
  };
  if (s.stream != nullptr) step(s.stream->close() >= 0);
  step(gsf_output_close(GSF_OUTPUT(s.ole)));
  g_object_unref(s.ole);
  // Closing the OLE2 structure closes its sink as well; close it here only if it did not.
  if (!gsf_output_is_closed(s.sink)) step(gsf_output_close(s.sink));
  step(gsf_output_error(s.sink) == nullptr);
  g_object_unref(s.sink);
  s.sink = nullptr;
  step(std::fflush(s.file) == 0);
  step(std::ferror(s.file) == 0);
  if (!s.target.empty()) {
    // The bytes are on the disk before the file takes the target's name.
    if (ok) step(::fsync(::fileno(s.file)) == 0);
    if (ok) {
      const int failure = put_in_place();
      if (failure != 0) {
        errno = failure;
        step(false);
      }
    }
    if (!s.temp_name.empty()) ::unlink(s.temp_name.c_str());
  }
  step(std::fclose(s.file) == 0);  // closes the descriptor and so releases the lock
  if (s.old_fd >= 0) ::close(s.old_fd);
  state_.reset();
  return ok ? 0 : -1;
}

}  // namespace rt

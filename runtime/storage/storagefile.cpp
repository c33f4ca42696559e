// Compound document file on libgsf. The target is opened by this object itself so that it can
// hold a flock() lock on it; libgsf writes through a FILE on that descriptor (never through a
// temporary file renamed over the target, which would escape the lock).
#include "runtime/storage/storagefile.h"

#include <fcntl.h>
#include <gsf/gsf.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>

#include "runtime/storage/storagefile_state.h"
#include "runtime/storage/storagestream.h"
#include "runtime/text/codepage.h"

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

}  // namespace

storagefile::storagefile() = default;

storagefile::~storagefile() {
  if (is_open()) close();
}

bool storagefile::is_open() const { return state_ != nullptr; }

int storagefile::open(std::string_view codepage_path) {
  return open_path(std::filesystem::path(codepage_to_utf8(codepage_path)));
}

int storagefile::open_path(const std::filesystem::path& path) {
  if (is_open()) {
    open_error_ = "already open";
    return -1;
  }
  if (path.empty()) {
    open_error_ = std::strerror(ENOENT);
    return -1;
  }
  init_gsf_once();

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
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) return give_up(-1, std::strerror(errno));

  GsfOutput* sink = gsf_output_stdio_new_FILE(path.c_str(), file, TRUE);
  GsfOutfile* ole = sink != nullptr ? gsf_outfile_msole_new(sink) : nullptr;
  if (ole == nullptr) {
    if (sink != nullptr) g_object_unref(sink);
    std::fclose(file);
    if (created) ::unlink(path.c_str());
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
  step(std::fclose(s.file) == 0);  // closes the descriptor and so releases the lock
  state_.reset();
  return ok ? 0 : -1;
}

}  // namespace rt

// A stream of a storagefile on libgsf's OLE2 child output.
#include "runtime/storage/storagestream.h"

#include <cerrno>

#include "runtime/storage/storagefile.h"
#include "runtime/storage/storagefile_state.h"
#include "runtime/text/codepage.h"

namespace rt {

namespace {

// A stream keeps only a pointer to its file; the open child output and the stream that owns it sit
// in the file's shared state. Opening checks the name, creates the child and links both sides,
// writes go straight to that child, and closing unlinks both sides so that another stream can
// open.
constexpr std::size_t max_name_units = 31;  // a directory entry name holds 31 characters + NUL

}  // namespace

storagestream::~storagestream() {
  if (is_open()) close();
}

int storagestream::open(storagefile& file, std::string_view name) {
  if (is_open() || !file.is_open()) return -1;
  storagefile::state& s = *file.state_;
  const utf16le units = to_utf16le(name);
  const std::string utf8 = units.to_utf8();
  // The limit counts UTF-16 units, so a character outside the basic plane uses two of the 31.
  const bool name_ok = !units.empty() && units.units() <= max_name_units &&
                       s.names.count(utf8) == 0 && s.child == nullptr;
  GsfOutput* child = name_ok ? gsf_outfile_new_child(s.ole, utf8.c_str(), FALSE) : nullptr;
  if (child == nullptr) {
    // Leave nothing behind: the file is closed and its lock released.
    if (s.child == nullptr) file.close();
    return -1;
  }
  // Names stay in this set after their stream closes, so opening the same name again fails.
  s.names.insert(utf8);
  s.child = child;
  s.stream = this;
  file_ = &file;
  return 0;
}

long storagestream::write(const blob& bytes) { return write(bytes.data(), bytes.size()); }

long storagestream::write(const std::uint8_t* data, std::size_t size) {
  if (!is_open()) return -1;
  GsfOutput* child = file_->state_->child;
  if (size == 0) return 0;
  if (!gsf_output_write(child, size, data)) {
    file_->note_write_failure(errno);
    return -1;
  }
  return static_cast<long>(size);
}

int storagestream::close() {
  if (!is_open()) return -1;
  storagefile::state& s = *file_->state_;
  const bool ok = gsf_output_close(s.child);
  // Must come before file_ is cleared below, since the cause is kept in the file.
  if (!ok) file_->note_write_failure(errno);
  g_object_unref(s.child);
  s.child = nullptr;
  s.stream = nullptr;
  file_ = nullptr;
  return ok ? 0 : -1;
}

}  // namespace rt

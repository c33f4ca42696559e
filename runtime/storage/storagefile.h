// A compound document file (structured storage) written through libgsf's OLE2 writer.
// open() creates the file or replaces an existing one and holds an advisory exclusive lock on
// it until close(): a second opener of the same path, in this process or another, gets a
// negative result. Streams are opened in it with storagestream; close() writes the directory
// and allocation tables and completes the file. Every call returns a status: 0 or more for
// success, negative for failure; a failing write or close is reported, never ignored, and
// write_error() names its cause.
// open_replacing() writes the file whole or not at all: into a file beside the name that has
// no name of its own, which close() syncs to the disk and only then puts in the name's place;
// the old file stays as it was until then, and a file never closed (or a killed process)
// leaves nothing. Paths are the file system's names, taken as they are.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace rt {

class storagestream;

class storagefile {
 public:
  storagefile();
  // Closes the file if still open (result lost: call close() to see it); a file opened with
  // open_replacing is dropped instead, its name keeping what it had.
  ~storagefile();
  storagefile(const storagefile&) = delete;
  storagefile& operator=(const storagefile&) = delete;

  // Opens for writing with exclusive sharing. 0 on success; negative when the file is already
  // open here, the path is locked by another opener, or the file cannot be created.
  int open(std::string_view path);
  int open_path(const std::filesystem::path& path);
  // Opens a file to take the place of `path` at close(): an existing file there must be one
  // that could be opened for writing and is not locked by another opener (it is held locked
  // until close); a link to a file stays a link and its file is replaced. The new file gets
  // the mode of the file it replaces, else that of any new file. Results as open().
  int open_replacing(const std::filesystem::path& path);

  // Closes an open stream first, then completes and closes the file and releases the lock.
  // A file opened with open_replacing is synced to the disk, takes its name's place, and the
  // folder is synced; when any step fails it is dropped and the name keeps what it had.
  // 0 on success; negative when the file was not open or writing it failed.
  int close();

  bool is_open() const;
  // Why the last open() failed, for the operator: the system's error text, or that another
  // program holds the file. Empty after a successful open.
  const std::string& open_error() const { return open_error_; }
  // Why writing the file failed, for the operator: the system's error text of the first
  // write or close of a stream or of the file that failed since open() ("No space left on
  // device", "File too large"...). Empty while nothing failed; kept after close().
  std::string write_error() const;

  struct state;

 private:
  friend class storagestream;
  // Keeps the cause of a write or close that has just failed, unless an earlier one is kept:
  // the error the compound file's writer recorded for the refused bytes, else `errno_now`.
  void note_write_failure(int errno_now);
  // False, with open_error_ saying why, when this file is open already or `path` is empty.
  bool may_open(const std::filesystem::path& path);
  // Opens the sink and the compound file on `fd` (taken over, also on failure).
  int start(int fd, const std::filesystem::path& path);
  // open_replacing: puts the written file in its name's place; 0, or an errno.
  int put_in_place();
  // open_replacing: drops the written file.
  void drop();

  std::unique_ptr<state> state_;
  std::string open_error_;
  int write_failure_ = 0;  // errno of the first failed write or close since open()
};

}  // namespace rt

// A compound document file (structured storage) written through libgsf's OLE2 writer.
// open() creates the file or replaces an existing one and holds an advisory exclusive lock on
// it until close(): a second opener of the same path, in this process or another, gets a
// negative result. Streams are opened in it with storagestream; close() writes the directory
// and allocation tables and completes the file. Every call returns a status: 0 or more for
// success, negative for failure; a failing write or close is reported, never ignored, and
// write_error() names its cause.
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
  ~storagefile();  // closes the file if still open (result lost: call close() to see it)
  storagefile(const storagefile&) = delete;
  storagefile& operator=(const storagefile&) = delete;

  // Opens for writing with exclusive sharing; the path is code-page text (code page 0), as
  // the workbook writer has it. 0 on success; negative when the file is already open here,
  // the path is locked by another opener, or the file cannot be created.
  int open(std::string_view codepage_path);
  // The same with a file-system path.
  int open_path(const std::filesystem::path& path);

  // Closes an open stream first, then completes and closes the file and releases the lock.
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

  std::unique_ptr<state> state_;
  std::string open_error_;
  int write_failure_ = 0;  // errno of the first failed write or close since open()
};

}  // namespace rt

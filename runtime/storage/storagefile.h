// A compound document file (structured storage) written through libgsf's OLE2 writer.
// open() creates the file or replaces an existing one and holds an advisory exclusive lock on
// it until close(): a second opener of the same path, in this process or another, gets a
// negative result. Streams are opened in it with storagestream; close() writes the directory
// and allocation tables and completes the file. Every call returns a status: 0 or more for
// success, negative for failure; a failing write or close is reported, never ignored.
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

  struct state;

 private:
  friend class storagestream;
  std::unique_ptr<state> state_;
  std::string open_error_;
};

}  // namespace rt

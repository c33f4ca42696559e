// The setup of wlbj.db, outside the program (which never creates or alters tables):
// a new database from the schema, optionally with the demo data, and the one-time
// conversion of clear-text passwords in 用户.密码 into hash strings.
#pragma once

#include <string>

namespace tools {

class database_setup {
 public:
  // Creates the database file `path` from the schema (and the demo data), its clear-text
  // passwords hashed, in WAL mode. Built beside `path` under a temporary name and linked into
  // place only when complete, so an existing file is never overwritten and a failure leaves
  // nothing behind. 1 on success, -1 with error() set.
  int create(const std::string& path, bool with_demo);

  // Hashes every password of 用户 that is not yet a hash string, each once, in one
  // transaction. Null and empty values stay as they are (they match no password).
  // The number of values hashed, or -1 with error() set.
  int hash_clear_passwords(const std::string& path);

  const std::string& error() const { return error_; }

 private:
  std::string error_;
};

}  // namespace tools

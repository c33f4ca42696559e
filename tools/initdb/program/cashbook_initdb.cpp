// cashbook-initdb PATH [--demo]: creates the database PATH (with the demo data when asked),
// or, when PATH exists, hashes the clear-text passwords it holds. Never overwrites a file.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>

#include "tools/initdb/database_setup.h"

int main(int argc, char** argv) {
  // Past a file-size limit a write fails with EFBIG instead of ending the process, so that
  // the temporary database is removed.
  std::signal(SIGXFSZ, SIG_IGN);
  std::string path;
  bool demo = false;
  bool usage = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--demo") {
      demo = true;
    } else if (path.empty() && !arg.starts_with("-")) {
      path = arg;
    } else {
      usage = true;
    }
  }
  if (usage || path.empty()) {
    std::fprintf(stderr, "usage: cashbook-initdb PATH [--demo]\n");
    return 2;
  }
  tools::database_setup setup;
  if (access(path.c_str(), F_OK) == 0) {
    if (demo) {
      std::fprintf(stderr, "cashbook-initdb: %s exists; it is not overwritten\n", path.c_str());
      return 1;
    }
    int n = setup.hash_clear_passwords(path);
    if (n < 0) {
      std::fprintf(stderr, "cashbook-initdb: %s\n", setup.error().c_str());
      return 1;
    }
    std::printf("%s: %d clear-text password(s) hashed\n", path.c_str(), n);
    return 0;
  }
  if (setup.create(path, demo) != 1) {
    std::fprintf(stderr, "cashbook-initdb: %s\n", setup.error().c_str());
    return 1;
  }
  std::printf("%s: created%s\n", path.c_str(), demo ? " with demo data" : "");
  return 0;
}

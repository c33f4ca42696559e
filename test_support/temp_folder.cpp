// temp_folder: see temp_folder.h.
#include "test_support/temp_folder.h"

#include <stdlib.h>

#include <system_error>

namespace test_support {

// Makes a folder with mkdtemp, which writes the unique suffix into `pattern` itself; path_ is set
// only on success, and an empty path_ keeps the destructor from removing anything.
temp_folder::temp_folder(const std::string& prefix) {
  std::error_code error;
  std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) base = "/tmp";
  std::string pattern = (base / (prefix + ".XXXXXX")).string();
  if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

temp_folder::~temp_folder() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace test_support

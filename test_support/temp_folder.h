// temp_folder: a new folder under the system's temporary folder, made when constructed and
// removed with everything in it when destroyed. Every test that needs files makes one.
#pragma once

#include <filesystem>
#include <string>

namespace test_support {

class temp_folder {
 public:
  // `prefix` starts the folder's name (a unique suffix follows); path() is empty when no
  // folder could be made.
  explicit temp_folder(const std::string& prefix = "cashbook");
  ~temp_folder();
  temp_folder(const temp_folder&) = delete;
  temp_folder& operator=(const temp_folder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The path of `name` inside the folder.
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // The same, as a string.
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace test_support

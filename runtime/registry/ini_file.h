// An ini file held as its lines, so that changing one value keeps every other section,
// value and comment as it was. Section and value names compare without regard to ASCII case.
// Saving writes a temporary file beside the target, owner-only (0600), and renames it over.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class ini_file {
 public:
  // Reads `path`; a missing file gives an empty ini. -1 when the file exists but cannot be read.
  int load(const std::string& path);
  // 1 on success, -1 when the file cannot be written.
  int save(const std::string& path) const;

  // Sets or replaces `name` in `section`, appending the section or the value when missing.
  void set(std::string_view section, std::string_view name, std::string_view value);
  std::optional<std::string> get(std::string_view section, std::string_view name) const;

  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

}  // namespace rt

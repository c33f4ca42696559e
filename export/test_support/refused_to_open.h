// The text the export shows when it cannot open a file: the writer's message, then the
// file and the cause on a line of their own.
#pragma once

#include <string>

namespace export_test_support {

inline std::string refused_to_open(const std::string& file, const std::string& cause) {
  return "File sharing violation\r\nCannot open the file\r\n" + file + ": " + cause;
}

}  // namespace export_test_support

// The two file versions the writer makes and the size of their sheets, written once: a
// BIFF8 sheet holds rows 0 to 65535, a BIFF5 sheet rows 0 to 16383, both columns 0 to 255.
// The export's version option "97" selects BIFF8 and every other value BIFF5.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace xls {

enum class file_version { biff8, biff5 };

inline constexpr std::int32_t kRowsBiff8 = 65536;
inline constexpr std::int32_t kRowsBiff5 = 16384;
inline constexpr std::int32_t kSheetColumns = 256;

// The version an export option names: "97" BIFF8, any other value (null included) BIFF5.
inline file_version version_of(const std::optional<std::string>& option) {
  return option == "97" ? file_version::biff8 : file_version::biff5;
}

// The rows of a sheet of the version.
constexpr std::int32_t sheet_rows(file_version version) {
  return version == file_version::biff8 ? kRowsBiff8 : kRowsBiff5;
}

}  // namespace xls

// The export's version option picks the file version, and the version the sheet's rows.
#include "xls/sheet_limits.h"

#include <gtest/gtest.h>

namespace {

TEST(sheet_limits, OnlyNinetySevenSelectsBiff8) {
  using xls::file_version;
  EXPECT_EQ(xls::version_of(std::string("97")), file_version::biff8);
  for (const std::optional<std::string>& other :
       {std::optional<std::string>(), std::optional<std::string>("5"),
        std::optional<std::string>(""), std::optional<std::string>("97 "),
        std::optional<std::string>("8")})
    EXPECT_EQ(xls::version_of(other), file_version::biff5) << other.value_or("(null)");
  EXPECT_EQ(xls::sheet_rows(file_version::biff8), 65536);
  EXPECT_EQ(xls::sheet_rows(file_version::biff5), 16384);
  EXPECT_EQ(xls::kSheetColumns, 256);
}

}  // namespace

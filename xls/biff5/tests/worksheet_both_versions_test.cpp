// Cases both file versions share, run once per version as a typed suite: the closed
// sheet, the sheet's limits and the serial numbers of dates and times.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "runtime/message/message_sink.h"
#include "xls/biff5/n_xls_workbook_v5.h"
#include "xls/biff5/n_xls_worksheet_v5.h"
#include "xls/biff8/n_xls_workbook_v97.h"
#include "xls/biff8/n_xls_worksheet_v97.h"
#include "xls/sheet_limits.h"
#include "xls/tests/sheet_test_support.h"

namespace {

struct biff8 {
  using workbook = n_xls_workbook_v97;
  using sheet = n_xls_worksheet_v97;
  static constexpr std::int32_t kRows = xls::kRowsBiff8;
  static constexpr std::size_t kRecordLimit = 8224;
};

struct biff5 {
  using workbook = n_xls_workbook_v5;
  using sheet = n_xls_worksheet_v5;
  static constexpr std::int32_t kRows = xls::kRowsBiff5;
  static constexpr std::size_t kRecordLimit = 2080;
};

template <typename Version>
class worksheet_both_versions : public ::testing::Test {
 protected:
  using sheet_type = typename Version::sheet;

  // A new sheet of its own workbook.
  sheet_type& new_sheet() {
    books_.push_back(std::make_unique<typename Version::workbook>());
    auto* sheet = dynamic_cast<sheet_type*>(books_.back()->of_add_worksheet());
    EXPECT_NE(sheet, nullptr);
    return *sheet;
  }

  rt::message_recorder messages;

 private:
  std::vector<std::unique_ptr<typename Version::workbook>> books_;
};

using versions = ::testing::Types<biff8, biff5>;
TYPED_TEST_SUITE(worksheet_both_versions, versions);

TYPED_TEST(worksheet_both_versions, ClosedSheetTakesNoMoreRecords) {
  auto& empty = this->new_sheet();
  EXPECT_EQ(empty.of_close(), 1);
  EXPECT_EQ(empty.of_write(0, 0, 1.0), -1);
  auto& sheet = this->new_sheet();
  sheet.of_write(0, 0, 1.0);
  EXPECT_EQ(sheet.of_close(), 1);
  const std::uint32_t size = sheet.il_datasize;
  EXPECT_EQ(sheet.of_close(), -1);
  EXPECT_EQ(sheet.of_write(1, 0, 1.0), -1);
  EXPECT_EQ(sheet.of_write(1, 0, std::string("x")), -1);
  EXPECT_EQ(sheet.of_set_row_height(1, 20.0), -1);
  EXPECT_EQ(sheet.of_merge_write(0, 0, 1, 1, 1.0, nullptr), -1);
  EXPECT_EQ(sheet.il_datasize, size);
  sheet_test::capture_stream stream;
  stream.fail = true;
  EXPECT_EQ(sheet.of_write_data(stream), -1);
}

TYPED_TEST(worksheet_both_versions, PositionsBeyondTheSheetAreRefusedAndWriteNothing) {
  auto& accepted = this->new_sheet();
  auto& refused = this->new_sheet();
  auto& untouched = this->new_sheet();
  sheet_test::expect_position_limits(accepted, refused, untouched, TypeParam::kRows,
                                     accepted.invo_workbook->of_add_format());
}

TYPED_TEST(worksheet_both_versions, DatesAndTimesAreSerialNumbers) {
  using namespace std::chrono;
  struct date_case {
    xls_date date;
    double value;
  };
  const std::vector<date_case> dates = {
      {1899y / 12 / 30, 0}, {1899y / 12 / 31, 1},   {1900y / 1 / 1, 2},
      {1900y / 3 / 1, 61},  {2000y / 1 / 1, 36526}, {1899y / 12 / 1, -29},
  };
  auto& sheet = this->new_sheet();
  std::int32_t row = 0;
  for (const auto& d : dates) sheet.of_write(row++, 0, d.date);
  sheet.of_write(row++, 0, xls_time(hours(12)));
  sheet.of_write(row++, 0, xls_datetime{2000y / 1 / 1, xls_time(hours(6))});
  sheet.of_merge_write(row, 0, row + 1, 1, xls_time(hours(18)), nullptr);
  std::vector<double> values;
  for (const auto& r : sheet_test::close_and_walk(sheet, TypeParam::kRecordLimit)) {
    if (r.number != 0x0203) continue;  // NUMBER: row, column, XF, then the value
    double v = 0;
    std::memcpy(&v, r.data.data() + 6, 8);
    values.push_back(v);
  }
  ASSERT_EQ(values.size(), dates.size() + 3);
  for (std::size_t i = 0; i < dates.size(); ++i) EXPECT_EQ(values[i], dates[i].value) << i;
  EXPECT_EQ(values[dates.size()], 0.5);
  EXPECT_EQ(values[dates.size() + 1], 36526.25);
  EXPECT_EQ(values[dates.size() + 2], 0.75) << "a merged time is a number too";
}

}  // namespace

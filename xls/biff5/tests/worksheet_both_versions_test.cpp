// Cases both file versions share, run once per version as a typed suite: the closed
// sheet, the sheet's limits, the serial numbers of dates and times, the XF a cell takes
// from its own, its row's or its column's format, and the one page-break record.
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

// Runs one set of worksheet tests against both file versions, with each version's classes, row
// count, record limit and page-break size supplied by a small traits struct. The fixture makes
// every sheet in a workbook of its own and records the messages raised. Most checks write through
// the sheet, then close it and walk its records, so they compare the bytes a file would hold and
// not the sheet's internal state. Closing comes last in such a test, since a closed sheet refuses
// further writes.
struct biff8 {
  using workbook = n_xls_workbook_v97;
  using sheet = n_xls_worksheet_v97;
  static constexpr std::int32_t kRows = xls::kRowsBiff8;
  static constexpr std::size_t kRecordLimit = 8224;
  static constexpr std::size_t kBreakBytes = 6;  // row, first and last column
};

struct biff5 {
  using workbook = n_xls_workbook_v5;
  using sheet = n_xls_worksheet_v5;
  static constexpr std::int32_t kRows = xls::kRowsBiff5;
  static constexpr std::size_t kRecordLimit = 2080;
  static constexpr std::size_t kBreakBytes = 2;  // row only
};

// new_sheet returns a reference into a workbook held by books_, so the sheet stays valid until the
// test ends, even when later calls make the vector grow: only the owning pointers move.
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

// A refused call must return -1 and also leave il_datasize alone, because the workbook places the
// following sheets by that size. The empty sheet shows that closing counts even when nothing was
// written, and the failing stream shows that a write error reaches the caller.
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

// The row limit comes from the version, while the three sheets live in separate workbooks, so what
// one sheet accepts cannot alter another sheet's records or shared workbook state.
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
  // Day 0 is 1899-12-30. 1900-03-01 is therefore 2 + 31 + 28 = 61, the number Excel gives it as
  // well, and a date before day 0 is negative: 1899-12-01 lies 29 days earlier.
  const std::vector<date_case> dates = {
      {1899y / 12 / 30, 0}, {1899y / 12 / 31, 1},   {1900y / 1 / 1, 2},
      {1900y / 3 / 1, 61},  {2000y / 1 / 1, 36526}, {1899y / 12 / 1, -29},
  };
  auto& sheet = this->new_sheet();
  std::int32_t row = 0;
  for (const auto& d : dates) sheet.of_write(row++, 0, d.date);
  sheet.of_write(row++, 0, xls_time(hours(12)));
  sheet.of_write(row++, 0, xls_datetime{2000y / 1 / 1, xls_time(hours(6))});
  // The merge covers four cells but must add just one NUMBER record, which the count of
  // dates.size() + 3 below confirms.
  sheet.of_merge_write(row, 0, row + 1, 1, xls_time(hours(18)), nullptr);
  std::vector<double> values;
  for (const auto& r : sheet_test::close_and_walk(sheet, TypeParam::kRecordLimit)) {
    if (r.number != 0x0203) continue;  // NUMBER: row, column, XF, then the value
    double v = 0;
    // The value starts at byte 6, after three 2-byte fields; memcpy reads it without needing
    // alignment.
    std::memcpy(&v, r.data.data() + 6, 8);
    values.push_back(v);
  }
  ASSERT_EQ(values.size(), dates.size() + 3);
  for (std::size_t i = 0; i < dates.size(); ++i) EXPECT_EQ(values[i], dates[i].value) << i;
  // A time is its fraction of a day: 12/24 is 0.5, 6/24 adds 0.25 to 36526, and 18/24 is 0.75.
  // These fractions are exact in binary, so plain equality works.
  EXPECT_EQ(values[dates.size()], 0.5);
  EXPECT_EQ(values[dates.size() + 1], 36526.25);
  EXPECT_EQ(values[dates.size() + 2], 0.75) << "a merged time is a number too";
}

// XF numbers follow the order of registration, so the order of the calls here is part of the test:
// two formats registered up front take 15 and 16, then the row and the column format take 17 and
// 18. Each later format gets a property of its own so that no two are equal.
TYPED_TEST(worksheet_both_versions, XfFromCellRowOrColumn) {
  auto& sheet = this->new_sheet();
  n_xls_workbook& book = *sheet.invo_workbook;
  // XF 15 and 16 taken as a workbook with a file takes them (its default and link formats).
  book.of_reg_format(book.of_add_format());
  const auto link_format = book.of_add_format();
  link_format->of_set_underline(1);
  book.of_reg_format(link_format);
  const auto row_format = book.of_add_format();
  row_format->of_set_bold(true);
  const auto col_format = book.of_add_format();
  col_format->of_set_italic(true);
  const auto cell_format = book.of_add_format();
  cell_format->of_set_underline(2);
  sheet.of_set_row_format(1, row_format);     // XF 17
  sheet.of_set_column_format(2, col_format);  // XF 18
  sheet.of_write(1, 2, 1.0);                  // row wins over column
  sheet.of_write(0, 2, 1.0);                  // column
  sheet.of_write(0, 3, 1.0);                  // neither: the default, 15
  sheet.of_write(1, 2, 1.0, cell_format);     // own format wins
  sheet.of_write(1, 2);                       // the same for blank cells
  sheet.of_write(0, 2);
  sheet.of_write(0, 3);
  // The numbers are looked up before the sheet is closed, and the records are then compared with
  // them.
  const std::int32_t xr = book.of_get_xf(row_format);
  const std::int32_t xc = book.of_get_xf(col_format);
  const std::int32_t xcell = book.of_get_xf(cell_format);
  EXPECT_EQ(xr, 17);
  EXPECT_EQ(xc, 18);
  const auto records = sheet_test::close_and_walk(sheet, TypeParam::kRecordLimit);
  std::vector<int> xfs;
  for (const auto& r : records) {
    // The XF is the third 2-byte field, low byte first.
    if (r.number == 0x0203) xfs.push_back(r.data[4] | r.data[5] << 8);
  }
  // The records stay in the order of the calls, and cell (1, 2), written twice, gives two records:
  // the first with the row's XF, the later one with its own.
  EXPECT_EQ(xfs, (std::vector<int>{xr, xc, 15, xcell}));
  // Each BLANK holds row, column and XF: 0x11 is 17 from the row, 0x12 is 18 from the column and
  // 0x0F is the default 15.
  EXPECT_EQ(sheet_test::data_of(records, 0x0201),
            (std::vector<std::string>{sheet_test::hex("01 00 02 00 11 00"),
                                      sheet_test::hex("00 00 02 00 12 00"),
                                      sheet_test::hex("00 00 03 00 0F 00")}));
}

// Both versions stop at 1026 breaks of a kind. The count field and the breaks take 2 + 6 * 1026 =
// 6158 bytes in BIFF8 and 2 + 2 * 1026 = 2054 in BIFF5, each within its record limit, so no
// CONTINUE is needed.
TYPED_TEST(worksheet_both_versions, PageBreaksBeyondOneRecordAreRefused) {
  auto& sheet = this->new_sheet();
  for (std::uint16_t b = 1; b <= 1026; ++b) ASSERT_EQ(sheet.of_add_h_pagebreak(b), 1);
  // The list is already full here, so success shows that a repeated break does not count against
  // the limit.
  EXPECT_EQ(sheet.of_add_h_pagebreak(5), 1);  // repeated: no new break
  EXPECT_EQ(sheet.of_add_h_pagebreak(0), 1);  // zero: never written
  EXPECT_EQ(sheet.of_add_h_pagebreak(2000), -1);
  EXPECT_EQ(sheet.of_add_v_pagebreak(200), 1);  // the other kind counts apart
  // Only the refused break reports an error; the repeated one, the zero and the vertical one stay
  // silent.
  ASSERT_EQ(this->messages.messages().size(), 1u);
  EXPECT_EQ(this->messages.messages()[0].title, "Error");
  const auto breaks =
      sheet_test::data_of(sheet_test::close_and_walk(sheet, TypeParam::kRecordLimit), 0x001B);
  ASSERT_EQ(breaks.size(), 1u);
  // data_of gives the record as hex text, so it is turned back into bytes before its size is
  // measured.
  EXPECT_EQ(rt::blob::from_hex(breaks[0]).size(), 2u + TypeParam::kBreakBytes * 1026u);
}

}  // namespace

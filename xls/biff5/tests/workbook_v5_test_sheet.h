// A small BIFF5 sheet for the workbook's tests: text and number cells, each with the XF
// the workbook's registry gives its format, and a substream of BOF, DIMENSIONS, the cells,
// WINDOW2 and EOF made on of_close.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "runtime/storage/storagestream.h"
#include "runtime/text/blob.h"
#include "xls/biff5/n_xls_workbook_v5.h"
#include "xls/biff5/workbook_v5_sheet.h"

namespace xls {

// Gathers cell records in one buffer while the workbook's tests write cells, then wraps them in a
// complete worksheet substream that is copied into the book's stream. write_cell chooses the
// record by the value's type; both record builders let cell add the position and XF and widen the
// used range before the record joins the buffer. of_close has to follow the last cell and precede
// of_write_data, because it alone fills the bytes written and the size the workbook reads.
class workbook_v5_test_sheet : public xls::workbook_v5_sheet {
 public:
  std::int16_t write_cell(std::int32_t ai_row, std::int32_t ai_col, const xls_cell_value& value,
                          const format_ref& anvo_format) override {
    if (const auto* s = std::get_if<std::string>(&value))
      return text(ai_row, ai_col, *s, anvo_format);
    if (const auto* d = std::get_if<double>(&value)) return number(ai_row, ai_col, *d, anvo_format);
    // Values that are neither text nor double, such as dates or blanks, take the base class's
    // path.
    return xls::workbook_v5_sheet::write_cell(ai_row, ai_col, value, anvo_format);
  }

 private:
  std::int16_t text(std::int32_t ai_row, std::int32_t ai_col, const std::string& as_str,
                    const format_ref& anvo_format) {
    // The 8 bytes are row, column, XF and text length, two each, so "abc" gives a record length of
    // 11.
    rt::blob record = header(0x0204, 8 + static_cast<std::uint16_t>(as_str.size()));
    cell(record, ai_row, ai_col, anvo_format);
    invo_sub.append(record, 'v', as_str.size());
    record += rt::blob::from_string(as_str);
    cells_ += record;
    return 1;
  }

  std::int16_t number(std::int32_t ai_row, std::int32_t ai_col, double adb_num,
                      const format_ref& anvo_format) {
    // Three 2-byte fields and an 8-byte double make 14.
    rt::blob record = header(0x0203, 14);
    cell(record, ai_row, ai_col, anvo_format);
    invo_sub.append(record, 'd', adb_num);
    cells_ += record;
    return 1;
  }

 public:
  std::int16_t of_close() override {
    // Assigned, not appended: a second close rebuilds the substream from cells_ instead of
    // doubling it.
    bytes_ = header(0x0809, 8);
    invo_sub.append(bytes_, 'v', 0x0500);
    invo_sub.append(bytes_, 'v', 0x0010);  // worksheet
    invo_sub.append(bytes_, 'v', 0x096C);
    invo_sub.append(bytes_, 'v', 0x07C9);
    // The limits are first row, last row plus one, first column, last column plus one: a single
    // cell at row 3, column 1 gives 0, 4, 0, 2.
    bytes_ += header(0x0000, 10);  // DIMENSIONS
    invo_sub.append(bytes_, 'v', 0);
    invo_sub.append(bytes_, 'v', rows_);
    invo_sub.append(bytes_, 'v', 0);
    invo_sub.append(bytes_, 'v', cols_);
    invo_sub.append(bytes_, 'v', 0);
    bytes_ += cells_;
    bytes_ += header(0x023E, 10);  // WINDOW2
    // The two option words differ only in the bits 0x0600, which mark the selected sheet.
    invo_sub.append(bytes_, 'v', ib_selected ? 0x06B6 : 0x00B6);
    invo_sub.append(bytes_, 'v', 0);
    invo_sub.append(bytes_, 'v', 0);
    invo_sub.append(bytes_, 'V', 0);
    bytes_ += header(0x000A, 0);
    il_datasize = static_cast<std::uint32_t>(bytes_.size());
    return 1;
  }

  std::int16_t of_write_data(rt::storagestream& astr_book) override {
    if (fail_write) return -1;
    // A short write counts as a failure too.
    return astr_book.write(bytes_) == static_cast<long>(bytes_.size()) ? 1 : -1;
  }

  bool fail_write = false;  // a sheet whose bytes cannot be written

 private:
  rt::blob header(std::uint16_t type, std::uint16_t length) const {
    rt::blob out;
    invo_sub.append(out, 'v', type);
    invo_sub.append(out, 'v', length);
    return out;
  }

  void cell(rt::blob& record, std::uint16_t row, std::uint16_t col, const format_ref& format) {
    invo_sub.append(record, 'v', row);
    invo_sub.append(record, 'v', col);
    invo_sub.append(record, 'v', invo_workbook->of_reg_format(format));
    // The highest position is kept, so cells may be written in any order.
    rows_ = std::max<std::uint16_t>(rows_, row + 1);
    cols_ = std::max<std::uint16_t>(cols_, col + 1);
  }

  rt::blob cells_;
  rt::blob bytes_;
  std::uint16_t rows_ = 0;
  std::uint16_t cols_ = 0;
};

}  // namespace xls

// A workbook whose sheets are test sheets.
inline void use_test_sheets(n_xls_workbook_v5& wb) {
  wb.invo_new_sheet = [] { return std::make_unique<xls::workbook_v5_test_sheet>(); };
}

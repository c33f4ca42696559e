// BIFF5 built-in NAME records of print areas and print titles. Each refers to its sheet
// through the workbook's EXTERNSHEET list, entry k for sheet k.
#include "xls/biff5/n_xls_workbook_v5.h"
#include "xls/globals.h"
#include "xls/support/biff_record.h"
#include "xls/support/record_numbers.h"

namespace {

namespace rn = xls::record_number;

// The fields of a NAME before its formula, common to both forms.
void name_start(xls::biff_record& record, std::uint16_t sheet, std::uint16_t formula_size,
                std::uint32_t type) {
  xls::globals::of_name_start(record, sheet, formula_size);
  record.C(type);  // built-in name code
}

// One tArea3d token: an absolute area of the sheet; `reserved` is the last word of the
// token's reserved part, which differs between the two forms of the name.
void add_area(xls::biff_record& record, std::uint16_t sheet, std::uint16_t reserved,
              std::uint32_t row_first, std::uint32_t row_last, std::uint32_t col_first,
              std::uint32_t col_last) {
  record.C(xls::ptg::kArea3d)
      .v(0xFFFF - sheet)  // -(sheet + 1): an entry of this workbook
      .v(0x0000)
      .v(0x0000)
      .v(0x1087)
      .v(reserved)
      .v(sheet)  // first sheet
      .v(sheet)  // last sheet
      .v(row_first)
      .v(row_last)
      .C(col_first)
      .C(col_last);
}

}  // namespace

std::int16_t n_xls_workbook_v5::of_store_name_short(std::uint16_t ai_index, std::int16_t ai_type,
                                                    std::uint16_t ai_rowmin,
                                                    std::uint16_t ai_rowmax, std::int16_t ai_colmin,
                                                    std::int16_t ai_colmax) {
  xls::biff_record record(rn::kName);
  name_start(record, ai_index, 21, static_cast<std::uint16_t>(ai_type));
  add_area(record, ai_index, 0x8005, ai_rowmin, ai_rowmax, static_cast<std::uint16_t>(ai_colmin),
           static_cast<std::uint16_t>(ai_colmax));
  return of_append(record.take());
}

std::int16_t n_xls_workbook_v5::of_store_name_long(std::uint16_t ai_index, std::uint16_t ai_type,
                                                   std::uint16_t ai_rowmin, std::uint16_t ai_rowmax,
                                                   std::uint16_t ai_colmin,
                                                   std::uint16_t ai_colmax) {
  xls::biff_record record(rn::kName);
  name_start(record, ai_index, 46, ai_type);
  record.C(xls::ptg::kMemFunc).v(43);                                   // size of the tokens
  add_area(record, ai_index, 0x8008, 0, 0x3FFF, ai_colmin, ai_colmax);  // columns
  add_area(record, ai_index, 0x8008, ai_rowmin, ai_rowmax, 0, 0x00FF);  // rows
  record.C(xls::ptg::kList);  // the union of the two areas
  return of_append(record.take());
}

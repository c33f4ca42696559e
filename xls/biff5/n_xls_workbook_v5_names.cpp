// BIFF5 built-in NAME records of print areas and print titles. Each refers to its sheet
// through the workbook's EXTERNSHEET list, entry k for sheet k.
#include "xls/biff5/n_xls_workbook_v5.h"
#include "xls/globals.h"

namespace {

// The NAME record's header and the fields before its formula, common to both forms.
rt::blob name_start(const n_xls_subroutines_v97& sub, std::uint16_t data_length,
                    std::uint16_t sheet, std::uint16_t formula_size, std::uint32_t type) {
  rt::blob record = xls::globals::of_name_start(data_length, sheet, formula_size);
  sub.append(record, 'C', type);  // built-in name code
  return record;
}

// One tArea3d token: an absolute area of the sheet; `reserved` is the last word of the
// token's reserved part, which differs between the two forms of the name.
void add_area(const n_xls_subroutines_v97& sub, rt::blob& record, std::uint16_t sheet,
              std::uint16_t reserved, std::uint32_t row_first, std::uint32_t row_last,
              std::uint32_t col_first, std::uint32_t col_last) {
  sub.append(record, 'C', 0x3B);
  sub.append(record, 'v', 0xFFFF - sheet);  // -(sheet + 1): an entry of this workbook
  sub.append(record, 'v', 0x0000);
  sub.append(record, 'v', 0x0000);
  sub.append(record, 'v', 0x1087);
  sub.append(record, 'v', reserved);
  sub.append(record, 'v', sheet);  // first sheet
  sub.append(record, 'v', sheet);  // last sheet
  sub.append(record, 'v', row_first);
  sub.append(record, 'v', row_last);
  sub.append(record, 'C', col_first);
  sub.append(record, 'C', col_last);
}

}  // namespace

std::int16_t n_xls_workbook_v5::of_store_name_short(std::uint16_t ai_index, std::int16_t ai_type,
                                                    std::uint16_t ai_rowmin,
                                                    std::uint16_t ai_rowmax, std::int16_t ai_colmin,
                                                    std::int16_t ai_colmax) {
  rt::blob record = name_start(invo_sub, 36, ai_index, 21, static_cast<std::uint16_t>(ai_type));
  add_area(invo_sub, record, ai_index, 0x8005, ai_rowmin, ai_rowmax,
           static_cast<std::uint16_t>(ai_colmin), static_cast<std::uint16_t>(ai_colmax));
  return of_append(record);
}

std::int16_t n_xls_workbook_v5::of_store_name_long(std::uint16_t ai_index, std::uint16_t ai_type,
                                                   std::uint16_t ai_rowmin, std::uint16_t ai_rowmax,
                                                   std::uint16_t ai_colmin,
                                                   std::uint16_t ai_colmax) {
  rt::blob record = name_start(invo_sub, 61, ai_index, 46, ai_type);
  invo_sub.append(record, 'C', 0x29);  // tMemFunc
  invo_sub.append(record, 'v', 43);    // size of the tokens that follow
  add_area(invo_sub, record, ai_index, 0x8008, 0, 0x3FFF, ai_colmin, ai_colmax);  // columns
  add_area(invo_sub, record, ai_index, 0x8008, ai_rowmin, ai_rowmax, 0, 0x00FF);  // rows
  invo_sub.append(record, 'C', 0x10);  // tList: union of the two areas
  return of_append(record);
}

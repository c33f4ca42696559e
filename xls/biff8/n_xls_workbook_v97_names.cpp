// BIFF8 external sheet references (SUPBOOK, EXTERNSHEET) and the built-in NAME records
// of print areas and print titles. The size functions count exactly what the writers
// append, so the sheet offsets computed before them stay right.
#include "runtime/result_codes.h"
#include "xls/biff8/n_xls_workbook_v97.h"
#include "xls/biff8/n_xls_worksheet_v97.h"
#include "xls/globals.h"

namespace {

constexpr std::uint32_t kShortName = 31;  // 4 + 27
constexpr std::uint32_t kLongName = 46;   // 4 + 42

// The NAME record's header and the fields before its formula, common to both forms.
rt::blob name_start(const n_xls_subroutines_v97& sub, std::uint16_t data_length,
                    std::uint16_t sheet, std::uint16_t formula_size, std::uint32_t type) {
  rt::blob record = xls::globals::of_name_start(data_length, sheet, formula_size);
  sub.append(record, 'C', 0);     // 8-bit name characters
  sub.append(record, 'C', type);  // built-in name code
  return record;
}

// One tArea3d token: an absolute area of the sheet that REF entry ixti names.
void add_area(const n_xls_subroutines_v97& sub, rt::blob& record, std::uint32_t ixti,
              std::uint32_t row_first, std::uint32_t row_last, std::uint32_t col_first,
              std::uint32_t col_last) {
  sub.append(record, 'C', 0x3B);
  sub.append(record, 'v', ixti);
  sub.append(record, 'v', row_first);
  sub.append(record, 'v', row_last);
  sub.append(record, 'v', col_first);
  sub.append(record, 'v', col_last);
}

}  // namespace

std::int16_t n_xls_workbook_v97::of_store_externs() {
  of_store_supbook();
  of_store_externsheet();
  return rt::result::done;
}

std::int16_t n_xls_workbook_v97::of_store_supbook() {
  rt::blob header;
  invo_sub.append(header, 'v', 0x01AE);
  invo_sub.append(header, 'v', 4);
  rt::blob data;
  invo_sub.append(data, 'v', ib_sheetnames.size());
  invo_sub.append(data, 'v', 0x0401);  // this workbook itself
  return of_append(header, data);
}

std::int16_t n_xls_workbook_v97::of_store_externsheet() {
  const auto n = static_cast<std::uint32_t>(ib_sheetnames.size());
  rt::blob record;
  invo_sub.append(record, 'v', 0x0017);
  invo_sub.append(record, 'v', 2 + 6 * n);
  invo_sub.append(record, 'v', n);
  // Entries from the last sheet down to the first.
  for (std::uint32_t k = 0; k < n; ++k) {
    invo_sub.append(record, 'v', 0);  // the SUPBOOK above
    invo_sub.append(record, 'v', n - 1 - k);
    invo_sub.append(record, 'v', n - 1 - k);
  }
  return of_append(record);
}

std::uint32_t n_xls_workbook_v97::of_get_externs_size() const {
  // SUPBOOK 8, EXTERNSHEET 6 + 6 per sheet; from 1370 sheets on the EXTERNSHEET runs
  // into CONTINUE records, whose headers count as well.
  return 8 + of_appended_size(6 + 6 * static_cast<std::uint32_t>(ib_sheetnames.size()));
}

std::int16_t n_xls_workbook_v97::of_store_name_short(std::uint16_t ai_index, std::int16_t ai_type,
                                                     std::uint16_t ai_rowmin,
                                                     std::uint16_t ai_rowmax,
                                                     std::int16_t ai_colmin,
                                                     std::int16_t ai_colmax) {
  const auto n = static_cast<std::uint32_t>(ib_sheetnames.size());
  rt::blob data = name_start(invo_sub, 27, ai_index, 11, static_cast<std::uint16_t>(ai_type));
  add_area(invo_sub, data, n - 1 - ai_index, ai_rowmin, ai_rowmax,
           static_cast<std::uint16_t>(ai_colmin), static_cast<std::uint16_t>(ai_colmax));
  return of_append(data);
}

std::int16_t n_xls_workbook_v97::of_store_name_long(std::uint16_t ai_index, std::uint16_t ai_type,
                                                    std::uint16_t ai_rowmin,
                                                    std::uint16_t ai_rowmax,
                                                    std::uint16_t ai_colmin,
                                                    std::uint16_t ai_colmax) {
  const auto n = static_cast<std::uint32_t>(ib_sheetnames.size());
  const std::uint32_t ixti = n - 1 - ai_index;
  rt::blob data = name_start(invo_sub, 42, ai_index, 26, ai_type);
  invo_sub.append(data, 'C', 0x29);  // tMemFunc
  invo_sub.append(data, 'v', 23);    // size of the tokens that follow
  add_area(invo_sub, data, ixti, 0, 0xFFFF, ai_colmin, ai_colmax);  // the repeated columns
  add_area(invo_sub, data, ixti, ai_rowmin, ai_rowmax, 0, 0x00FF);  // the repeated rows
  invo_sub.append(data, 'C', 0x10);                                 // tList: union of the two areas
  return of_append(data);
}

std::uint32_t n_xls_workbook_v97::of_get_names_size() const {
  std::uint32_t size = 0;
  for (std::size_t i = 0; i < invo_worksheets.size(); ++i) {
    const n_xls_worksheet_v97& sheet = of_sheet(i);
    if (sheet.ii_print_rowmin) size += kShortName;
    if (sheet.ii_title_rowmin && sheet.ii_title_colmin) {
      size += kLongName;
    } else if (sheet.ii_title_rowmin || sheet.ii_title_colmin) {
      size += kShortName;
    }
  }
  return size;
}

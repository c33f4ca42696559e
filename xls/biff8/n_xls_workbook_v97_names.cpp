// BIFF8 external sheet references (SUPBOOK, EXTERNSHEET) and the built-in NAME records
// of print areas and print titles. The size functions count exactly what the writers
// append, so the sheet offsets computed before them stay right.
#include <cassert>

#include "runtime/result_codes.h"
#include "xls/biff8/n_xls_workbook_v97.h"
#include "xls/biff8/n_xls_worksheet_v97.h"
#include "xls/globals.h"
#include "xls/support/biff_record.h"
#include "xls/support/record_numbers.h"

namespace {

namespace rn = xls::record_number;

constexpr std::uint32_t kShortName = 31;  // 4 + 27
constexpr std::uint32_t kLongName = 46;   // 4 + 42
// The fields of a NAME before its formula, common to both forms.
void name_start(xls::biff_record& record, std::uint16_t sheet, std::uint16_t formula_size,
                std::uint32_t type) {
  xls::globals::of_name_start(record, sheet, formula_size);
  record
      .C(0)      // 8-bit name characters
      .C(type);  // built-in name code
}

// One tArea3d token: an absolute area of the sheet that REF entry ixti names.
void add_area(xls::biff_record& record, std::uint32_t ixti, std::uint32_t row_first,
              std::uint32_t row_last, std::uint32_t col_first, std::uint32_t col_last) {
  record.C(xls::ptg::kArea3d).v(ixti).v(row_first).v(row_last).v(col_first).v(col_last);
}

// A NAME record of the size the sheet offsets were computed with.
rt::blob sized(xls::biff_record& record, [[maybe_unused]] std::uint32_t size) {
  rt::blob bytes = record.take();
  assert(bytes.size() == size && "a NAME record of another size than of_get_names_size counts");
  return bytes;
}

}  // namespace

std::int16_t n_xls_workbook_v97::of_store_externs() {
  of_store_supbook();
  of_store_externsheet();
  return rt::result::done;
}

std::int16_t n_xls_workbook_v97::of_store_supbook() {
  return of_append(xls::biff_record(rn::kSupbook)
                       .v(static_cast<std::uint32_t>(ib_sheetnames.size()))
                       .v(0x0401)  // this workbook itself
                       .take());
}

std::int16_t n_xls_workbook_v97::of_store_externsheet() {
  const auto n = static_cast<std::uint32_t>(ib_sheetnames.size());
  xls::biff_record record(rn::kExternsheet);
  record.v(n);
  // Entries from the last sheet down to the first.
  for (std::uint32_t k = 0; k < n; ++k) {
    record
        .v(0)  // the SUPBOOK above
        .v(n - 1 - k)
        .v(n - 1 - k);
  }
  return of_append(record.take());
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
  xls::biff_record record(rn::kName);
  name_start(record, ai_index, 11, static_cast<std::uint16_t>(ai_type));
  add_area(record, n - 1 - ai_index, ai_rowmin, ai_rowmax, static_cast<std::uint16_t>(ai_colmin),
           static_cast<std::uint16_t>(ai_colmax));
  return of_append(sized(record, kShortName));
}

std::int16_t n_xls_workbook_v97::of_store_name_long(std::uint16_t ai_index, std::uint16_t ai_type,
                                                    std::uint16_t ai_rowmin,
                                                    std::uint16_t ai_rowmax,
                                                    std::uint16_t ai_colmin,
                                                    std::uint16_t ai_colmax) {
  const auto n = static_cast<std::uint32_t>(ib_sheetnames.size());
  const std::uint32_t ixti = n - 1 - ai_index;
  xls::biff_record record(rn::kName);
  name_start(record, ai_index, 26, ai_type);
  record.C(xls::ptg::kMemFunc).v(23);                       // size of the tokens that follow
  add_area(record, ixti, 0, 0xFFFF, ai_colmin, ai_colmax);  // the repeated columns
  add_area(record, ixti, ai_rowmin, ai_rowmax, 0, 0x00FF);  // the repeated rows
  record.C(xls::ptg::kList);                                // the union of the two areas
  return of_append(sized(record, kLongName));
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

// BIFF8 external sheet references (SUPBOOK, EXTERNSHEET) and the built-in NAME records
// of print areas and print titles. The size functions count exactly what the writers
// append, so the sheet offsets computed before them stay right.
#include "xls/biff8/n_xls_workbook_v97.h"
#include "xls/biff8/n_xls_worksheet_v97.h"

namespace {

constexpr std::uint32_t kShortName = 31;  // 4 + 27
constexpr std::uint32_t kLongName = 46;   // 4 + 42

}  // namespace

std::int16_t n_xls_workbook_v97::of_store_externs() {
  of_store_supbook();
  of_store_externsheet();
  return 1;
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
  return 14 + 6 * static_cast<std::uint32_t>(ib_sheetnames.size());
}

std::int16_t n_xls_workbook_v97::of_store_names() {
  for (std::size_t i = 0; i < invo_worksheets.size(); ++i) {
    const n_xls_worksheet_v97& sheet = of_sheet(i);
    if (!sheet.ii_print_rowmin) continue;
    of_store_name_short(static_cast<std::uint16_t>(i), 0x06, *sheet.ii_print_rowmin,
                        sheet.ii_print_rowmax.value_or(0), sheet.ii_print_colmin.value_or(0),
                        sheet.ii_print_colmax.value_or(0));
  }
  for (std::size_t i = 0; i < invo_worksheets.size(); ++i) {
    const n_xls_worksheet_v97& sheet = of_sheet(i);
    const auto index = static_cast<std::uint16_t>(i);
    if (sheet.ii_title_rowmin && sheet.ii_title_colmin) {
      of_store_name_long(index, 0x07, *sheet.ii_title_rowmin, sheet.ii_title_rowmax.value_or(0),
                         static_cast<std::uint16_t>(*sheet.ii_title_colmin),
                         static_cast<std::uint16_t>(sheet.ii_title_colmax.value_or(0)));
    } else if (sheet.ii_title_rowmin) {
      of_store_name_short(index, 0x07, *sheet.ii_title_rowmin, sheet.ii_title_rowmax.value_or(0), 0,
                          255);
    } else if (sheet.ii_title_colmin) {
      of_store_name_short(index, 0x07, 0, 65535, *sheet.ii_title_colmin,
                          sheet.ii_title_colmax.value_or(0));
    }
  }
  return 1;
}

std::int16_t n_xls_workbook_v97::of_store_name_short(std::uint16_t ai_index, std::int16_t ai_type,
                                                     std::uint16_t ai_rowmin,
                                                     std::uint16_t ai_rowmax,
                                                     std::int16_t ai_colmin,
                                                     std::int16_t ai_colmax) {
  const auto n = static_cast<std::uint32_t>(ib_sheetnames.size());
  rt::blob header;
  invo_sub.append(header, 'v', 0x0018);
  invo_sub.append(header, 'v', 27);
  rt::blob data;
  invo_sub.append(data, 'v', 0x0020);        // built-in name
  invo_sub.append(data, 'C', 0);             // keyboard shortcut
  invo_sub.append(data, 'C', 1);             // name length
  invo_sub.append(data, 'v', 11);            // formula size
  invo_sub.append(data, 'v', ai_index + 1);  // ixals
  invo_sub.append(data, 'v', ai_index + 1);  // itab
  invo_sub.append(data, 'C', 0);             // menu text length
  invo_sub.append(data, 'C', 0);             // description length
  invo_sub.append(data, 'C', 0);             // help topic length
  invo_sub.append(data, 'C', 0);             // status bar text length
  invo_sub.append(data, 'C', 0);             // 8-bit name characters
  invo_sub.append(data, 'C', ai_type);       // built-in name code
  invo_sub.append(data, 'C', 0x3B);          // tArea3d
  invo_sub.append(data, 'v', n - 1 - ai_index);
  invo_sub.append(data, 'v', ai_rowmin);
  invo_sub.append(data, 'v', ai_rowmax);
  invo_sub.append(data, 'v', ai_colmin);
  invo_sub.append(data, 'v', ai_colmax);
  return of_append(header, data);
}

std::int16_t n_xls_workbook_v97::of_store_name_long(std::uint16_t ai_index, std::uint16_t ai_type,
                                                    std::uint16_t ai_rowmin,
                                                    std::uint16_t ai_rowmax,
                                                    std::uint16_t ai_colmin,
                                                    std::uint16_t ai_colmax) {
  const auto n = static_cast<std::uint32_t>(ib_sheetnames.size());
  const std::uint32_t ixti = n - 1 - ai_index;
  rt::blob header;
  invo_sub.append(header, 'v', 0x0018);
  invo_sub.append(header, 'v', 42);
  rt::blob data;
  invo_sub.append(data, 'v', 0x0020);
  invo_sub.append(data, 'C', 0);
  invo_sub.append(data, 'C', 1);
  invo_sub.append(data, 'v', 26);  // formula size
  invo_sub.append(data, 'v', ai_index + 1);
  invo_sub.append(data, 'v', ai_index + 1);
  invo_sub.append(data, 'C', 0);
  invo_sub.append(data, 'C', 0);
  invo_sub.append(data, 'C', 0);
  invo_sub.append(data, 'C', 0);
  invo_sub.append(data, 'C', 0);
  invo_sub.append(data, 'C', ai_type);
  invo_sub.append(data, 'C', 0x29);  // tMemFunc
  invo_sub.append(data, 'v', 23);    // size of the tokens that follow
  invo_sub.append(data, 'C', 0x3B);  // tArea3d: the repeated columns
  invo_sub.append(data, 'v', ixti);
  invo_sub.append(data, 'v', 0);
  invo_sub.append(data, 'v', 0xFFFF);
  invo_sub.append(data, 'v', ai_colmin);
  invo_sub.append(data, 'v', ai_colmax);
  invo_sub.append(data, 'C', 0x3B);  // tArea3d: the repeated rows
  invo_sub.append(data, 'v', ixti);
  invo_sub.append(data, 'v', ai_rowmin);
  invo_sub.append(data, 'v', ai_rowmax);
  invo_sub.append(data, 'v', 0);
  invo_sub.append(data, 'v', 0x00FF);
  invo_sub.append(data, 'C', 0x10);  // tList: union of the two areas
  return of_append(header, data);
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

// BIFF5 globals records of its own layout: BOF, CODEPAGE, EXTERNCOUNT and EXTERNSHEET,
// the FORMAT list and BOUNDSHEET.
#include <algorithm>
#include <string>

#include "runtime/result_codes.h"
#include "xls/biff5/n_xls_workbook_v5.h"

std::int16_t n_xls_workbook_v5::of_store_bof(std::uint16_t ai_type) {
  rt::blob record;
  invo_sub.append(record, 'v', 0x0809);
  invo_sub.append(record, 'v', 8);
  invo_sub.append(record, 'v', ii_biff_version);
  invo_sub.append(record, 'v', ai_type);
  invo_sub.append(record, 'v', 0x096C);  // build
  invo_sub.append(record, 'v', 0x07C9);  // build year
  return of_append(record);
}

std::int16_t n_xls_workbook_v5::of_store_codepage() {
  rt::blob record;
  invo_sub.append(record, 'v', 0x0042);
  invo_sub.append(record, 'v', 2);
  invo_sub.append(record, 'v', iui_codepage);
  return of_append(record);
}

std::int16_t n_xls_workbook_v5::of_store_externs() {
  of_store_externcount(static_cast<std::uint16_t>(is_sheetnames.size()));
  for (const auto& name : is_sheetnames) of_store_externsheet(name);
  return rt::result::done;
}

std::int16_t n_xls_workbook_v5::of_store_externcount(std::uint16_t ai_cxals) {
  rt::blob record;
  invo_sub.append(record, 'v', 0x0016);
  invo_sub.append(record, 'v', 2);
  invo_sub.append(record, 'v', ai_cxals);
  return of_append(record);
}

std::int16_t n_xls_workbook_v5::of_store_externsheet(const std::string& as_sheetname) {
  // Sheet names are at most 31 bytes, so the one-byte length always holds them.
  const auto n = static_cast<std::uint32_t>(std::min<std::size_t>(as_sheetname.size(), 255));
  rt::blob record;
  invo_sub.append(record, 'v', 0x0017);
  invo_sub.append(record, 'v', n + 2);
  invo_sub.append(record, 'C', n);
  invo_sub.append(record, 'C', 0x03);  // a sheet of this workbook
  record += rt::blob::from_string(std::string_view(as_sheetname).substr(0, n));
  return of_append(record);
}

std::string n_xls_workbook_v5::of_num_format_text(const n_xls_format& anvo_format) const {
  return anvo_format.is_num_format;
}

std::int16_t n_xls_workbook_v5::of_store_num_format_text(const std::string& as_text,
                                                         std::uint16_t ai_index) {
  return of_store_num_format(as_text, ai_index);
}

std::int16_t n_xls_workbook_v5::of_store_num_format(const std::string& as_format,
                                                    std::uint16_t ai_index) {
  const std::string text = n_xls_format_v5::of_cut_text(n_xls_format_v5::of_file_text(as_format),
                                                        n_xls_format_v5::il_max_text_bytes);
  const auto n = static_cast<std::uint32_t>(text.size());
  rt::blob header;
  invo_sub.append(header, 'v', 0x041E);
  invo_sub.append(header, 'v', n + 3);
  rt::blob data;
  invo_sub.append(data, 'v', ai_index);
  invo_sub.append(data, 'C', n);
  return of_append(header, data, rt::blob::from_string(text));
}

std::int16_t n_xls_workbook_v5::of_store_boundsheet(const std::string& as_sheetname,
                                                    std::uint32_t al_offset) {
  // The size counted by of_calc_sheet_offsets: 11 bytes and the name.
  const auto n = static_cast<std::uint32_t>(std::min<std::size_t>(as_sheetname.size(), 255));
  rt::blob record;
  invo_sub.append(record, 'v', 0x0085);
  invo_sub.append(record, 'v', n + 7);
  invo_sub.append(record, 'V', al_offset);
  invo_sub.append(record, 'v', 0);  // visible worksheet
  invo_sub.append(record, 'C', n);
  record += rt::blob::from_string(std::string_view(as_sheetname).substr(0, n));
  return of_append(record);
}

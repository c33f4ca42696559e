// BIFF5 globals records of its own layout: BOF, CODEPAGE, EXTERNCOUNT and EXTERNSHEET,
// the FORMAT list and BOUNDSHEET.
#include <algorithm>
#include <string>

#include "runtime/result_codes.h"
#include "xls/biff5/n_xls_workbook_v5.h"
#include "xls/support/biff_record.h"
#include "xls/support/record_numbers.h"

namespace rn = xls::record_number;

// Builds the globals records whose layout is particular to BIFF5 and appends each to the
// workbook's record data. Texts are stored as a one-byte length followed by code-page bytes, so
// lengths are limited to 255. Sheet names arrive already converted to the file's code page,
// whereas number formats are converted here.
std::int16_t n_xls_workbook_v5::of_store_bof(std::uint16_t ai_type) {
  return of_append(xls::biff_record(rn::kBof)
                       .v(ii_biff_version)
                       .v(ai_type)
                       .v(xls::bof::kBuildV5)
                       .v(xls::bof::kYearV5)
                       .take());
}

std::int16_t n_xls_workbook_v5::of_store_codepage() {
  return of_append(xls::biff_record(rn::kCodepage).v(iui_codepage).take());
}

// The count goes first, then one entry per sheet in sheet order. The built-in names refer to
// sheets by position in this list, so the order must stay that of is_sheetnames.
std::int16_t n_xls_workbook_v5::of_store_externs() {
  of_store_externcount(static_cast<std::uint16_t>(is_sheetnames.size()));
  for (const auto& name : is_sheetnames) of_store_externsheet(name);
  return rt::result::done;
}

std::int16_t n_xls_workbook_v5::of_store_externcount(std::uint16_t ai_cxals) {
  return of_append(xls::biff_record(rn::kExterncount).v(ai_cxals).take());
}

std::int16_t n_xls_workbook_v5::of_store_externsheet(const std::string& as_sheetname) {
  // Sheet names are at most 31 bytes, so the one-byte length always holds them.
  const auto n = static_cast<std::uint32_t>(std::min<std::size_t>(as_sheetname.size(), 255));
  return of_append(xls::biff_record(rn::kExternsheet)
                       .C(n)
                       .C(0x03)  // a sheet of this workbook
                       .raw(rt::blob::from_string(std::string_view(as_sheetname).substr(0, n)))
                       .take());
}

// Returns the text as the format holds it; conversion and cutting wait until the record is stored.
std::string n_xls_workbook_v5::of_num_format_text(const n_xls_format& anvo_format) const {
  return anvo_format.is_num_format;
}

std::int16_t n_xls_workbook_v5::of_store_num_format_text(const std::string& as_text,
                                                         std::uint16_t ai_index) {
  return of_store_num_format(as_text, ai_index);
}

// Conversion comes before the cut, because the limit applies to the bytes written and the cut
// steps through characters of the file's code page. If a two-byte character would fill bytes 255
// and 256, the text ends at 254.
std::int16_t n_xls_workbook_v5::of_store_num_format(const std::string& as_format,
                                                    std::uint16_t ai_index) {
  const std::string text = n_xls_format_v5::of_cut_text(n_xls_format_v5::of_file_text(as_format),
                                                        n_xls_format_v5::il_max_text_bytes);
  const auto n = static_cast<std::uint32_t>(text.size());
  return of_append(
      xls::biff_record(rn::kFormat).v(ai_index).C(n).raw(rt::blob::from_string(text)).take());
}

// For "Sheet1" the record is 17 bytes: a 4-byte header, 7 fixed bytes and the name. Any change to
// the layout must also be made in of_calc_sheet_offsets, or the stored offsets no longer point at
// the sheets.
std::int16_t n_xls_workbook_v5::of_store_boundsheet(const std::string& as_sheetname,
                                                    std::uint32_t al_offset) {
  // The size counted by of_calc_sheet_offsets: 11 bytes and the name.
  const auto n = static_cast<std::uint32_t>(std::min<std::size_t>(as_sheetname.size(), 255));
  return of_append(xls::biff_record(rn::kBoundsheet)
                       .V(al_offset)
                       .v(0)  // visible worksheet
                       .C(n)
                       .raw(rt::blob::from_string(std::string_view(as_sheetname).substr(0, n)))
                       .take());
}

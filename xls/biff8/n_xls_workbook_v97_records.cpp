// BIFF8 globals records of its own layout: BOF, CODEPAGE, the FORMAT list and BOUNDSHEET.
#include <algorithm>
#include <string>

#include "xls/biff8/n_xls_workbook_v97.h"
#include "xls/support/biff_record.h"
#include "xls/support/record_numbers.h"

namespace {

namespace rn = xls::record_number;

// Whole code units of a text (an odd trailing byte from outside is dropped), so a
// record's character count always matches the bytes it carries.
rt::blob unit_bytes(const rt::utf16le& text, std::size_t max_units) {
  return text.bytes().mid(0, std::min(text.units(), max_units) * 2);
}

}  // namespace

std::int16_t n_xls_workbook_v97::of_store_bof(std::uint16_t ai_type) {
  return of_append(xls::biff_record(rn::kBof)
                       .v(ii_biff_version)
                       .v(ai_type)
                       .v(xls::bof::kBuildV8)
                       .v(xls::bof::kYearV8)
                       .V(xls::bof::kHistoryV8)
                       .V(xls::bof::kLowestV8)
                       .take());
}

std::int16_t n_xls_workbook_v97::of_store_codepage() {
  return of_append(xls::biff_record(rn::kCodepage).v(1200).take());  // UTF-16
}

std::string n_xls_workbook_v97::of_num_format_text(const n_xls_format& anvo_format) const {
  const auto* v97 = dynamic_cast<const n_xls_format_v97*>(&anvo_format);
  return v97 == nullptr ? std::string() : v97->ib_num_format.bytes().to_string();
}

std::int16_t n_xls_workbook_v97::of_store_num_format_text(const std::string& as_text,
                                                          std::uint16_t ai_index) {
  return of_store_num_format(rt::utf16le(rt::blob::from_string(as_text)), ai_index);
}

std::int16_t n_xls_workbook_v97::of_store_num_format(const rt::utf16le& ab_format,
                                                     std::uint16_t ai_index) {
  // Cut to what a format text may hold, so the record never needs a CONTINUE.
  const rt::utf16le text =
      n_xls_format_v97::of_cut_text(ab_format, n_xls_format_v97::il_max_text_units);
  const rt::blob name = unit_bytes(text, text.units());
  const auto cch = static_cast<std::uint32_t>(name.size() / 2);
  return of_append(xls::biff_record(rn::kFormat)
                       .v(ai_index)
                       .v(cch)
                       .C(1)  // uncompressed UTF-16LE
                       .raw(name)
                       .take());
}

std::int16_t n_xls_workbook_v97::of_store_boundsheet(const rt::utf16le& ab_sheetname,
                                                     std::uint32_t al_offset) {
  const rt::blob name = unit_bytes(ab_sheetname, 255);
  const auto cch = static_cast<std::uint32_t>(name.size() / 2);
  return of_append(xls::biff_record(rn::kBoundsheet)
                       .V(al_offset)
                       .v(0)  // visible worksheet
                       .C(cch)
                       .C(1)  // uncompressed UTF-16LE
                       .raw(name)
                       .take());
}

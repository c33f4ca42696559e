// BIFF8 globals records: BOF, CODEPAGE, WINDOW1, 1904, the FONT, FORMAT and XF lists,
// STYLE, PALETTE, BOUNDSHEET and EOF.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "xls/biff8/n_xls_workbook_v97.h"
#include "xls/n_xls_globals.h"

namespace {

// Whole code units of a text (an odd trailing byte from outside is dropped), so a
// record's character count always matches the bytes it carries.
rt::blob unit_bytes(const rt::utf16le& text, std::size_t max_units) {
  return text.bytes().mid(0, std::min(text.units(), max_units) * 2);
}

std::string trimmed(const std::string& as_str) {
  const auto first = as_str.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return as_str.substr(first, as_str.find_last_not_of(' ') - first + 1);
}

bool all_digits(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::int16_t n_xls_workbook_v97::of_store_bof(std::uint16_t ai_type) {
  rt::blob record;
  invo_sub.append(record, 'v', 0x0809);
  invo_sub.append(record, 'v', 16);
  invo_sub.append(record, 'v', ii_biff_version);
  invo_sub.append(record, 'v', ai_type);
  invo_sub.append(record, 'v', 0x18AF);  // build
  invo_sub.append(record, 'v', 0x07CD);  // build year
  invo_sub.append(record, 'V', 0x4041);  // file history flags
  invo_sub.append(record, 'V', 0x0106);  // lowest version able to read the file
  return of_append(record);
}

std::int16_t n_xls_workbook_v97::of_store_codepage() {
  rt::blob record;
  invo_sub.append(record, 'v', 0x0042);
  invo_sub.append(record, 'v', 2);
  invo_sub.append(record, 'v', 1200);  // UTF-16
  return of_append(record);
}

std::int16_t n_xls_workbook_v97::of_store_window1() {
  return of_append(n_xls_globals::of_window1(ii_activesheet, ii_firstsheet, ii_selected));
}

std::int16_t n_xls_workbook_v97::of_store_1904() {
  return of_append(n_xls_globals::of_1904(ib_1904));
}

std::int16_t n_xls_workbook_v97::of_store_all_fonts() {
  if (!invo_tmp_format) return 1;
  for (const rt::blob& record : n_xls_globals::of_font_records(*invo_tmp_format, invo_formats)) {
    of_append(record);
  }
  return 1;
}

std::int16_t n_xls_workbook_v97::of_store_all_num_formats() {
  std::vector<rt::utf16le> texts;
  // text bytes -> 0-based position in texts
  std::unordered_map<std::string, std::size_t> positions;
  for (const auto& format : invo_formats) {
    const auto* v97 = dynamic_cast<const n_xls_format_v97*>(format.get());
    if (v97 == nullptr || v97->ib_num_format.empty()) continue;
    const auto [found, added] =
        positions.try_emplace(v97->ib_num_format.bytes().to_string(), texts.size());
    if (added) texts.push_back(v97->ib_num_format);
    format->ii_num_format = static_cast<std::int16_t>(found->second + 164);
  }
  for (std::size_t p = 0; p < texts.size(); ++p) {
    of_store_num_format(texts[p], static_cast<std::uint16_t>(p + 164));
  }
  return 1;
}

std::int16_t n_xls_workbook_v97::of_store_num_format(const rt::utf16le& ab_format,
                                                     std::uint16_t ai_index) {
  // Cut to what a format text may hold, so the record never needs a CONTINUE.
  const rt::utf16le text =
      n_xls_format_v97::of_cut_text(ab_format, n_xls_format_v97::il_max_text_units);
  const rt::blob name = unit_bytes(text, text.units());
  const auto cch = static_cast<std::uint32_t>(name.size() / 2);
  rt::blob record;
  invo_sub.append(record, 'v', 0x041E);
  invo_sub.append(record, 'v', 5 + 2 * cch);
  invo_sub.append(record, 'v', ai_index);
  invo_sub.append(record, 'v', cch);
  invo_sub.append(record, 'C', 1);  // uncompressed UTF-16LE
  record += name;
  return of_append(record);
}

std::int16_t n_xls_workbook_v97::of_store_all_styles() { return of_store_style(); }

std::int16_t n_xls_workbook_v97::of_store_style() { return of_append(n_xls_globals::of_style()); }

std::int16_t n_xls_workbook_v97::of_store_palette() {
  return of_append(n_xls_globals::of_palette(ii_palette));
}

std::int16_t n_xls_workbook_v97::of_store_boundsheet(const rt::utf16le& ab_sheetname,
                                                     std::uint32_t al_offset) {
  const rt::blob name = unit_bytes(ab_sheetname, 255);
  const auto cch = static_cast<std::uint32_t>(name.size() / 2);
  rt::blob record;
  invo_sub.append(record, 'v', 0x0085);
  invo_sub.append(record, 'v', 8 + 2 * cch);
  invo_sub.append(record, 'V', al_offset);
  invo_sub.append(record, 'v', 0);  // visible worksheet
  invo_sub.append(record, 'C', cch);
  invo_sub.append(record, 'C', 1);  // uncompressed UTF-16LE
  record += name;
  return of_append(record);
}

std::int16_t n_xls_workbook_v97::of_store_eof() { return of_append(n_xls_globals::of_eof()); }

bool n_xls_workbook_v97::of_is_zero_started_number(const std::string& as_str) {
  const std::string text = trimmed(as_str);
  return text.size() >= 2 && text[0] == '0' && all_digits(text);
}

bool n_xls_workbook_v97::of_is_number(const std::string& as_str) {
  const std::string text = trimmed(as_str);
  return !text.empty() && all_digits(text);
}

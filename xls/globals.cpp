// Globals records and numbering shared by both file versions.
#include "xls/globals.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "xls/support/n_xls_subroutines_v5.h"

namespace {

const n_xls_subroutines_v5& packer() {
  static const n_xls_subroutines_v5 sub;
  return sub;
}

rt::blob header(std::uint16_t record, std::uint16_t length) {
  rt::blob out;
  packer().append(out, 'v', record);
  packer().append(out, 'v', length);
  return out;
}

}  // namespace

rt::blob xls::globals::of_add_continue(const rt::blob& ablb_record, std::size_t al_limit) {
  if (ablb_record.size() <= al_limit || al_limit <= 4) return ablb_record;
  rt::blob result = ablb_record.mid(0, al_limit);
  const std::size_t first_length = al_limit - 4;
  result[2] = static_cast<std::uint8_t>(first_length & 0xFF);
  result[3] = static_cast<std::uint8_t>(first_length >> 8);
  for (std::size_t pos = al_limit; pos < ablb_record.size();) {
    const std::size_t piece = std::min(al_limit, ablb_record.size() - pos);
    packer().append(result, 'v', 0x003C);
    packer().append(result, 'v', piece);
    result += ablb_record.mid(pos, piece);
    pos += piece;
  }
  return result;
}

rt::blob xls::globals::of_window1(std::int16_t ai_activesheet, std::int16_t ai_firstsheet,
                                  std::int16_t ai_selected) {
  const std::uint16_t active = ai_activesheet > 0 ? ai_activesheet - 1 : 0;
  const std::uint16_t first = ai_firstsheet > 0 ? ai_firstsheet - 1 : 0;
  rt::blob record = header(0x003D, 18);
  const n_xls_subroutines_v5& sub = packer();
  sub.append(record, 'v', 0);       // horizontal position, twips
  sub.append(record, 'v', 0);       // vertical position, twips
  sub.append(record, 'v', 9660);    // width, twips
  sub.append(record, 'v', 5490);    // height, twips
  sub.append(record, 'v', 0x0038);  // scroll bars and tabs shown
  sub.append(record, 'v', active);
  sub.append(record, 'v', first);
  sub.append(record, 'v', ai_selected);
  sub.append(record, 'v', 600);  // tab bar width, 1/1000 of the scroll bar
  return record;
}

rt::blob xls::globals::of_1904(bool ab_1904) {
  rt::blob record = header(0x0022, 2);
  packer().append(record, 'v', ab_1904 ? 1 : 0);
  return record;
}

rt::blob xls::globals::of_style() {
  rt::blob record = header(0x0293, 4);
  packer().append(record, 'v', 0x8000);  // built-in style, XF 0
  packer().append(record, 'C', 0);       // Normal
  packer().append(record, 'C', 0xFF);    // no outline level
  return record;
}

rt::blob xls::globals::of_palette(const n_xls_workbook::palette& ai_palette) {
  rt::blob record = header(0x0092, 2 + 56 * 4);
  packer().append(record, 'v', 56);
  for (const auto& colour : ai_palette) {
    for (std::int16_t component : colour) packer().append(record, 'C', component);
  }
  return record;
}

rt::blob xls::globals::of_eof() { return header(0x000A, 0); }

rt::blob xls::globals::of_name_start(std::uint16_t al_length, std::uint16_t ai_sheet,
                                     std::uint16_t ai_formula_size) {
  rt::blob record = header(0x0018, al_length);
  const n_xls_subroutines_v5& sub = packer();
  sub.append(record, 'v', 0x0020);           // built-in name
  sub.append(record, 'C', 0);                // keyboard shortcut
  sub.append(record, 'C', 1);                // name length
  sub.append(record, 'v', ai_formula_size);  // cce
  sub.append(record, 'v', ai_sheet + 1);     // ixals: EXTERNSHEET entry of the sheet
  sub.append(record, 'v', ai_sheet + 1);     // itab: the sheet the name is local to
  sub.append(record, 'C', 0);                // menu text length
  sub.append(record, 'C', 0);                // description length
  sub.append(record, 'C', 0);                // help topic length
  sub.append(record, 'C', 0);                // status bar text length
  return record;
}

std::vector<rt::blob> xls::globals::of_font_records(
    const n_xls_format& anvo_default, const std::vector<std::shared_ptr<n_xls_format>>& formats) {
  const rt::blob default_font = anvo_default.of_get_font();
  std::vector<rt::blob> records(5, default_font);
  // Known fonts are looked up by identity, so many formats cost linear time.
  std::unordered_map<std::string, std::size_t> known{{anvo_default.of_get_font_identity(), 1}};
  for (const auto& format : formats) {
    const auto [found, added] = known.try_emplace(format->of_get_font_identity(), known.size() + 1);
    if (added) records.push_back(format->of_get_font());
    const auto position = static_cast<std::uint16_t>(found->second);
    format->ii_font_index = position == 1 ? 0 : static_cast<std::uint16_t>(position + 4);
  }
  return records;
}

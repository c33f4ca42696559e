// Globals records and numbering shared by both file versions.
#include "xls/globals.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "xls/support/record_numbers.h"

namespace rn = xls::record_number;

rt::blob xls::globals::of_window1(std::int16_t ai_activesheet, std::int16_t ai_firstsheet,
                                  std::int16_t ai_selected) {
  const std::uint16_t active = ai_activesheet > 0 ? ai_activesheet - 1 : 0;
  const std::uint16_t first = ai_firstsheet > 0 ? ai_firstsheet - 1 : 0;
  return xls::biff_record(rn::kWindow1)
      .v(0)       // horizontal position, twips
      .v(0)       // vertical position, twips
      .v(9660)    // width, twips
      .v(5490)    // height, twips
      .v(0x0038)  // scroll bars and tabs shown
      .v(active)
      .v(first)
      .v(static_cast<std::uint16_t>(ai_selected))
      .v(600)  // tab bar width, 1/1000 of the scroll bar
      .take();
}

rt::blob xls::globals::of_1904(bool ab_1904) {
  return xls::biff_record(rn::kDatemode).v(ab_1904 ? 1 : 0).take();
}

rt::blob xls::globals::of_style() {
  return xls::biff_record(rn::kStyle)
      .v(0x8000)  // built-in style, XF 0
      .C(0)       // Normal
      .C(0xFF)    // no outline level
      .take();
}

rt::blob xls::globals::of_palette(const n_xls_workbook::palette& ai_palette) {
  xls::biff_record record(rn::kPalette);
  record.v(static_cast<std::uint32_t>(ai_palette.size()));
  for (const auto& colour : ai_palette) {
    for (std::int16_t component : colour) record.C(static_cast<std::uint16_t>(component));
  }
  return record.take();
}

rt::blob xls::globals::of_eof() { return xls::biff_record(rn::kEof).take(); }

void xls::globals::of_name_start(xls::biff_record& ab_record, std::uint16_t ai_sheet,
                                 std::uint16_t ai_formula_size) {
  ab_record
      .v(0x0020)           // built-in name
      .C(0)                // keyboard shortcut
      .C(1)                // name length
      .v(ai_formula_size)  // cce
      .v(ai_sheet + 1u)    // ixals: EXTERNSHEET entry of the sheet
      .v(ai_sheet + 1u)    // itab: the sheet the name is local to
      .C(0)                // menu text length
      .C(0)                // description length
      .C(0)                // help topic length
      .C(0);               // status bar text length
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

// Globals records whose layout is the same in the BIFF5 and BIFF8 file versions, and the
// two steps that number the same way in both: the CONTINUE split of a long record and the
// FONT list with the font index of every registered format.
//
// Stateless: each builder returns one complete record, header included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/text/blob.h"
#include "xls/n_xls_format.h"
#include "xls/n_xls_workbook.h"

namespace xls {

class globals {
 public:
  // The record cut into a first record of `al_limit` bytes (its length field rewritten,
  // its record number kept) and CONTINUE records (0x003C) of up to `al_limit` data bytes.
  // A record of at most `al_limit` bytes comes back whole.
  static rt::blob of_add_continue(const rt::blob& ablb_record, std::size_t al_limit);

  // WINDOW1: the tabs are 1-based positions (0 = not set) and are written 0-based.
  static rt::blob of_window1(std::int16_t ai_activesheet, std::int16_t ai_firstsheet,
                             std::int16_t ai_selected);
  static rt::blob of_1904(bool ab_1904);
  // The built-in style Normal on XF 0.
  static rt::blob of_style();
  static rt::blob of_palette(const n_xls_workbook::palette& ai_palette);
  static rt::blob of_eof();
  // The start both versions give a built-in NAME record (0x0018, al_length data bytes):
  // the built-in flag, no shortcut, a one-character name, the formula size, the sheet's
  // EXTERNSHEET entry and the sheet it is local to (both 0-based ai_sheet + 1), and empty
  // menu, description, help and status texts. The version adds the rest.
  static rt::blob of_name_start(std::uint16_t al_length, std::uint16_t ai_sheet,
                                std::uint16_t ai_formula_size);

  // The FONT records in stream order: the default format's font for indexes 0, 1, 2, 3
  // and 5 (there is no index 4), then one record for each further distinct font of the
  // registered formats, in order of first appearance (indexes 6 up). Sets ii_font_index of
  // every registered format. Fonts are compared by their exact identity.
  static std::vector<rt::blob> of_font_records(
      const n_xls_format& anvo_default, const std::vector<std::shared_ptr<n_xls_format>>& formats);
};

}  // namespace xls

// Globals records whose layout is the same in the BIFF5 and BIFF8 file versions, and the
// step that numbers the same way in both: the FONT list with the font index of every
// registered format.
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
#include "xls/support/biff_record.h"

namespace xls {

class globals {
 public:
  // WINDOW1: the tabs are 1-based positions (0 = not set) and are written 0-based.
  static rt::blob of_window1(std::int16_t ai_activesheet, std::int16_t ai_firstsheet,
                             std::int16_t ai_selected);
  static rt::blob of_1904(bool ab_1904);
  // The built-in style Normal on XF 0.
  static rt::blob of_style();
  static rt::blob of_palette(const n_xls_workbook::palette& ai_palette);
  static rt::blob of_eof();
  // The fields both versions start a built-in NAME record with, appended to `ab_record`:
  // the built-in flag, no shortcut, a one-character name, the formula size, the sheet's
  // EXTERNSHEET entry and the sheet it is local to (both 0-based ai_sheet + 1), and empty
  // menu, description, help and status texts. The version adds the rest.
  static void of_name_start(xls::biff_record& ab_record, std::uint16_t ai_sheet,
                            std::uint16_t ai_formula_size);

  // The FONT records in stream order: the default format's font for indexes 0, 1, 2, 3
  // and 5 (there is no index 4), then one record for each further distinct font of the
  // registered formats, in order of first appearance (indexes 6 up). Sets ii_font_index of
  // every registered format. Fonts are compared by their exact identity.
  static std::vector<rt::blob> of_font_records(
      const n_xls_format& anvo_default, const std::vector<std::shared_ptr<n_xls_format>>& formats);
};

}  // namespace xls

// The worksheet records whose layout is the same in both file versions (BIFF5 and BIFF8):
// cells without text, ROW, COLINFO, DEFCOLWIDTH, MERGEDCELLS, SELECTION, PANE, SCL, SETUP,
// margins and centring, the print option flags, PROTECT and PASSWORD, OBJ and IMDATA for
// pictures, EOF, and the WINDOW2 option word. Each returns the complete record, built with
// the one record builder (xls/support/biff_record.h) under its number from the table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "xls/support/biff_record.h"
#include "xls/support/record_numbers.h"

namespace xls::sheet_records {

using bytes = xls::biff_record::bytes;

inline constexpr std::uint16_t kDefaultXf = 15;
// An XF index from the registry as its 16-bit field; one out of range falls back to 15.
inline constexpr std::uint16_t xf_field(std::int32_t xf) {
  return xf >= 0 && xf <= 0xFFFF ? static_cast<std::uint16_t>(xf) : kDefaultXf;
}

// NUMBER (18 bytes), LABELSST (14 bytes, BIFF8) and BLANK (10 bytes).
xls::fixed_record<18> number_cell(std::uint16_t row, std::uint16_t col, std::uint16_t xf,
                                  double value);
xls::fixed_record<14> labelsst_cell(std::uint16_t row, std::uint16_t col, std::uint16_t xf,
                                    std::uint32_t sst_index);
xls::fixed_record<10> blank_cell(std::uint16_t row, std::uint16_t col, std::uint16_t xf);

bytes number(std::uint16_t row, std::uint16_t col, std::uint16_t xf, double value);
bytes blank(std::uint16_t row, std::uint16_t col, std::uint16_t xf);
// The same records built into a reused buffer (the cell writers' path).
const bytes& number(bytes& into, std::uint16_t row, std::uint16_t col, std::uint16_t xf,
                    double value);
const bytes& blank(bytes& into, std::uint16_t row, std::uint16_t col, std::uint16_t xf);

// ROW grbit bits.
inline constexpr std::uint16_t kRowBase = 0x0140;
inline constexpr std::uint16_t kRowFormatted = 0x0080;
inline constexpr std::uint16_t kRowHidden = 0x0020;
bytes row(std::uint16_t row, std::uint16_t twips, std::uint16_t grbit, std::uint16_t xf);

// COLINFO: colFirst, colLast, coldx, ixfe, grbit and a reserved tail of `reserved` bytes
// (1 in the BIFF8 sheet's 11-byte form).
bytes colinfo(std::uint16_t first_col, std::uint16_t last_col, std::uint16_t coldx,
              std::uint16_t xf, bool hidden, int reserved = 1);
bytes defcolwidth(std::uint16_t width = 8);

// One merged range; rows and columns already ordered.
bytes mergedcells(std::uint16_t first_row, std::uint16_t last_row, std::uint16_t first_col,
                  std::uint16_t last_col);

// SELECTION of one range; the range corners are ordered here, the active cell is the
// first corner as given.
bytes selection(std::uint8_t pane, std::uint16_t first_row, std::int16_t first_col,
                std::uint16_t last_row, std::int16_t last_col);

// What PANE carries, computed from the pane settings.
struct pane_fields {
  std::uint16_t x = 0;
  std::uint16_t y = 0;
  std::uint16_t rw_top = 0;
  std::uint16_t col_left = 0;
  std::uint16_t active_pane = 3;
};
// Frozen panes take rows above and columns left of the freeze; split panes take points and
// characters (y = 20 y + 255, x = 113.879 x + 390, truncated).
pane_fields pane_for(bool frozen, double id_y, double id_x, std::optional<std::uint16_t> rowtop,
                     std::optional<std::uint16_t> colleft);
bytes pane(const pane_fields& fields);

bytes scl(std::uint16_t zoom);

struct setup_fields {
  std::uint16_t paper_size = 0;
  std::uint16_t scale = 100;
  std::uint16_t fit_width = 0;
  std::uint16_t fit_height = 0;
  bool portrait = true;
  double margin_head = 0.5;
  double margin_foot = 0.5;
};
bytes setup(const setup_fields& fields);

bytes margin(std::uint16_t number, double inches);

// A record whose data is one 16-bit value (centring, print flags, WSBOOL).
bytes flag(std::uint16_t number, std::uint16_t value);
inline constexpr std::uint16_t wsbool_value(bool fit_page) { return fit_page ? 0x05C1 : 0x04C1; }

bytes protect();
bytes password(std::uint16_t verifier);
// The published 16-bit sheet password verifier over the code-page bytes of the password;
// 0 for an empty one.
std::uint16_t encode_password(std::string_view as_password);

// Picture anchor: corners as column/row with offsets in 1/1024 column and 1/256 row.
struct anchor {
  std::uint16_t col_left = 0, dx_left = 0, row_top = 0, dy_top = 0;
  std::uint16_t col_right = 0, dx_right = 0, row_bottom = 0, dy_bottom = 0;
};
bytes obj_picture(const anchor& a);
// IMDATA for picture data (12-byte core header and pixel rows); longer than a record may
// be, so the sheet splits it into CONTINUE records.
bytes imdata(const rt::blob& data);

bytes eof();

// WINDOW2 option word: headings, zeros, automatic grid colour and outline symbols always;
// gridlines, frozen and selected from the sheet; "shown in the window" only on the sheet
// the workbook opens on (readers focus the last sheet that carries it).
inline constexpr std::uint16_t window2_options(bool gridlines, bool frozen, bool selected,
                                               bool shown) {
  return static_cast<std::uint16_t>(0x00B4 | (gridlines ? 0x0002 : 0) | (frozen ? 0x0008 : 0) |
                                    (selected ? 0x0200 : 0) | (shown ? 0x0400 : 0));
}

}  // namespace xls::sheet_records

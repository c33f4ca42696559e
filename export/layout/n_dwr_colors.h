// n_dwr_colors: the colour service of one export. Resolves report colour values (RGB or
// Windows scheme codes) to RGB, and hands out custom palette slots from 63 down to 8 in the
// order colours are first met, writing each new colour into the workbook's palette.
// Transparent values (top byte 0x20) never get a slot: they mean "no colour".
#pragma once

#include <cstdint>
#include <optional>

#include "xls/support/n_associated_ulong_srv.h"

class n_xls_workbook;

// The inherited key set holds the RGB values that own a slot, in order of first use.
class n_dwr_colors : public n_associated_ulong_srv {
 public:
  static constexpr std::uint32_t cldelta = 0x80000000u;
  static constexpr std::uint32_t clwindow = 0x80000005u;
  static constexpr std::uint32_t clwindowtext = 0x80000008u;
  static constexpr std::uint32_t clappworkspace = 0x8000000Cu;
  static constexpr std::uint32_t clbtnface = 0x8000000Fu;
  // Slots 63 down to 8.
  static constexpr std::int32_t kSlots = 56;

  // The workbook whose palette receives the colours (not owned); set before any lookup.
  n_xls_workbook* invo_writer = nullptr;

  // RGB (0x00BBGGRR) of a report colour value; null stays null.
  std::optional<std::int32_t> of_get_color(std::optional<std::int32_t> al_color) const;
  // Palette index of an RGB value: 65 for an unresolved window-background code, 63 .. 8,
  // or -1 when the palette is full or the value is transparent.
  std::int16_t of_get_custom_color_index(std::int32_t al_color);
  // A report colour that stands for no colour at all (top byte 0x20).
  static bool of_is_transparent(std::int32_t al_color);
};

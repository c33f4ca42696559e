// n_dwr_colors: report colours to palette indexes; see n_dwr_colors.h.
#include "export/layout/n_dwr_colors.h"

#include "export/layout/platform_metrics.h"
#include "xls/n_xls_workbook.h"

bool n_dwr_colors::of_is_transparent(std::int32_t al_color) {
  return (static_cast<std::uint32_t>(al_color) >> 24) == 0x20u;
}

std::optional<std::int32_t> n_dwr_colors::of_get_color(std::optional<std::int32_t> al_color) const {
  if (!al_color) return std::nullopt;
  std::uint32_t value = static_cast<std::uint32_t>(*al_color);
  // Codes with the top bit set are negative here, so they skip the switch and are resolved below.
  // 0x40000000 divides to 64, becomes clwindow and ends as system colour 5.
  if (*al_color > 0x01000000) {
    switch (*al_color / 16777216) {
      case 64:
        value = clwindow;
        break;
      case 2:
        value = clwindowtext;
        break;
      case 4:
        value = clbtnface;
        break;
      case 16:
        value = clappworkspace;
        break;
      default:
        break;
    }
  }
  // Values below cldelta, unmatched top bytes included, go back unchanged.
  if (value < cldelta) return static_cast<std::int32_t>(value);
  const auto index = static_cast<std::int16_t>(static_cast<std::uint16_t>(value - cldelta));
  return platform_metrics::sys_color(index);
}

std::int16_t n_dwr_colors::of_get_custom_color_index(std::int32_t al_color) {
  // Tested before the key set, so this code never takes a slot.
  if (al_color / 16777216 == 64) return 65;
  if (of_is_transparent(al_color)) return -1;
  const auto key = static_cast<std::uint32_t>(al_color);
  if (const std::uint32_t p = of_find_key(key); p > 0) {
    // Positions count from 1: the first colour gets 63, the 56th gets 8.
    return static_cast<std::int16_t>(64 - static_cast<std::int32_t>(p));
  }
  // A colour that already owns a slot is still found above when the set is full.
  if (of_get_keys_count() >= static_cast<std::uint32_t>(kSlots)) return -1;
  const auto p = static_cast<std::int32_t>(of_add_key(key));
  const auto index = static_cast<std::int16_t>(64 - p);
  // The low byte is red: 0x00FF8000 splits into 0, 128 and 255.
  const auto red = static_cast<std::int16_t>(key % 256);
  const auto green = static_cast<std::int16_t>(key / 256 % 256);
  const auto blue = static_cast<std::int16_t>(key / 65536 % 256);
  if (invo_writer != nullptr) invo_writer->of_set_custom_color(index, red, green, blue);
  return index;
}

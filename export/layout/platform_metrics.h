// platform_metrics: the desktop values the layout reads, fixed for Linux where the system has
// no equivalent of the Windows calls: scheme colours, screen resolution, the pixels that
// report layout units cover, and the temporary folder.
#pragma once

#include <cstdint>
#include <string>

namespace platform_metrics {

// Screen resolution in dots per inch on both axes (GetDeviceCaps 88 and 90).
inline constexpr std::int32_t kDotsPerInchX = 96;
inline constexpr std::int32_t kDotsPerInchY = 96;

// Pixels that 100 report layout units cover: a horizontal layout unit is 1/32 of the system
// font's average character width (7 px, so 672 units are 147 px) and a vertical one 1/64 of
// its height (16 px).
inline constexpr std::int32_t kPixelsPer100UnitsX = 22;  // 100 * 7 / 32 = 21.875, rounded
inline constexpr std::int32_t kPixelsPer100UnitsY = 25;  // 100 * 16 / 64

// The colour of a Windows scheme colour index as 0x00BBGGRR, from the standard scheme
// (window text black, button face 0xF0F0F0, window background white); 0 for an unknown index.
std::int32_t sys_color(std::int32_t index);

// The system's temporary folder with a trailing slash ($TMPDIR, else /tmp/).
std::string temp_path();

}  // namespace platform_metrics

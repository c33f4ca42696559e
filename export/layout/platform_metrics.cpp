// platform_metrics: fixed scheme colours of the standard Windows colour scheme, and the
// temporary folder from the environment.
#include "export/layout/platform_metrics.h"

#include <array>
#include <cstdlib>

namespace platform_metrics {
namespace {

constexpr std::int32_t rgb(std::int32_t r, std::int32_t g, std::int32_t b) {
  return r | (g << 8) | (b << 16);
}

// Indexed by the Windows system colour index (COLOR_SCROLLBAR 0 .. COLOR_MENUBAR 30).
constexpr std::array<std::int32_t, 31> kSchemeColors = {
    rgb(200, 200, 200),  // 0 scroll bar
    rgb(0, 0, 0),        // 1 desktop background
    rgb(153, 180, 209),  // 2 active caption
    rgb(191, 205, 219),  // 3 inactive caption
    rgb(240, 240, 240),  // 4 menu
    rgb(255, 255, 255),  // 5 window background
    rgb(100, 100, 100),  // 6 window frame
    rgb(0, 0, 0),        // 7 menu text
    rgb(0, 0, 0),        // 8 window text
    rgb(0, 0, 0),        // 9 caption text
    rgb(180, 180, 180),  // 10 active border
    rgb(244, 247, 252),  // 11 inactive border
    rgb(171, 171, 171),  // 12 application workspace
    rgb(0, 120, 215),    // 13 highlight
    rgb(255, 255, 255),  // 14 highlight text
    rgb(240, 240, 240),  // 15 button face
    rgb(160, 160, 160),  // 16 button shadow
    rgb(109, 109, 109),  // 17 grey text
    rgb(0, 0, 0),        // 18 button text
    rgb(0, 0, 0),        // 19 inactive caption text
    rgb(255, 255, 255),  // 20 button highlight
    rgb(105, 105, 105),  // 21 3D dark shadow
    rgb(227, 227, 227),  // 22 3D light
    rgb(0, 0, 0),        // 23 tooltip text
    rgb(255, 255, 225),  // 24 tooltip background
    0,                   // 25 not used
    rgb(0, 102, 204),    // 26 hot-tracked item
    rgb(185, 209, 234),  // 27 gradient of the active caption
    rgb(215, 228, 242),  // 28 gradient of the inactive caption
    rgb(0, 120, 215),    // 29 menu highlight
    rgb(240, 240, 240),  // 30 menu bar
};

}  // namespace

std::int32_t sys_color(std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(kSchemeColors.size())) return 0;
  return kSchemeColors[static_cast<std::size_t>(index)];
}

std::string temp_path() {
  const char* dir = std::getenv("TMPDIR");
  std::string path = (dir != nullptr && *dir != '\0') ? dir : "/tmp";
  if (path.back() != '/') path += '/';
  return path;
}

}  // namespace platform_metrics

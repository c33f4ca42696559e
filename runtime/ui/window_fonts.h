// The fonts the window layouts name. 宋体 and 黑体 are kept as the names the layouts
// give; on screen they fall back to an installed CJK font.
#pragma once

#include <QFont>

namespace rt {

class window_fonts {
 public:
  // 宋体 10 pt, normal weight: the font of every window and its controls.
  static QFont song_10();
  // 黑体 16 pt, normal weight.
  static QFont hei_16();
};

}  // namespace rt

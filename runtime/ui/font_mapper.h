// Screen fonts for the face names that windows and report definitions give. The names
// stay as given (the export writes them); a face that is not installed, such as 宋体 or
// 黑体, falls back to an installed CJK font so that Chinese text never shows as boxes.
#pragma once

#include <QFont>
#include <string>

namespace rt {

class font_mapper {
 public:
  // `points` is the size in points (a definition's font.height -10 is 10 points).
  static QFont font(const std::string& face, int points, int weight, bool italic, bool underline);
  // The installed family used on screen for `face`.
  static QString screen_family(const std::string& face);
};

}  // namespace rt

// The frame's background: a borderless, disabled child window behind the sheets that
// shows one picture, stretched over the window or at its natural size centred.
#pragma once

#include <QLabel>
#include <QRect>
#include <cstdint>
#include <string>

#include "runtime/ui/window.h"

namespace app {

class w_back : public rt::window {
 public:
  explicit w_back(QWidget* parent);

  void open_event() override;
  // Shows `as_picture` (a name relative to the working folder); a missing or unreadable
  // file leaves the window empty, silently.
  void init(const std::string& as_picture, bool as_isfullscreen);

  // Where the picture goes in a window of newwidth x newheight: stretched over it, or at
  // its natural size centred (halves truncated toward zero, never below 0).
  static QRect picture_rect(bool isfullscreen, std::int16_t oldwidth, std::int16_t oldheight,
                            std::int16_t newwidth, std::int16_t newheight);

  QLabel* p_1;
  bool isfullscreen = true;
  std::int16_t oldwidth = 0;
  std::int16_t oldheight = 0;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layout_picture(int newwidth, int newheight);
};

}  // namespace app

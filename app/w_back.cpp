// The background window; see w_back.h.
#include "app/w_back.h"

#include <QPixmap>
#include <QResizeEvent>
#include <algorithm>

#include "runtime/ui/layout_units.h"

namespace app {
namespace {
std::int16_t to_int16(int v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); }
}  // namespace

w_back::w_back(QWidget* parent)
    : rt::window(rt::window_type::child, parent), p_1(new QLabel(this)) {
  setObjectName("w_back");
  setAutoFillBackground(true);
  // Never takes input or focus. Not setEnabled(false): Qt would draw the picture greyed.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(rt::layout_units::rect_px(823, 360, 2016, 1208));
  place(p_1, 0, 0, 1458, 988);
  p_1->setAttribute(Qt::WA_TransparentForMouseEvents);
  p_1->setFocusPolicy(Qt::NoFocus);
  p_1->setScaledContents(true);
}

void w_back::open_event() {
  isfullscreen = true;
  oldheight = to_int16(p_1->height());
  oldwidth = to_int16(p_1->width());
}

void w_back::init(const std::string& as_picture, bool as_isfullscreen) {
  isfullscreen = as_isfullscreen;
  QPixmap picture;
  if (!as_picture.empty()) picture.load(QString::fromStdString(as_picture));
  if (picture.isNull()) {
    p_1->clear();
  } else {
    p_1->setPixmap(picture);
  }
  // The natural size of the picture; an empty control has none.
  p_1->resize(picture.size());
  oldheight = to_int16(p_1->height());
  oldwidth = to_int16(p_1->width());
  layout_picture(width(), height());
}

QRect w_back::picture_rect(bool full, std::int16_t ow, std::int16_t oh, std::int16_t nw,
                           std::int16_t nh) {
  if (full) return QRect(0, 0, nw, nh);
  // Halving truncates toward zero; a picture larger than the window starts at 0.
  const int ax = std::max(0, (nw - ow) / 2);
  const int ay = std::max(0, (nh - oh) / 2);
  return QRect(ax, ay, ow, oh);
}

void w_back::resizeEvent(QResizeEvent* event) {
  rt::window::resizeEvent(event);
  layout_picture(event->size().width(), event->size().height());
}

void w_back::layout_picture(int newwidth, int newheight) {
  p_1->setUpdatesEnabled(false);
  p_1->setGeometry(
      picture_rect(isfullscreen, oldwidth, oldheight, to_int16(newwidth), to_int16(newheight)));
  p_1->setUpdatesEnabled(true);
}

}  // namespace app

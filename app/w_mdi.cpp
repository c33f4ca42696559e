// The frame window; see w_mdi.h.
#include "app/w_mdi.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "app/m_main.h"
#include "runtime/ui/layout_units.h"

namespace app {
namespace {
QPointer<w_mdi>& open_frame() {
  static QPointer<w_mdi> frame;
  return frame;
}
}  // namespace

w_mdi::w_mdi() : menu_(std::make_unique<m_main>(this)) {
  setObjectName("w_mdi");
  setWindowTitle(QString::fromUtf8("沃岚簿记平台------------------------") + web_address);
  setGeometry(rt::layout_units::rect_px(823, 360, 2519, 1576));
  mdi_1()->viewport()->installEventFilter(this);
  open_frame() = this;
}

w_mdi::~w_mdi() = default;

w_mdi* w_mdi::current() {
  // A frame that has closed (Restart, close box) stays alive until its deferred deletion.
  w_mdi* frame = open_frame().data();
  return frame && frame->is_open() ? frame : nullptr;
}

void w_mdi::open_event() {
  SetMicroHelp(web_address);
  // Maximised; without a window manager to do it, the frame takes the screen's area.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    setGeometry(screen->availableGeometry());
  }
  setWindowState(windowState() | Qt::WindowMaximized);
}

void w_mdi::setpicture(const std::string& as_picture, bool as_isfullscreen) {
  mdipicturename = as_picture;
  mdiisfullscreen = as_isfullscreen;
  if (!mdipicture) return;
  mdipicture->init(mdipicturename, mdiisfullscreen);
  // Laid out at once over the client area (not the frame's outer size, which would
  // leave the picture too large until the next resize).
  mdipicture->resize(mdi_1()->viewport()->size());
}

void w_mdi::resize_handler(int newwidth, int newheight) {
  if (!mdipicture) {
    mdipicture = new w_back(mdi_1()->viewport());
    rt::Open(mdipicture.data());
    mdipicture->init(mdipicturename, mdiisfullscreen);
    mdipicture->move(0, 0);
    mdipicture->lower();
  }
  mdipicture->resize(newwidth, newheight);
}

QRect w_mdi::restored_geometry(const QRect& screen) {
  // Room above the frame for the window manager's title bar, and a margin on the other sides.
  const int title = 2 * QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
  const int margin = 8;
  const QRect designed = rt::layout_units::rect_px(823, 360, 2519, 1576);
  const int width = std::min(designed.width(), screen.width() - 2 * margin);
  const int height = std::min(designed.height(), screen.height() - title - margin);
  const int x =
      std::clamp(designed.x(), screen.left() + margin, screen.right() + 1 - margin - width);
  const int y =
      std::clamp(designed.y(), screen.top() + title, screen.bottom() + 1 - margin - height);
  return {x, y, width, height};
}

void w_mdi::changeEvent(QEvent* event) {
  rt::mdi_frame::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  const auto old_state = static_cast<QWindowStateChangeEvent*>(event)->oldState();
  const auto state = windowState();
  if (!(old_state & Qt::WindowMaximized) || (state & (Qt::WindowMaximized | Qt::WindowMinimized)))
    return;
  // Maximised, the frame had the whole screen as its place: restored there, its title bar
  // would be above the screen.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    setGeometry(restored_geometry(screen->availableGeometry()));
  }
}

bool w_mdi::eventFilter(QObject* watched, QEvent* event) {
  if (watched == mdi_1()->viewport() && event->type() == QEvent::Resize) {
    const QSize size = static_cast<QResizeEvent*>(event)->size();
    resize_handler(size.width(), size.height());
  }
  return rt::mdi_frame::eventFilter(watched, event);
}

}  // namespace app

// The windows painted during a wait; see wait_repaint.h.
#include "runtime/ui/wait_repaint.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "runtime/message/wait_sign.h"

namespace rt {

void install_wait_repaint() {
  set_wait_tick([] {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::X11ExcludeTimers);
  });
}

}  // namespace rt

// The windows painted during a wait; see wait_repaint.h.
#include "runtime/ui/wait_repaint.h"

#include <QApplication>
#include <QWidget>

#include "runtime/message/wait_sign.h"

namespace rt {

void install_wait_repaint() {
  set_wait_tick([] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible()) w->repaint();
    }
  });
}

}  // namespace rt

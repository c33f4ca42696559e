// The wait cursor; see wait_cursor.h.
#include "runtime/ui/wait_cursor.h"

#include <QApplication>
#include <QCursor>

#include "runtime/message/wait_sign.h"

namespace rt {

void install_wait_cursor() {
  set_wait_sign({[] { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); },
                 [] { QApplication::restoreOverrideCursor(); }});
}

}  // namespace rt

// The wait cursor; see wait_cursor.h.
#include "runtime/ui/wait_cursor.h"

#include <QApplication>
#include <QCursor>
#include <QTimer>

#include "runtime/message/wait_sign.h"

namespace rt {
namespace {

// The wait is over, and the cursor goes once what it changed is painted.
bool ending = false;

void end_after_paint() {
  if (!ending) return;
  // What the wait changed is drawn before the cursor goes: the views lay themselves out
  // after a change (posted before this), then every window paints what is due.
  QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  if (!ending) return;
  ending = false;
  QApplication::restoreOverrideCursor();
}

}  // namespace

void install_wait_cursor() {
  set_wait_sign({[] {
                   // A wait that starts again before the last one's paint keeps its cursor.
                   if (ending) {
                     ending = false;
                     return;
                   }
                   QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
                 },
                 [] {
                   // A pause (a message box, a dialog) shows the normal cursor at once; the end
                   // of the wait keeps the wait cursor up to the first paint after it.
                   if (wait_scope_standing()) {
                     QApplication::restoreOverrideCursor();
                     return;
                   }
                   ending = true;
                   QTimer::singleShot(0, qApp, [] { end_after_paint(); });
                 }});
}

}  // namespace rt

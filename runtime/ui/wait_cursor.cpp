// The wait cursor; see wait_cursor.h.
#include "runtime/ui/wait_cursor.h"

#include <QApplication>
#include <QCursor>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "runtime/message/wait_sign.h"

namespace rt {
namespace {

// The wait is over, and the cursor goes once what it changed is painted.
bool ending = false;
// Turns of the event loop spent waiting for a window the wait opened to be shown.
int waited_turns = 0;
// A window that never shows (one opened minimized, say) holds the cursor this long at most.
constexpr int kMostTurns = 50;
constexpr int kTurnMs = 10;

// A window the wait opened that the window system has not shown yet: it paints when it
// is shown.
bool window_to_show() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->windowHandle() && !w->windowHandle()->isExposed()) return true;
  }
  return false;
}

void end_after_paint() {
  if (!ending) return;
  if (window_to_show() && waited_turns++ < kMostTurns) {
    QTimer::singleShot(kTurnMs, qApp, [] { end_after_paint(); });
    return;
  }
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
                   waited_turns = 0;
                   QTimer::singleShot(0, qApp, [] { end_after_paint(); });
                 }});
}

}  // namespace rt

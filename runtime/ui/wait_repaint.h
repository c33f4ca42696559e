// The windows painted while the program waits on a database another program holds
// (runtime/message/wait_sign.h's tick): the window system's events other than input are
// handled, so that a window uncovered, moved or waiting to be painted shows its contents,
// while the person's input waits in its queue until the wait has ended, and no timer of the
// program runs meanwhile.
#pragma once

namespace rt {

// Installs the repaint as the wait's tick; call once after QApplication.
void install_wait_repaint();

}  // namespace rt

// The windows painted while the program waits on a database another program holds
// (runtime/message/wait_sign.h's tick): every shown window is painted anew, so that one
// uncovered or moved meanwhile shows its contents, and no event is handled, so that no input
// is taken and no other work of the program starts before the wait ends.
#pragma once

namespace rt {

// Installs the repaint as the wait's tick; call once after QApplication.
void install_wait_repaint();

}  // namespace rt

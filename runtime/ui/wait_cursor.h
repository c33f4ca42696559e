// The wait cursor as the sign of a wait (runtime/message/wait_sign.h): shown over every
// window of the program while a wait_scope stands, the normal cursor back when it ends.
#pragma once

namespace rt {

// Installs the wait cursor as the program's sign of a wait; call once after QApplication.
void install_wait_cursor();

}  // namespace rt

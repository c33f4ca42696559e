// The window fonts under the name the sign-in and password windows use; the fonts
// themselves live with the runtime's window controls.
#pragma once

#include "runtime/ui/window_fonts.h"

namespace app {

using window_fonts = rt::window_fonts;

}  // namespace app

// Registers the sheets of this library with the menu's sheet registry.
#pragma once

namespace app {

// w_xgmm (password change).
void register_app_sheets();

}  // namespace app

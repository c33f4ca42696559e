// Registers the sheets of this library with the menu's sheet registry.
#pragma once

namespace reconcile {

// w_yhckdz, w_dyhjye, w_xjrjztj, w_yhckrjztj, w_szmxb.
void register_reconcile_sheets();

}  // namespace reconcile

// Registers the reference-data sheets with the menu's sheet registry.
#pragma once

namespace refdata {

// w_yyzl, w_wldw, w_yhzl, w_yhwh (master-data editor) and w_jsfs.
void register_refdata_sheets();

}  // namespace refdata

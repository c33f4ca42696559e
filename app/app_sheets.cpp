// The application's own sheets.
#include "app/app_sheets.h"

#include "app/w_xgmm.h"
#include "runtime/ui/sheet_registry.h"

namespace app {

void register_app_sheets() {
  rt::sheet_registry::instance().add("w_xgmm", [] { return new w_xgmm; });
}

}  // namespace app

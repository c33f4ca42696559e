// Registering sheets; see sheet.h.
#include "sheetkit/sheet.h"

#include "runtime/ui/sheet_registry.h"

namespace sheetkit {

void register_sheet(const sheet& s, std::function<rt::window*()> make) {
  rt::sheet_registry::instance().add(s.class_name, std::move(make));
}

}  // namespace sheetkit

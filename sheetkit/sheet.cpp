// Registering sheets; see sheet.h.
#include "sheetkit/sheet.h"

#include "runtime/ui/sheet_registry.h"

namespace sheetkit {

void register_sheets(std::initializer_list<const sheet*> sheets) {
  auto& registry = rt::sheet_registry::instance();
  for (const sheet* s : sheets) {
    registry.add(s->class_name, [s] { return s->make(*s); });
  }
}

}  // namespace sheetkit

// Sheet factories by class name.
#include "runtime/ui/sheet_registry.h"

namespace rt {

// Keeps window factories by name in one registry, built on first use so that static initialisers
// can already register.
sheet_registry& sheet_registry::instance() {
  static sheet_registry registry;
  return registry;
}

void sheet_registry::add(const std::string& class_name, factory make) {
  // A name added again takes the later factory.
  factories_[class_name] = std::move(make);
}

bool sheet_registry::has(const std::string& class_name) const {
  return factories_.count(class_name) != 0;
}

window* sheet_registry::make(const std::string& class_name) const {
  const auto it = factories_.find(class_name);
  return it == factories_.end() ? nullptr : it->second();
}

}  // namespace rt

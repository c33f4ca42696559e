// The journal sheets; see journal_sheets.h.
#include "journal/journal_sheets.h"

#include "journal/w_xjrjzxg.h"
#include "journal/w_yhckxg.h"
#include "runtime/ui/sheet_registry.h"

namespace journal {

void register_journal_sheets() {
  auto& registry = rt::sheet_registry::instance();
  registry.add("w_xjrjzxg", [] { return new w_xjrjzxg; });
  registry.add("w_yhckxg", [] { return new w_yhckxg; });
}

}  // namespace journal

// The reconciliation and report sheets.
#include "reconcile/reconcile_sheets.h"

#include "reconcile/w_dyhjye.h"
#include "reconcile/w_period_report.h"
#include "reconcile/w_yhckdz.h"
#include "runtime/ui/sheet_registry.h"

namespace reconcile {

void register_reconcile_sheets() {
  auto& registry = rt::sheet_registry::instance();
  registry.add("w_yhckdz", [] { return new w_yhckdz; });
  registry.add("w_dyhjye", [] { return new w_dyhjye; });
  for (const w_period_report::member* m :
       {&w_period_report::xjrjztj, &w_period_report::yhckrjztj, &w_period_report::szmxb}) {
    registry.add(m->class_name, [m] { return new w_period_report(*m); });
  }
}

}  // namespace reconcile

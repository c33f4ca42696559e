// The reference-data sheets; see refdata_sheets.h.
#include "refdata/refdata_sheets.h"

#include "refdata/w_jsfs.h"
#include "refdata/w_master_data.h"
#include "refdata/w_yhwh.h"
#include "runtime/ui/sheet_registry.h"

namespace refdata {

void register_refdata_sheets() {
  auto& registry = rt::sheet_registry::instance();
  for (const master_data_sheet* sheet : {&sheet_yyzl, &sheet_wldw, &sheet_yhzl}) {
    registry.add(sheet->class_name, [sheet] { return new w_master_data(*sheet); });
  }
  registry.add(sheet_yhwh.class_name, [] { return new w_yhwh; });
  registry.add("w_jsfs", [] { return new w_jsfs; });
}

}  // namespace refdata

// The reconciliation and report sheets; see reconcile_sheets.h. The chart and the period
// reports share one layout (date_range_sheet); the reconciliation has its own.
#include "reconcile/reconcile_sheets.h"

#include "reconcile/w_dyhjye.h"
#include "reconcile/w_period_report.h"
#include "reconcile/w_yhckdz.h"

namespace reconcile::sheets {

using sheetkit::sheet;

// See sheetkit::sheet. The reconciliation lays itself out.
constexpr sheet w_yhckdz{.class_name = "w_yhckdz", .title = "银行存款对账"};
constexpr sheet w_dyhjye{.class_name = "w_dyhjye",
                         .title = "资金流动趋势图",
                         .dataobject = "dw_yezst",
                         .window_width = 2825,
                         .report_width = 2747};
constexpr sheet w_xjrjztj{.class_name = "w_xjrjztj",
                          .title = "现金日记账统计表",
                          .dataobject = "dw_xjrjztj",
                          .window_width = 2825,
                          .report_width = 2747};
constexpr sheet w_yhckrjztj{.class_name = "w_yhckrjztj",
                            .title = "银行存款日记账统计表",
                            .dataobject = "dw_yhckrjztj",
                            .window_width = 2825,
                            .report_width = 2747};
constexpr sheet w_szmxb{.class_name = "w_szmxb",
                        .title = "收入支出明细表",
                        .dataobject = "dw_cnmx",
                        .window_width = 3538,
                        .report_width = 3474};

}  // namespace reconcile::sheets

namespace reconcile {

void register_reconcile_sheets() {
  sheetkit::register_sheets<w_yhckdz>({&sheets::w_yhckdz});
  sheetkit::register_sheets<w_dyhjye>({&sheets::w_dyhjye});
  sheetkit::register_sheets<w_period_report>(
      {&sheets::w_xjrjztj, &sheets::w_yhckrjztj, &sheets::w_szmxb});
}

}  // namespace reconcile

// The reconciliation and report sheets; see reconcile_sheets.h. The chart and the period
// reports share one layout (date_range_sheet); the reconciliation has its own.
#include "reconcile/reconcile_sheets.h"

#include "reconcile/w_dyhjye.h"
#include "reconcile/w_period_report.h"
#include "reconcile/w_yhckdz.h"

namespace reconcile::sheets {

using sheetkit::sheet;

// Class name, title, definition, window and report widths: see sheetkit::sheet.
constexpr sheet w_yhckdz{"w_yhckdz", "银行存款对账"};
constexpr sheet w_dyhjye{"w_dyhjye", "资金流动趋势图", "dw_yezst", 2825, 2747};
constexpr sheet w_xjrjztj{"w_xjrjztj", "现金日记账统计表", "dw_xjrjztj", 2825, 2747};
constexpr sheet w_yhckrjztj{"w_yhckrjztj", "银行存款日记账统计表", "dw_yhckrjztj", 2825, 2747};
constexpr sheet w_szmxb{"w_szmxb", "收入支出明细表", "dw_cnmx", 3538, 3474};

}  // namespace reconcile::sheets

namespace reconcile {

void register_reconcile_sheets() {
  sheetkit::register_sheets<w_yhckdz>({&sheets::w_yhckdz});
  sheetkit::register_sheets<w_dyhjye>({&sheets::w_dyhjye});
  sheetkit::register_sheets<w_period_report>(
      {&sheets::w_xjrjztj, &sheets::w_yhckrjztj, &sheets::w_szmxb});
}

}  // namespace reconcile

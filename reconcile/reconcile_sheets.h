// The reconciliation and report sheets, each declared once: the bank reconciliation, the
// daily balance trend chart and the three period reports.
#pragma once

#include "sheetkit/sheet.h"

namespace reconcile {
namespace sheets {

extern const sheetkit::sheet w_yhckdz;     // 银行存款对账: bank reconciliation
extern const sheetkit::sheet w_dyhjye;     // 资金流动趋势图: daily balance trend chart
extern const sheetkit::sheet w_xjrjztj;    // 现金日记账统计表: cash journal statistics
extern const sheetkit::sheet w_yhckrjztj;  // 银行存款日记账统计表: bank journal statistics
extern const sheetkit::sheet w_szmxb;      // 收入支出明细表: income and expenditure detail

}  // namespace sheets

// Registers them with the menu's sheet registry.
void register_reconcile_sheets();

}  // namespace reconcile

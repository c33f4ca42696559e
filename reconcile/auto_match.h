// 自动对账 and 全部勾对 on the two report controls of the reconciliation: the shown rows
// of the journal side (借方金额, 贷方金额) and the statement side (银行借方, 银行贷方) are
// matched with match_ticks and the pairs ticked with the tick date; a row already ticked
// ("1") keeps its 勾对日期. Nothing is saved.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/report/report_control.h"

namespace reconcile {

bool is_ticked(const rt::report_control& dw, std::int32_t row);
// Ticks a shown row with `rq` unless it is ticked already.
void tick_row(rt::report_control& dw, std::int32_t row, const rt::report_value& rq);

// Ticks the matched pairs of the shown rows; returns the number of pairs.
std::size_t auto_match(rt::report_control& journal, rt::report_control& statement,
                       const rt::report_value& rq);
// Ticks every shown row of `dw`.
void tick_all(rt::report_control& dw, const rt::report_value& rq);

}  // namespace reconcile

// 自动对账 and 全部勾对 on the report controls; see auto_match.h.
#include "reconcile/auto_match.h"

#include <vector>

#include "reconcile/match_ticks.h"

namespace reconcile {
namespace {

// The shown rows of one side for the matching.
std::vector<match_row> shown_rows(const rt::report_control& dw, const char* in, const char* out) {
  std::vector<match_row> rows;
  const std::int32_t n = dw.RowCount();
  rows.reserve(static_cast<std::size_t>(n > 0 ? n : 0));
  for (std::int32_t r = 1; r <= n; ++r) {
    rows.push_back({dw.GetItemDecimal(r, in), dw.GetItemDecimal(r, out), !is_ticked(dw, r)});
  }
  return rows;
}

}  // namespace

bool is_ticked(const rt::report_control& dw, std::int32_t row) {
  return dw.GetItemString(row, "勾对").value_or("") == "1";
}

void tick_row(rt::report_control& dw, std::int32_t row, const rt::report_value& rq) {
  if (is_ticked(dw, row)) return;
  dw.SetItem(row, "勾对", rt::report_value::text("1"));
  dw.SetItem(row, "勾对日期", rq);
}

std::size_t auto_match(rt::report_control& journal, rt::report_control& statement,
                       const rt::report_value& rq) {
  if (journal.RowCount() < 1 || statement.RowCount() < 1) return 0;
  const std::vector<match_pair> pairs = match_ticks(shown_rows(journal, "借方金额", "贷方金额"),
                                                    shown_rows(statement, "银行借方", "银行贷方"));
  for (const match_pair& p : pairs) {
    tick_row(journal, static_cast<std::int32_t>(p.journal_row), rq);
    tick_row(statement, static_cast<std::int32_t>(p.statement_row), rq);
  }
  return pairs.size();
}

void tick_all(rt::report_control& dw, const rt::report_value& rq) {
  for (std::int32_t i = 1; i <= dw.RowCount(); ++i) tick_row(dw, i, rq);
}

}  // namespace reconcile

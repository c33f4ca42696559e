// 自动对账 and 全部勾对 on the report controls; see auto_match.h.
#include "reconcile/auto_match.h"

#include <vector>

#include "reconcile/match_ticks.h"

namespace reconcile {
namespace {

constexpr const char* kTick = "勾对";
constexpr const char* kTickDate = "勾对日期";

bool ticked_value(const rt::report_value& v) {
  return v.type() == rt::report_value::kind::text ? v.as_text() == "1" : v.to_text() == "1";
}

// The shown rows of one side for the matching, read by column number.
std::vector<match_row> shown_rows(const rt::report_control& dw, const char* in, const char* out) {
  const int in_column = dw.column_number(in);
  const int out_column = dw.column_number(out);
  const int tick_column = dw.column_number(kTick);
  std::vector<match_row> rows;
  const std::int32_t n = dw.RowCount();
  rows.reserve(static_cast<std::size_t>(n > 0 ? n : 0));
  for (std::int32_t r = 1; r <= n; ++r) {
    rows.push_back({dw.GetItem(r, in_column).to_decimal(), dw.GetItem(r, out_column).to_decimal(),
                    !ticked_value(dw.GetItem(r, tick_column))});
  }
  return rows;
}

}  // namespace

bool is_ticked(const rt::report_control& dw, std::int32_t row) {
  return ticked_value(dw.GetItem(row, kTick));
}

void tick_row(rt::report_control& dw, std::int32_t row, const rt::report_value& rq) {
  if (is_ticked(dw, row)) return;
  dw.SetItem(row, kTick, rt::report_value::text("1"));
  dw.SetItem(row, kTickDate, rq);
}

std::size_t auto_match(rt::report_control& journal, rt::report_control& statement,
                       const rt::report_value& rq) {
  if (journal.RowCount() < 1 || statement.RowCount() < 1) return 0;
  const std::vector<match_pair> pairs = match_ticks(shown_rows(journal, "借方金额", "贷方金额"),
                                                    shown_rows(statement, "银行借方", "银行贷方"));
  // Only open rows pair, so each marked row is ticked afresh; a side is ticked in row order,
  // which walks its rows (and the control's record of changed rows) front to back.
  std::vector<bool> journal_ticks(static_cast<std::size_t>(journal.RowCount()) + 1);
  std::vector<bool> statement_ticks(static_cast<std::size_t>(statement.RowCount()) + 1);
  for (const match_pair& p : pairs) {
    journal_ticks[static_cast<std::size_t>(p.journal_row)] = true;
    statement_ticks[static_cast<std::size_t>(p.statement_row)] = true;
  }
  const auto tick_marked = [&rq](rt::report_control& dw, const std::vector<bool>& marked) {
    for (std::size_t r = 1; r < marked.size(); ++r) {
      if (marked[r]) tick_row(dw, static_cast<std::int32_t>(r), rq);
    }
  };
  tick_marked(journal, journal_ticks);
  tick_marked(statement, statement_ticks);
  return pairs.size();
}

void tick_all(rt::report_control& dw, const rt::report_value& rq) {
  for (std::int32_t i = 1; i <= dw.RowCount(); ++i) tick_row(dw, i, rq);
}

}  // namespace reconcile

// The matching of 自动对账; see match_ticks.h.
#include "reconcile/match_ticks.h"

#include <deque>
#include <map>

namespace reconcile {
namespace {

using rt::decimal;

bool matchable(const std::optional<decimal>& amount) {
  return amount && *amount > decimal::of_long(0);
}

// Pairs each open row of `outer` whose amount `outer_amount` is positive with the earliest
// still unpaired open row of `inner` whose amount `inner_amount` is exactly equal.
template <typename OuterAmount, typename InnerAmount, typename Emit>
void pair_side(const std::vector<match_row>& outer, OuterAmount outer_amount,
               const std::vector<match_row>& inner, InnerAmount inner_amount, Emit emit) {
  // Decimals compare by value (100.0 equals 100.00), so the map's order is value order.
  std::map<decimal, std::deque<std::int64_t>> open_rows;
  for (std::size_t j = 0; j < inner.size(); ++j) {
    const auto& amount = inner_amount(inner[j]);
    if (inner[j].open && matchable(amount)) {
      open_rows[*amount].push_back(static_cast<std::int64_t>(j) + 1);
    }
  }
  for (std::size_t i = 0; i < outer.size(); ++i) {
    const auto& amount = outer_amount(outer[i]);
    if (!outer[i].open || !matchable(amount)) continue;
    const auto found = open_rows.find(*amount);
    if (found == open_rows.end() || found->second.empty()) continue;
    emit(static_cast<std::int64_t>(i) + 1, found->second.front());
    found->second.pop_front();
  }
}

}  // namespace

std::vector<match_pair> match_ticks(const std::vector<match_row>& journal,
                                    const std::vector<match_row>& statement) {
  std::vector<match_pair> pairs;
  // Receipts: journal 借方金额 against statement 银行贷方.
  pair_side(
      journal, [](const match_row& r) -> const auto& { return r.in; }, statement,
      [](const match_row& r) -> const auto& { return r.out; },
      [&](std::int64_t j, std::int64_t s) {
        pairs.push_back({j, s});
      });
  // Payments: statement 银行借方 against journal 贷方金额.
  pair_side(
      statement, [](const match_row& r) -> const auto& { return r.in; }, journal,
      [](const match_row& r) -> const auto& { return r.out; },
      [&](std::int64_t s, std::int64_t j) {
        pairs.push_back({j, s});
      });
  return pairs;
}

}  // namespace reconcile

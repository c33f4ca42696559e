// The matching of 自动对账; see match_ticks.h.
#include "reconcile/match_ticks.h"

#include <bit>

namespace reconcile {
namespace {

using rt::decimal;

// An amount as its exact units with trailing zero digits dropped (100.50 and 100.5 are the
// same key), so equal values have equal keys.
struct amount_key {
  std::int64_t units = 0;
  int scale = 0;
  bool operator==(const amount_key&) const = default;
};

std::optional<amount_key> key_of(const std::optional<decimal>& amount) {
  if (!amount || amount->units() <= 0) return std::nullopt;  // only positive amounts match
  const decimal d = amount->normalized();
  return amount_key{d.units(), d.scale()};
}

// The open rows of one side by amount: an open-addressing table from each amount to the
// first of its still unpaired rows, the rows of one amount chained in the order shown
// through `next_`. Every array is flat and sized once, so a lookup costs the same at any
// number of rows.
class amount_index {
 public:
  explicit amount_index(std::size_t rows)
      : slots_(std::bit_ceil(rows * 2 + 2)), next_(rows + 1, 0) {}

  // Adds row `row` (1-based, added in ascending order) under `key`.
  void add(const amount_key& key, std::uint32_t row) {
    slot& s = find(key);
    if (s.last == 0) {
      s.key = key;
      s.first = row;
    } else {
      next_[s.last] = row;
    }
    s.last = row;
  }

  // Takes the earliest unpaired row of `key`; 0 when none is left.
  std::uint32_t take(const amount_key& key) {
    slot& s = find(key);
    const std::uint32_t row = s.first;
    if (row != 0) s.first = next_[row];
    return row;
  }

 private:
  struct slot {
    amount_key key;
    std::uint32_t first = 0;  // 0: an empty slot, or an amount whose rows are all paired
    std::uint32_t last = 0;
  };

  static std::uint64_t hash(const amount_key& key) {
    std::uint64_t h = static_cast<std::uint64_t>(key.units) * 0x9E3779B97F4A7C15ull +
                      static_cast<std::uint64_t>(key.scale);
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 32);
  }

  // The slot of `key`, or the empty slot where it goes. A slot whose rows are all paired
  // keeps its key (its `last` stays set), so probing never stops early at it.
  slot& find(const amount_key& key) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash(key) & mask;; i = (i + 1) & mask) {
      slot& s = slots_[i];
      if (s.last == 0 || s.key == key) return s;
    }
  }

  std::vector<slot> slots_;          // at least twice as many as rows added, a power of two
  std::vector<std::uint32_t> next_;  // by row: the next row of the same amount, 0 none
};

// Pairs each open row of `outer` whose amount `outer_amount` is positive with the earliest
// still unpaired open row of `inner` whose amount `inner_amount` is exactly equal.
template <typename OuterAmount, typename InnerAmount, typename Emit>
void pair_side(const std::vector<match_row>& outer, OuterAmount outer_amount,
               const std::vector<match_row>& inner, InnerAmount inner_amount, Emit emit) {
  amount_index open_rows(inner.size());
  for (std::size_t j = 0; j < inner.size(); ++j) {
    if (!inner[j].open) continue;
    if (const auto key = key_of(inner_amount(inner[j]))) {
      open_rows.add(*key, static_cast<std::uint32_t>(j + 1));
    }
  }
  for (std::size_t i = 0; i < outer.size(); ++i) {
    if (!outer[i].open) continue;
    const auto key = key_of(outer_amount(outer[i]));
    if (!key) continue;
    if (const std::uint32_t j = open_rows.take(*key)) emit(static_cast<std::int64_t>(i) + 1, j);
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

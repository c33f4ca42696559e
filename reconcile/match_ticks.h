// The matching of 自动对账: which open journal rows and statement lines to tick as pairs of
// exactly equal positive amounts. A journal receipt (借方金额) pairs with a statement credit
// (银行贷方), a statement debit (银行借方) with a journal payment (贷方金额); each amount
// takes part in at most one pair, rows are taken in the order shown, and rows already
// ticked or left without a partner stay as they are. Matching goes through a flat hash table
// from each amount's exact units to the open rows of the other side, so a pair costs the
// same at any number of rows.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/report/decimal.h"

namespace reconcile {

// One shown row of either side: its two amounts (null when empty) and whether it is
// still open (not ticked).
struct match_row {
  std::optional<rt::decimal> in;   // journal 借方金额 / statement 银行借方
  std::optional<rt::decimal> out;  // journal 贷方金额 / statement 银行贷方
  bool open = true;
};

// A pair to tick: 1-based row numbers of the journal side and the statement side.
struct match_pair {
  std::int64_t journal_row;
  std::int64_t statement_row;
  bool operator==(const match_pair&) const = default;
};

// Receipt pairs first (in journal order), then payment pairs (in statement order).
std::vector<match_pair> match_ticks(const std::vector<match_row>& journal,
                                    const std::vector<match_row>& statement);

}  // namespace reconcile

// The matching of 自动对账 as a table of cases: one to one, exact amounts, only positive
// amounts, receipts against credits and debits against payments, open rows only, and the
// order of pairing.
#include "reconcile/match_ticks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using reconcile::match_pair;
using reconcile::match_row;
using reconcile::match_ticks;

// "100.00" an amount, "" empty; a leading '*' marks a ticked row.
match_row row(std::string in, std::string out) {
  match_row r;
  if (!in.empty() && in[0] == '*') {
    r.open = false;
    in.erase(0, 1);
  }
  if (!in.empty()) r.in = rt::decimal::parse(in);
  if (!out.empty()) r.out = rt::decimal::parse(out);
  return r;
}

struct match_case {
  const char* name;
  std::vector<match_row> journal;    // (借方金额, 贷方金额)
  std::vector<match_row> statement;  // (银行借方, 银行贷方)
  std::vector<match_pair> pairs;
};

TEST(match_ticks, Cases) {
  const std::vector<match_case> cases = {
      {"one receipt against two equal credits: one pair, the second credit open",
       {row("100.00", "0")},
       {row("0", "100.00"), row("0", "100.00")},
       {{1, 1}}},
      {"two receipts against one credit: one pair, the second receipt open",
       {row("100.00", "0"), row("100.00", "0")},
       {row("0", "100.00")},
       {{1, 1}}},
      {"100.00 against 100.01 never matches", {row("100.00", "0")}, {row("0", "100.01")}, {}},
      {"equal values of another scale match", {row("100.5", "0")}, {row("0", "100.50")}, {{1, 1}}},
      {"zero, negative and empty amounts never match, even when equal",
       {row("0", "0"), row("-5.00", "-5.00"), row("", "")},
       {row("0", "0"), row("-5.00", "-5.00"), row("", "")},
       {}},
      {"a receipt never matches a statement debit, nor a payment a credit",
       {row("50.00", "0"), row("0", "70.00")},
       {row("50.00", "0"), row("0", "70.00")},
       {}},
      {"a payment matches a statement debit", {row("0", "70.00")}, {row("70.00", "0")}, {{1, 1}}},
      {"a row with a receipt and a payment pairs in both passes",
       {row("30.00", "40.00")},
       {row("0", "30.00"), row("40.00", "0")},
       {{1, 1}, {1, 2}}},
      {"a statement line with a debit and a credit pairs in both passes",
       {row("30.00", "0"), row("0", "40.00")},
       {row("40.00", "30.00")},
       {{1, 1}, {2, 1}}},
      {"ticked rows take no part: the open partner further down is taken",
       {row("*20.00", "0"), row("20.00", "0")},
       {row("*0", "20.00"), row("0", "20.00")},
       {{2, 2}}},
      {"a ticked row with no open partner stays alone",
       {row("*20.00", "0")},
       {row("0", "20.00")},
       {}},
      {"rows pair in the order shown, earliest first",
       {row("10.00", "0"), row("20.00", "0"), row("10.00", "0"), row("0", "5.00"),
        row("0", "5.00")},
       {row("0", "20.00"), row("0", "10.00"), row("0", "10.00"), row("0", "10.00"),
        row("5.00", "0"), row("5.00", "0"), row("5.00", "0")},
       {{1, 2}, {2, 1}, {3, 3}, {4, 5}, {5, 6}}},
      {"no statement lines", {row("10.00", "0")}, {}, {}},
      {"no journal rows", {}, {row("0", "10.00")}, {}},
  };
  for (const match_case& c : cases) {
    EXPECT_EQ(match_ticks(c.journal, c.statement), c.pairs) << c.name;
  }
}

}  // namespace

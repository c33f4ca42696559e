// The matching of 自动对账 as a table of cases: one to one, exact amounts, only positive
// amounts, receipts against credits and debits against payments, open rows only, and the
// order of pairing; and against the plain one-to-one pairing written as two loops, on
// generated sides with many repeated amounts.
#include "reconcile/match_ticks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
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

// The pairing as the matching defines it, in two loops: each open row of the outer side
// with a positive amount takes the earliest open, still unpaired row of the inner side
// with an equal amount.
std::vector<match_pair> two_loop_pairs(const std::vector<match_row>& journal,
                                       const std::vector<match_row>& statement) {
  std::vector<match_pair> pairs;
  const auto positive = [](const std::optional<rt::decimal>& a) {
    return a && *a > rt::decimal::of_long(0);
  };
  std::vector<bool> taken(statement.size());
  for (std::size_t i = 0; i < journal.size(); ++i) {
    if (!journal[i].open || !positive(journal[i].in)) continue;
    for (std::size_t j = 0; j < statement.size(); ++j) {
      if (taken[j] || !statement[j].open || !positive(statement[j].out)) continue;
      if (*statement[j].out != *journal[i].in) continue;
      taken[j] = true;
      pairs.push_back({static_cast<std::int64_t>(i + 1), static_cast<std::int64_t>(j + 1)});
      break;
    }
  }
  std::vector<bool> used(journal.size());
  for (std::size_t i = 0; i < statement.size(); ++i) {
    if (!statement[i].open || !positive(statement[i].in)) continue;
    for (std::size_t j = 0; j < journal.size(); ++j) {
      if (used[j] || !journal[j].open || !positive(journal[j].out)) continue;
      if (*journal[j].out != *statement[i].in) continue;
      used[j] = true;
      pairs.push_back({static_cast<std::int64_t>(j + 1), static_cast<std::int64_t>(i + 1)});
      break;
    }
  }
  return pairs;
}

// A side of `n` rows with amounts drawn from `distinct` values (some empty, zero or
// negative, some written with another scale), a few rows ticked.
std::vector<match_row> generated_side(std::size_t n, int distinct, std::mt19937& random) {
  std::vector<match_row> rows(n);
  const auto amount = [&]() -> std::optional<rt::decimal> {
    const int v = static_cast<int>(random() % static_cast<unsigned>(distinct + 3)) - 2;
    if (v == -2) return std::nullopt;
    if (random() % 4 == 0) return rt::decimal(v * 10, 3);  // 1.230 beside 1.23
    return rt::decimal(v, 2);
  };
  for (auto& r : rows) {
    r.in = amount();
    r.out = amount();
    r.open = random() % 8 != 0;
  }
  return rows;
}

TEST(match_ticks, PairsAsTheTwoLoopsOnGeneratedSides) {
  struct size_case {
    std::size_t journal, statement;
    int distinct;
  };
  // Few amounts (long chains of equal ones), many (almost all distinct), uneven sides.
  const std::vector<size_case> sizes = {{1, 1, 1},        {7, 3, 2}, {50, 50, 3}, {200, 180, 40},
                                        {300, 300, 1000}, {0, 5, 2}, {400, 20, 5}};
  std::mt19937 random(20111);
  for (const size_case& c : sizes) {
    for (int k = 0; k < 5; ++k) {
      const auto journal = generated_side(c.journal, c.distinct, random);
      const auto statement = generated_side(c.statement, c.distinct, random);
      EXPECT_EQ(match_ticks(journal, statement), two_loop_pairs(journal, statement))
          << c.journal << " x " << c.statement << " rows, " << c.distinct << " amounts";
    }
  }
}

}  // namespace

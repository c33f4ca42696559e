// The report control's computed fields, aggregates and groups: the expression context the
// evaluator reads rows through. Aggregates and group indexes are built once per change of
// rows, values, filter or sort (a version number), so every per-row read is O(1) after one
// linear pass.
#include <cassert>
#include <functional>

#include "runtime/report/report_control_impl.h"

namespace rt {
namespace {

// The sum of two aggregated values. A value that is no number (null, a text, a date) adds
// nothing; two whole numbers past the 64-bit range add as exact decimals, which clamp.
report_value add_values(const report_value& a, const report_value& b) {
  if (!a.is_number()) return b.is_number() ? b : report_value();
  if (!b.is_number()) return a;
  using k = report_value::kind;
  // One double makes the sum a double. A long with a decimal falls through to the last line: long
  // 2 plus decimal 0.50 gives decimal 2.50.
  if (a.type() == k::double_ || b.type() == k::double_)
    return report_value::of_double(*a.to_double() + *b.to_double());
  std::int64_t sum = 0;
  if (a.type() == k::long_ && b.type() == k::long_ &&
      !__builtin_add_overflow(a.as_long(), b.as_long(), &sum))
    return report_value::of_long(sum);
  return report_value::of_decimal(*a.to_decimal() + *b.to_decimal());
}

// Gathers direct references, also those inside aggregate arguments; a field used twice is listed
// twice, which compute_cycle tolerates because a finished field returns at once.
void collect_compute_refs(const expr_node& n, std::vector<int>& out) {
  if (n.kind == expr_node::op::compute) out.push_back(n.index);
  for (const auto& a : n.args) collect_compute_refs(*a, out);
}

}  // namespace

// Depth-first walk over the references between computed fields. The result is the first field from
// which a cycle can be reached, not necessarily one on it: with 0 -> 1 -> 2 -> 1 it returns 0.
// Modify relies on this to refuse an expression that would make compute_value recurse without end.
std::optional<int> compute_cycle(const std::vector<compute_field>& computes) {
  std::size_t n = computes.size();
  std::vector<std::vector<int>> refs(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (computes[i].expr) collect_compute_refs(computes[i].expr->root(), refs[i]);
  }
  std::vector<int> state(n, 0);  // 0 not seen, 1 on the path, 2 done
  std::function<bool(int)> visit = [&](int i) {
    auto k = static_cast<std::size_t>(i);
    if (state[k] == 1) return true;
    if (state[k] == 2) return false;
    state[k] = 1;
    for (int j : refs[k]) {
      if (visit(j)) return true;
    }
    state[k] = 2;
    return false;
  };
  for (std::size_t i = 0; i < n; ++i) {
    if (visit(static_cast<int>(i))) return static_cast<int>(i);
  }
  return std::nullopt;
}

// --- expression context ------------------------------------------------------------------

report_value report_control::impl::column_value(std::int32_t row, int column) {
  // The row is 1-based, the column 0-based as in the definition's column list.
  const report_row* r = row_at(row);
  if (!r) return {};
  return r->get(static_cast<std::size_t>(column));
}

// Evaluated anew on each read; what is kept between reads is the aggregates inside the expression,
// in aggregate_value.
report_value report_control::impl::compute_value(std::int32_t row, int compute) {
  if (compute < 0 || compute >= static_cast<int>(computes.size())) return {};
  if (!row_at(row)) return {};
  return computes[static_cast<std::size_t>(compute)].expr->evaluate(*this, row);
}

std::int32_t report_control::impl::row_height(std::int32_t) {
  return def ? def->band_height("detail").value_or(0) : 0;
}

report_value report_control::impl::lookup_display(std::int32_t row, int column) {
  if (!row_at(row)) return {};
  return report_value::text(lookup_text(row, column));
}

// Numbers the groups of each level from 0 over the shown rows. A group is a run of neighbouring
// rows, so a value that returns further down opens a new group: the rows must be sorted by the
// group columns for one group per value.
void report_control::impl::ensure_groups() {
  if (groups_version == version) return;
  groups_version = version;
  std::size_t levels = def ? def->groups().size() : 0;
  group_levels.assign(levels, {});
  std::size_t n = rows->size();
  std::vector<std::vector<int>> by(levels);
  for (std::size_t l = 0; l < levels; ++l) {
    for (const auto& name : def->groups()[l].by) by[l].push_back(def->column_index(name));
  }
  for (std::size_t l = 0; l < levels; ++l) {
    auto& g = group_levels[l];
    g.group_of_row.resize(n);
    g.next_change.assign(n, 0);
    std::int32_t id = -1;
    for (std::size_t i = 0; i < n; ++i) {
      bool start = i == 0;
      // A change at an outer level also starts a group at the inner ones. With levels month and
      // day and rows (1, 5), (1, 6), (2, 6), the month groups are 0, 0, 1 and the day groups 0, 1,
      // 2, although the day stays 6.
      for (std::size_t up = 0; up <= l && !start; ++up) {
        for (int c : by[up]) {
          if (!(*rows)[i]->same_value(static_cast<std::size_t>(c), *(*rows)[i - 1])) {
            start = true;
            break;
          }
        }
      }
      if (start) ++id;
      g.group_of_row[i] = id;
    }
    g.groups = id + 1;
    std::int32_t next = 0;
    // Backwards, so that each row learns the nearest group start at or after itself, as a 1-based
    // row number. Groups 0, 0, 1 give 1, 3, 3; 0 means that no start follows.
    for (std::size_t i = n; i-- > 0;) {
      if (i == 0 || g.group_of_row[i] != g.group_of_row[i - 1])
        next = static_cast<std::int32_t>(i + 1);
      g.next_change[i] = next;
    }
  }
}

report_value report_control::impl::aggregate_value(const expr_node& node, std::int32_t row) {
  if (!row_at(row)) return {};
  // The key is the node's address, so whoever frees an expression must first erase its entries
  // here.
  auto& cache = aggregates[&node];
  if (cache.version != version) {
    // The inner read yields null, which the running computation skips, instead of recursing
    // without end.
    if (cache.busy) return {};  // a computed field that sums itself
    cache.busy = true;
    compute_aggregate(node, cache);
    cache.busy = false;
    cache.version = version;
  }
  if (node.aggregate == expr_node::agg::cumulative_sum) {
    const auto at = static_cast<std::size_t>(row - 1);
    // One running sum per row read, in the one form the cache chose.
    assert((cache.compact ? cache.decimals.size() : cache.values.size()) == rows->size());
    return cache.compact ? report_value::of_decimal(cache.decimals[at]) : cache.values[at];
  }
  // Index 0 aggregates over all rows; index n stands for group level n, counted from 1, and a
  // level the definition lacks gives null.
  if (node.index == 0) return cache.values.empty() ? report_value() : cache.values[0];
  ensure_groups();
  auto level = static_cast<std::size_t>(node.index - 1);
  if (level >= group_levels.size()) return {};
  return cache.values[static_cast<std::size_t>(
      group_levels[level].group_of_row[static_cast<std::size_t>(row - 1)])];
}

// Fills the cache in one pass over the shown rows. Evaluating the argument may enter
// aggregate_value again for another aggregate nested in it.
void report_control::impl::compute_aggregate(const expr_node& node, aggregate_cache& cache) {
  auto n = static_cast<std::int32_t>(rows->size());
  const expr_node& arg = *node.args[0];
  const group_index* g = nullptr;
  if (node.index > 0) {
    ensure_groups();
    auto level = static_cast<std::size_t>(node.index - 1);
    if (level < group_levels.size()) g = &group_levels[level];
  }
  auto group_of = [&](std::int32_t i) {
    return g ? g->group_of_row[static_cast<std::size_t>(i)] : 0;
  };
  if (node.aggregate == expr_node::agg::cumulative_sum) {
    // Decimals while every sum is one; at the first that is not, the sums so far move over to
    // report values.
    cache.values.clear();
    cache.decimals.clear();
    cache.decimals.reserve(static_cast<std::size_t>(n));
    cache.compact = true;
    // A sum starts as a long 0 and becomes a decimal with the first decimal added: 1.50, null,
    // 2.25 gives 1.50, 1.50, 3.75. A null in a group's first row leaves the long 0 there, and that
    // moves the whole cache to report values.
    report_value run = report_value::of_long(0);
    for (std::int32_t i = 0; i < n; ++i) {
      if (i > 0 && group_of(i) != group_of(i - 1)) run = report_value::of_long(0);
      run = add_values(run, report_expression::eval(arg, *this, i + 1));
      if (cache.compact && run.type() != report_value::kind::decimal) {
        cache.values.reserve(static_cast<std::size_t>(n));
        for (const decimal& d : cache.decimals) cache.values.push_back(report_value::of_decimal(d));
        cache.decimals = {};
        cache.compact = false;
      }
      if (cache.compact) {
        cache.decimals.push_back(run.as_decimal());
      } else {
        cache.values.push_back(run);
      }
    }
    return;
  }
  std::size_t groups = g ? static_cast<std::size_t>(g->groups) : 1;
  std::vector<report_value> acc(groups);
  std::vector<std::int64_t> counts(groups, 0);
  for (std::int32_t i = 0; i < n; ++i) {
    report_value v = report_expression::eval(arg, *this, i + 1);
    // Nulls count nowhere: 10, null, 20 has count 2 and average 15.
    if (v.is_null()) continue;
    auto gi = static_cast<std::size_t>(group_of(i));
    ++counts[gi];
    switch (node.aggregate) {
      case expr_node::agg::max:
      case expr_node::agg::min: {
        auto c =
            acc[gi].is_null() ? std::optional<std::strong_ordering>() : compare_values(v, acc[gi]);
        // The first value of a group is taken as it is; a later one that cannot be compared with
        // the kept value is passed over.
        bool take =
            acc[gi].is_null() || (c && (node.aggregate == expr_node::agg::max ? *c > 0 : *c < 0));
        if (take) acc[gi] = v;
        break;
      }
      case expr_node::agg::count:
        break;
      default:
        acc[gi] = add_values(acc[gi], v);
    }
  }
  cache.values.assign(groups, report_value());
  for (std::size_t gi = 0; gi < groups; ++gi) {
    switch (node.aggregate) {
      case expr_node::agg::count:
        cache.values[gi] = report_value::of_long(counts[gi]);
        break;
      // A group without values sums to 0, while its max, min and avg stay null.
      case expr_node::agg::sum:
        cache.values[gi] = acc[gi].is_null() ? report_value::of_long(0) : acc[gi];
        break;
      case expr_node::agg::avg: {
        if (counts[gi] == 0) break;
        auto s = acc[gi].to_decimal();
        auto q = decimal::divide(*s, decimal::of_long(counts[gi]));
        if (q) cache.values[gi] = report_value::of_decimal(*q);
        break;
      }
      default:
        cache.values[gi] = acc[gi];
    }
  }
}

// A row that starts a group is its own answer, so a caller stepping through the groups asks next
// from the row after it. With groups 0, 0, 1, row 1 gives 1 and row 2 gives 3. A missing
// definition or level gives -1; a row past the last gives 0.
std::int32_t report_control::FindGroupChange(std::int32_t row, int level) {
  if (!d_->def || level < 1 || level > static_cast<int>(d_->def->groups().size())) return -1;
  if (row < 1) row = 1;
  if (row > RowCount()) return 0;
  d_->ensure_groups();
  return d_->group_levels[static_cast<std::size_t>(level - 1)]
      .next_change[static_cast<std::size_t>(row - 1)];
}

std::optional<std::string> report_control::Evaluate(std::string_view expression, std::int32_t row) {
  if (!d_->def) return std::nullopt;
  const report_expression* e = d_->cached_expression(std::string(expression));
  if (!e) return std::nullopt;
  // Row 0 is let through, so an expression that reads no row can be evaluated even when there are
  // none.
  if (row < 0 || row > RowCount()) return std::nullopt;
  return e->evaluate(*d_, row).to_text();
}

}  // namespace rt

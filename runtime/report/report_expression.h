// The one expression language of the engine (computed fields, filters, property
// expressions, evaluation requests): numbers, quoted texts ('..' or "..", ~ escapes),
// column and computed-field names, + - * /, comparisons, and/or/not, parentheses, and the
// functions if, string, date, today, year, month, day, len, mid, trim, lower, upper, long,
// isnull, abs, round, rowheight, getrow, LookUpDisplay, and the aggregates sum, count,
// avg, max, min and cumulativeSum with "for all" or "for group N". Nulls propagate; an
// aggregate skips null values. Names are resolved when compiling, so an unknown name is
// a compile error.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/report/report_value.h"

namespace rt {

struct expr_node {
  enum class op {
    literal,
    column,
    compute,
    neg,
    not_,
    add,
    sub,
    mul,
    div,
    eq,
    ne,
    lt,
    le,
    gt,
    ge,
    and_,
    or_,
    call,
    aggregate
  };
  enum class agg { sum, count, avg, max, min, cumulative_sum };
  op kind = op::literal;
  report_value value;  // literal
  int index = 0;       // column or computed-field index (0-based); aggregate: group level, 0 all
  agg aggregate = agg::sum;
  std::string func;  // call: lower-case function name
  std::vector<std::unique_ptr<expr_node>> args;
};

// What an expression reads while it is evaluated for a row (1-based, shown rows).
class expression_context {
 public:
  virtual ~expression_context() = default;
  virtual report_value column_value(std::int32_t row, int column) = 0;
  virtual report_value compute_value(std::int32_t row, int compute) = 0;
  // The value of an aggregate node for a row (the control keeps its per-change cache).
  virtual report_value aggregate_value(const expr_node& node, std::int32_t row) = 0;
  virtual report_value lookup_display(std::int32_t row, int column) = 0;
  virtual std::int32_t row_height(std::int32_t row) = 0;
  virtual std::int32_t current_row_number() = 0;
};

// Resolves a name: {false, i} column i, {true, i} computed field i; null when unknown.
using expression_resolver = std::function<std::optional<std::pair<bool, int>>(std::string_view)>;

class report_expression {
 public:
  // Null on a syntax error or an unknown name or function; `error` says which.
  static std::unique_ptr<report_expression> compile(std::string_view text,
                                                    const expression_resolver& names,
                                                    std::string& error);

  report_value evaluate(expression_context& ctx, std::int32_t row) const {
    return eval(*root_, ctx, row);
  }
  static report_value eval(const expr_node& node, expression_context& ctx, std::int32_t row);
  // True when the value counts as true (a non-zero number); null and text are false.
  static bool truthy(const report_value& v);

  const expr_node& root() const { return *root_; }
  const std::string& text() const { return text_; }
  // Every aggregate node, outermost first.
  const std::vector<const expr_node*>& aggregates() const { return aggregates_; }

 private:
  std::string text_;
  std::unique_ptr<expr_node> root_;
  std::vector<const expr_node*> aggregates_;
};

}  // namespace rt

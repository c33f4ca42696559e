// Lexer, recursive-descent parser and evaluator of report expressions.
#include "runtime/report/report_expression.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "runtime/report/display_format.h"
#include "runtime/report/property_map.h"
#include "runtime/text/rt_functions.h"

namespace rt {
namespace {

// Words such as and, or, not, for, true and false have no kind of their own. They arrive as name,
// and the parser decides from their position what they mean.
enum class tok {
  end,
  number,
  text,
  name,
  lparen,
  rparen,
  comma,
  plus,
  minus,
  star,
  slash,
  eq,
  ne,
  lt,
  le,
  gt,
  ge,
  error
};

// For an error token the text holds the message to report. Punctuation and operators leave it
// empty, which is why describe falls back to the word "operator".
struct token {
  tok kind = tok::end;
  std::string text;  // name, number digits, or unescaped text
};

// Bytes from 0x80 up are accepted so that names may hold UTF-8 letters. The bytes are not decoded,
// so any non-ASCII character counts as part of a name.
bool name_start(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '#' || c >= 0x80;
}
bool name_char(unsigned char c) { return name_start(c) || (c >= '0' && c <= '9'); }

// Cuts the text into tokens on demand. It keeps a view and not a copy, so the characters must
// outlive the lexer.
class lexer {
 public:
  explicit lexer(std::string_view s) : s_(s) {}

  // Once the text is used up, each further call returns an end token again, so the parser may look
  // at the end as often as it likes. A sign is never part of a number: "1-2" gives number, minus,
  // number.
  token next() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\r' || s_[i_] == '\n'))
      ++i_;
    token t;
    if (i_ >= s_.size()) return t;
    unsigned char c = static_cast<unsigned char>(s_[i_]);
    if ((c >= '0' && c <= '9') ||
        (c == '.' && i_ + 1 < s_.size() && s_[i_ + 1] >= '0' && s_[i_ + 1] <= '9')) {
      std::size_t st = i_;
      while (i_ < s_.size() && ((s_[i_] >= '0' && s_[i_] <= '9') || s_[i_] == '.')) ++i_;
      if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
        // An e counts as an exponent only when digits follow, with or without a sign. Otherwise
        // the position goes back to the e: "2e5" is one number, while "2em" gives the number 2 and
        // then the name em.
        std::size_t save = i_++;
        if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
        if (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') {
          while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
        } else {
          i_ = save;
        }
      }
      t.kind = tok::number;
      t.text = std::string(s_.substr(st, i_ - st));
      return t;
    }
    if (c == '\'' || c == '"') {
      char q = static_cast<char>(c);
      ++i_;
      for (;;) {
        // Reached when no closing quote was found, also when the last quote was escaped, as in
        // 'abc~'.
        if (i_ >= s_.size()) {
          t.kind = tok::error;
          t.text = "unterminated text";
          return t;
        }
        char ch = s_[i_++];
        if (ch == q) break;
        // A tilde takes the next character with it before the quote test can see it, so ~' and ~"
        // put a quote into the text and ~~ puts in a tilde. Letters other than t, r and n stand
        // for themselves.
        if (ch == '~' && i_ < s_.size()) {
          char e = s_[i_++];
          switch (e) {
            case 't':
              t.text += '\t';
              break;
            case 'r':
              t.text += '\r';
              break;
            case 'n':
              t.text += '\n';
              break;
            default:
              t.text += e;
          }
          continue;
        }
        t.text += ch;
      }
      t.kind = tok::text;
      return t;
    }
    if (name_start(c)) {
      std::size_t st = i_;
      while (i_ < s_.size() && name_char(static_cast<unsigned char>(s_[i_]))) ++i_;
      t.kind = tok::name;
      t.text = std::string(s_.substr(st, i_ - st));
      return t;
    }
    // The character is consumed before it is classified, so the lexer moves on even when the
    // result is an error token.
    ++i_;
    static constexpr std::pair<char, tok> single[] = {
        {'(', tok::lparen}, {')', tok::rparen}, {',', tok::comma}, {'+', tok::plus},
        {'-', tok::minus},  {'*', tok::star},   {'/', tok::slash}, {'=', tok::eq}};
    for (const auto& [ch, kind] : single) {
      if (c == static_cast<unsigned char>(ch)) {
        t.kind = kind;
        return t;
      }
    }
    // Takes the next character when it is `n`.
    auto then = [this](char n) {
      if (i_ >= s_.size() || s_[i_] != n) return false;
      ++i_;
      return true;
    };
    if (c == '!' && then('=')) {
      t.kind = tok::ne;
      return t;
    }
    if (c == '<') {
      // Both "<>" and "!=" become ne. The order of the two tests does not matter, since then()
      // consumes a character only when it matches.
      t.kind = then('=') ? tok::le : then('>') ? tok::ne : tok::lt;
      return t;
    }
    if (c == '>') {
      t.kind = then('=') ? tok::ge : tok::gt;
      return t;
    }
    t.kind = tok::error;
    t.text = std::string("unexpected character '") + static_cast<char>(c) + "'";
    return t;
  }

 private:
  std::string_view s_;
  std::size_t i_ = 0;
};

struct function_info {
  const char* name;
  int min_args;
  int max_args;
};

// Names are in lower case because parse_call compares them with the lowered name. The aggregates
// are not listed here; parse_call tries those first.
const function_info functions[] = {
    {"if", 3, 3},     {"string", 1, 2},     {"date", 1, 1},          {"today", 0, 0},
    {"year", 1, 1},   {"month", 1, 1},      {"day", 1, 1},           {"len", 1, 1},
    {"mid", 2, 3},    {"trim", 1, 1},       {"lower", 1, 1},         {"upper", 1, 1},
    {"long", 1, 1},   {"integer", 1, 1},    {"number", 1, 1},        {"dec", 1, 1},
    {"isnull", 1, 1}, {"abs", 1, 1},        {"round", 2, 2},         {"rowheight", 0, 0},
    {"getrow", 0, 0}, {"currentrow", 0, 0}, {"lookupdisplay", 1, 1}, {"left", 2, 2},
    {"right", 2, 2},  {"pos", 2, 3},
};

// Works with one token of lookahead in cur_. Each grammar level calls the next tighter one: or,
// and, not, comparison, + and -, * and /, sign, primary. A null result means that the parse has
// failed and the message is set, so callers just pass the null up.
class parser {
 public:
  parser(std::string_view text, const expression_resolver& names, std::string& error,
         std::vector<const expr_node*>& aggs)
      : lex_(text), names_(names), error_(error), aggs_(aggs) {
    // Loads the first token, because the parse methods expect cur_ to hold the token they are
    // about to judge.
    advance();
  }

  std::unique_ptr<expr_node> parse_all() {
    auto n = parse_or();
    if (!n) return nullptr;
    // An error token ends the operator loops like any foreign token. Testing for it first reports
    // the lexer's own message instead of a general "unexpected".
    if (cur_.kind == tok::error) return fail(cur_.text);
    if (cur_.kind != tok::end) return fail("unexpected '" + describe(cur_) + "'");
    return n;
  }

 private:
  // Nesting is bounded so that parsing, evaluating and freeing a tree stay well within the
  // stack.
  static constexpr int max_depth = 200;
  // Raises the depth for as long as a parse call is open and lowers it on each way out, early
  // error returns included.
  struct nesting {
    explicit nesting(int& depth) : depth_(depth) { ++depth_; }
    ~nesting() { --depth_; }
    int& depth_;
  };

  static std::string describe(const token& t) {
    switch (t.kind) {
      case tok::end:
        return "end";
      case tok::lparen:
        return "(";
      case tok::rparen:
        return ")";
      case tok::comma:
        return ",";
      default:
        return t.text.empty() ? "operator" : t.text;
    }
  }

  void advance() { cur_ = lex_.next(); }

  bool is_word(std::string_view w) const { return cur_.kind == tok::name && iequals(cur_.text, w); }

  std::unique_ptr<expr_node> fail(std::string msg) {
    // The first message wins, since it is set where the parse broke; an outer level that fails
    // afterwards cannot replace it. This relies on compile clearing the string beforehand.
    if (error_.empty()) error_ = std::move(msg);
    return nullptr;
  }

  // The left operand becomes args[0] and the right one args[1]. The evaluator depends on this
  // order for subtraction, division, comparisons and short-circuiting.
  static std::unique_ptr<expr_node> binary(expr_node::op o, std::unique_ptr<expr_node> a,
                                           std::unique_ptr<expr_node> b) {
    auto n = std::make_unique<expr_node>();
    n->kind = o;
    n->args.push_back(std::move(a));
    n->args.push_back(std::move(b));
    return n;
  }

  // Loosest level, and the entry point for parentheses and function arguments as well. Looping
  // instead of recursing makes equal operators group from the left.
  std::unique_ptr<expr_node> parse_or() {
    auto a = parse_and();
    while (a && is_word("or")) {
      advance();
      auto b = parse_and();
      if (!b) return nullptr;
      a = binary(expr_node::op::or_, std::move(a), std::move(b));
    }
    return a;
  }

  std::unique_ptr<expr_node> parse_and() {
    auto a = parse_not();
    while (a && is_word("and")) {
      advance();
      auto b = parse_not();
      if (!b) return nullptr;
      a = binary(expr_node::op::and_, std::move(a), std::move(b));
    }
    return a;
  }

  std::unique_ptr<expr_node> parse_not() {
    // Only this method and parse_unary count depth, and nested parentheses pass through both, so a
    // pair costs two levels. With the limit of 200, 99 nested parentheses are accepted and the
    // hundredth is refused here.
    if (depth_ >= max_depth) return fail("expression nested too deeply");
    const nesting level(depth_);
    // The operand is parsed by this same level, so "not" takes in a whole comparison: "not a = b"
    // means not (a = b).
    if (is_word("not")) {
      advance();
      auto a = parse_not();
      if (!a) return nullptr;
      auto n = std::make_unique<expr_node>();
      n->kind = expr_node::op::not_;
      n->args.push_back(std::move(a));
      return n;
    }
    return parse_compare();
  }

  // Takes at most one comparison. In "a < b < c" the second sign stays unread, and parse_all then
  // rejects it as unexpected.
  std::unique_ptr<expr_node> parse_compare() {
    auto a = parse_add();
    if (!a) return nullptr;
    expr_node::op o;
    switch (cur_.kind) {
      case tok::eq:
        o = expr_node::op::eq;
        break;
      case tok::ne:
        o = expr_node::op::ne;
        break;
      case tok::lt:
        o = expr_node::op::lt;
        break;
      case tok::le:
        o = expr_node::op::le;
        break;
      case tok::gt:
        o = expr_node::op::gt;
        break;
      case tok::ge:
        o = expr_node::op::ge;
        break;
      default:
        return a;
    }
    advance();
    auto b = parse_add();
    if (!b) return nullptr;
    return binary(o, std::move(a), std::move(b));
  }

  // Groups from the left: 10 - 3 - 2 is built as (10 - 3) - 2 and gives 5.
  std::unique_ptr<expr_node> parse_add() {
    auto a = parse_mul();
    while (a && (cur_.kind == tok::plus || cur_.kind == tok::minus)) {
      auto o = cur_.kind == tok::plus ? expr_node::op::add : expr_node::op::sub;
      advance();
      auto b = parse_mul();
      if (!b) return nullptr;
      a = binary(o, std::move(a), std::move(b));
    }
    return a;
  }

  std::unique_ptr<expr_node> parse_mul() {
    auto a = parse_unary();
    while (a && (cur_.kind == tok::star || cur_.kind == tok::slash)) {
      auto o = cur_.kind == tok::star ? expr_node::op::mul : expr_node::op::div;
      advance();
      auto b = parse_unary();
      if (!b) return nullptr;
      a = binary(o, std::move(a), std::move(b));
    }
    return a;
  }

  // A sign binds tighter than * and /, so -2 * 3 is (-2) * 3. Signs may be repeated, and a plus
  // adds no node to the tree.
  std::unique_ptr<expr_node> parse_unary() {
    if (depth_ >= max_depth) return fail("expression nested too deeply");
    const nesting level(depth_);
    if (cur_.kind == tok::minus || cur_.kind == tok::plus) {
      bool neg = cur_.kind == tok::minus;
      advance();
      auto a = parse_unary();
      if (!a || !neg) return a;
      auto n = std::make_unique<expr_node>();
      n->kind = expr_node::op::neg;
      n->args.push_back(std::move(a));
      return n;
    }
    return parse_primary();
  }

  std::unique_ptr<expr_node> parse_primary() {
    // A copy is needed because advance() overwrites cur_ while the text is still in use below.
    token t = cur_;
    switch (t.kind) {
      case tok::error:
        return fail(t.text);
      case tok::end:
        return fail("unexpected end of expression");
      case tok::number: {
        advance();
        auto n = std::make_unique<expr_node>();
        // Up to 17 digits fit into 64 bits, so strtoll cannot overflow here. Longer numbers, and
        // those with a point or an exponent, are tried as decimal first, and become double only if
        // decimal::parse refuses them.
        if (t.text.find_first_of(".eE") == std::string::npos && t.text.size() < 18) {
          n->value = report_value::of_long(std::strtoll(t.text.c_str(), nullptr, 10));
        } else if (auto d = decimal::parse(t.text)) {
          n->value = report_value::of_decimal(*d);
        } else {
          // Read with a point whatever the process locale.
          double v = 0;
          std::from_chars(t.text.data(), t.text.data() + t.text.size(), v);
          n->value = report_value::of_double(v);
        }
        return n;
      }
      case tok::text: {
        advance();
        auto n = std::make_unique<expr_node>();
        n->value = report_value::text(t.text);
        return n;
      }
      case tok::lparen: {
        advance();
        auto n = parse_or();
        if (!n) return nullptr;
        if (cur_.kind != tok::rparen) return fail("missing ')'");
        advance();
        return n;
      }
      case tok::name:
        break;
      default:
        return fail("unexpected '" + describe(t) + "'");
    }
    advance();
    // An opening parenthesis decides that a name is a function, so a column that shares its name
    // with a function can still be used without parentheses.
    if (cur_.kind == tok::lparen) return parse_call(t.text);
    std::string lname = ascii_lower(t.text);
    // Tested before the resolver is asked, so these two words, in any letter case, are constants
    // even if a column has such a name.
    if (lname == "true" || lname == "false") {
      auto n = std::make_unique<expr_node>();
      n->value = report_value::of_long(lname == "true" ? 1 : 0);
      return n;
    }
    // The name is passed on as written, so matching of letter case is up to the resolver. Only the
    // index is kept in the node, so a compiled expression is tied to the column and computed-field
    // numbering it was compiled against.
    auto ref = names_(t.text);
    if (!ref) return fail("unknown name " + t.text);
    auto n = std::make_unique<expr_node>();
    n->kind = ref->first ? expr_node::op::compute : expr_node::op::column;
    n->index = ref->second;
    return n;
  }

  std::unique_ptr<expr_node> parse_call(const std::string& name) {
    std::string f = ascii_lower(name);
    advance();  // (
    static const std::pair<const char*, expr_node::agg> aggs[] = {
        {"sum", expr_node::agg::sum}, {"count", expr_node::agg::count},
        {"avg", expr_node::agg::avg}, {"max", expr_node::agg::max},
        {"min", expr_node::agg::min}, {"cumulativesum", expr_node::agg::cumulative_sum}};
    for (const auto& [aname, kind] : aggs) {
      if (f != aname) continue;
      auto n = std::make_unique<expr_node>();
      n->kind = expr_node::op::aggregate;
      n->aggregate = kind;
      // The argument stops at "for" by itself, since that word is no operator. "sum(x for group
      // 2)" sets index to 2; with "for all", or with no "for", index keeps its 0.
      auto arg = parse_or();
      if (!arg) return nullptr;
      n->args.push_back(std::move(arg));
      if (is_word("for")) {
        advance();
        if (is_word("all")) {
          advance();
        } else if (is_word("group")) {
          advance();
          if (cur_.kind != tok::number) return fail("expected a group level after 'for group'");
          n->index = std::atoi(cur_.text.c_str());
          advance();
        } else {
          return fail("expected 'all' or 'group N' after 'for'");
        }
      }
      // Further arguments (such as distinct) are not used.
      if (cur_.kind != tok::rparen) return fail("missing ')' after " + name);
      advance();
      // The list borrows the node, which the tree owns. Moving the unique_ptr up into parent nodes
      // does not move the node itself, so the pointer stays good as long as the tree lives.
      aggs_.push_back(n.get());
      return n;
    }
    const function_info* info = nullptr;
    for (const auto& fi : functions) {
      if (f == fi.name) info = &fi;
    }
    // Checked before the arguments are read, so a misspelt function is reported by name and not
    // through some error inside its arguments.
    if (!info) return fail("unknown function " + name);
    auto n = std::make_unique<expr_node>();
    n->kind = expr_node::op::call;
    n->func = f;
    if (cur_.kind != tok::rparen) {
      for (;;) {
        auto arg = parse_or();
        if (!arg) return nullptr;
        n->args.push_back(std::move(arg));
        // After a comma another argument must follow: "len(a,)" fails in parse_primary at the
        // closing parenthesis.
        if (cur_.kind == tok::comma) {
          advance();
          continue;
        }
        break;
      }
    }
    if (cur_.kind != tok::rparen) return fail("missing ')' after " + name);
    advance();
    int argc = static_cast<int>(n->args.size());
    // The function call() indexes its arguments without checking how many there are, and relies on
    // this test.
    if (argc < info->min_args || argc > info->max_args)
      return fail("wrong number of arguments to " + name);
    // The evaluator reads the column index straight from this argument's node and never evaluates
    // it, so any other kind of node would give a meaningless index.
    if (f == "lookupdisplay" && n->args[0]->kind != expr_node::op::column)
      return fail("LookUpDisplay needs a column");
    return n;
  }

  lexer lex_;
  token cur_;
  // This and the next two members refer to objects of the caller, so a parser must not outlive the
  // compile call that creates it.
  const expression_resolver& names_;
  std::string& error_;
  std::vector<const expr_node*>& aggs_;
  int depth_ = 0;
};

using k = report_value::kind;

report_value bool_value(bool b) { return report_value::of_long(b ? 1 : 0); }

// Numbers combine as long with long, double with double, else exact decimal.
report_value arithmetic(expr_node::op o, const report_value& a, const report_value& b) {
  if (a.is_null() || b.is_null()) return {};
  // Only text with text is joined. Text with a number is not converted and gives null at the next
  // test.
  if (o == expr_node::op::add && a.type() == k::text && b.type() == k::text)
    return report_value::text(a.as_text() + b.as_text());
  if (!a.is_number() || !b.is_number()) return {};
  if (a.type() == k::double_ || b.type() == k::double_) {
    double x = *a.to_double();
    double y = *b.to_double();
    switch (o) {
      case expr_node::op::add:
        return report_value::of_double(x + y);
      case expr_node::op::sub:
        return report_value::of_double(x - y);
      case expr_node::op::mul:
        return report_value::of_double(x * y);
      default:
        // Division by zero gives null here and not an infinity.
        return y == 0 ? report_value() : report_value::of_double(x / y);
    }
  }
  // Division of two longs skips this branch, so 7 / 2 is worked out in decimal and not cut to 3.
  if (a.type() == k::long_ && b.type() == k::long_ && o != expr_node::op::div) {
    std::int64_t x = a.as_long();
    std::int64_t y = b.as_long();
    std::int64_t r = 0;
    const bool over = o == expr_node::op::add   ? __builtin_add_overflow(x, y, &r)
                      : o == expr_node::op::sub ? __builtin_sub_overflow(x, y, &r)
                                                : __builtin_mul_overflow(x, y, &r);
    // Past the 64-bit range the exact decimals below clamp instead.
    if (!over) return report_value::of_long(r);
  }
  decimal x = *a.to_decimal();
  decimal y = *b.to_decimal();
  switch (o) {
    case expr_node::op::add:
      return report_value::of_decimal(x + y);
    case expr_node::op::sub:
      return report_value::of_decimal(x - y);
    case expr_node::op::mul:
      return report_value::of_decimal(x * y);
    default: {
      auto q = decimal::divide(x, y);
      return q ? report_value::of_decimal(*q) : report_value();
    }
  }
}

// A text compared with a date reads as a date.
std::optional<std::strong_ordering> compare_mixed(const report_value& a, const report_value& b) {
  // Text that cannot be read as a date gives no ordering, which eval turns into null and not into
  // false. A datetime against a text is not handled here and goes to compare_values.
  if (a.type() == k::date && b.type() == k::text) {
    auto d = parse_date(b.as_text());
    if (!d) return std::nullopt;
    return a.as_date() <=> *d;
  }
  if (a.type() == k::text && b.type() == k::date) {
    auto d = parse_date(a.as_text());
    if (!d) return std::nullopt;
    return *d <=> b.as_date();
  }
  return compare_values(a, b);
}

std::optional<date_value> date_of(const report_value& v) {
  switch (v.type()) {
    case k::date:
      return v.as_date();
    case k::datetime:
      return v.as_datetime().date;
    case k::text:
      return parse_date(v.as_text());
    default:
      return std::nullopt;
  }
}

// Byte offset of the n-th character (0-based) of UTF-8 text.
std::size_t char_offset(std::string_view s, std::size_t n) {
  std::size_t i = 0;
  while (i < s.size() && n > 0) {
    // Bytes of the form 10xxxxxx continue a character, so they are skipped together with its first
    // byte. For "aéb" and n = 2 the result is 3, as é takes two bytes. An n past the end gives the
    // size of the text.
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    --n;
  }
  return i;
}

// Empty for dates, nulls and text that is no number; callers turn that into a null result.
std::optional<std::int64_t> long_of(const report_value& v) {
  if (v.is_number()) return v.to_decimal()->to_long();
  if (v.type() == k::text) {
    auto d = decimal::parse(v.as_text());
    if (d) return d->to_long();
  }
  return std::nullopt;
}

// The order of the tests matters. First come the functions that must not, or need not, have their
// arguments evaluated, then isnull, then a common null test, and after it the functions that may
// assume that no argument is null.
report_value call(const expr_node& n, expression_context& ctx, std::int32_t row) {
  const std::string& f = n.func;
  if (f == "if") {
    auto c = report_expression::eval(*n.args[0], ctx, row);
    // Only the chosen branch is evaluated. A null condition is not truthy, so it selects the third
    // argument.
    return report_expression::eval(*n.args[report_expression::truthy(c) ? 1 : 2], ctx, row);
  }
  if (f == "today") return report_value::of_date(today_date());
  if (f == "rowheight") return report_value::of_long(ctx.row_height(row));
  if (f == "getrow") return report_value::of_long(row);
  if (f == "currentrow") return report_value::of_long(ctx.current_row_number());
  if (f == "lookupdisplay") return ctx.lookup_display(row, n.args[0]->index);
  std::vector<report_value> a;
  a.reserve(n.args.size());
  for (const auto& arg : n.args) a.push_back(report_expression::eval(*arg, ctx, row));
  // Must stay ahead of the loop below, which would answer null for the very value this function is
  // meant to detect.
  if (f == "isnull") return bool_value(a[0].is_null());
  for (const auto& v : a) {
    if (v.is_null()) return {};
  }
  if (f == "string") {
    if (a.size() == 1) return report_value::text(general_text(a[0]));
    if (a[1].type() != k::text) return {};
    return report_value::text(format_value(a[0], a[1].as_text()));
  }
  if (f == "date") {
    auto d = date_of(a[0]);
    return d ? report_value::of_date(*d) : report_value();
  }
  if (f == "year" || f == "month" || f == "day") {
    auto d = date_of(a[0]);
    if (!d) return {};
    if (f == "year") return report_value::of_long(static_cast<int>(d->year()));
    if (f == "month") return report_value::of_long(static_cast<unsigned>(d->month()));
    return report_value::of_long(static_cast<unsigned>(d->day()));
  }
  if (f == "len") {
    if (a[0].type() != k::text) return {};
    return report_value::of_long(static_cast<std::int64_t>(utf8_length(a[0].as_text())));
  }
  if (f == "mid" || f == "left" || f == "right") {
    if (a[0].type() != k::text) return {};
    const std::string& s = a[0].as_text();
    // Positions and counts are in characters, starting at 1, and are turned into byte offsets only
    // at the end.
    std::int64_t total = static_cast<std::int64_t>(utf8_length(s));
    std::int64_t start = 1;
    std::int64_t count = total;
    if (f == "mid") {
      auto st = long_of(a[1]);
      if (!st) return {};
      start = *st;
      if (a.size() > 2) {
        auto c = long_of(a[2]);
        if (!c) return {};
        count = *c;
      }
    } else {
      auto c = long_of(a[1]);
      if (!c) return {};
      count = *c;
      // For right('hello', 2) the total is 5 and start becomes 4, which leaves "lo". The clamp
      // keeps start from falling below 1 when more characters are asked for than there are.
      if (f == "right") start = total - std::clamp(count, std::int64_t{0}, total) + 1;
    }
    // A start before the text is moved to 1 without shortening the count: mid('abc', -1, 2) gives
    // "ab".
    if (start < 1) start = 1;
    if (count < 0) count = 0;
    if (count > total) count = total;  // keeps start - 1 + count in range
    if (start > total) return report_value::text("");
    std::size_t b = char_offset(s, static_cast<std::size_t>(start - 1));
    // For mid('hello', 2, 3) the offsets are 1 and min(5, 4) = 4, which cuts out "ell".
    std::size_t e = char_offset(s, static_cast<std::size_t>(std::min(total, start - 1 + count)));
    return report_value::text(s.substr(b, e - b));
  }
  if (f == "pos") {
    if (a[0].type() != k::text || a[1].type() != k::text) return {};
    std::size_t from = 0;
    if (a.size() > 2) {
      auto st = long_of(a[2]);
      if (!st || *st < 1) return {};
      // The search runs on bytes, so the starting character is converted to a byte offset, and the
      // hit is converted back by counting the characters before it. In 'éa' the letter a is at
      // byte 2 and the result is 2; 0 means not found.
      from = char_offset(a[0].as_text(), static_cast<std::size_t>(*st - 1));
    }
    std::size_t p = a[0].as_text().find(a[1].as_text(), from);
    if (p == std::string::npos) return report_value::of_long(0);
    return report_value::of_long(
        static_cast<std::int64_t>(utf8_length(std::string_view(a[0].as_text()).substr(0, p))) + 1);
  }
  if (f == "trim")
    return a[0].type() == k::text ? report_value::text(*Trim(a[0].as_text())) : report_value();
  if (f == "lower" || f == "upper") {
    if (a[0].type() != k::text) return {};
    if (f == "lower") return report_value::text(ascii_lower(a[0].as_text()));
    std::string s = a[0].as_text();
    for (char& c : s) {
      // Changes ASCII letters only; the bytes of other UTF-8 characters pass through untouched.
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return report_value::text(s);
  }
  if (f == "long" || f == "integer") {
    auto v = long_of(a[0]);
    return v ? report_value::of_long(*v) : report_value();
  }
  if (f == "number" || f == "dec") {
    // A number keeps its type, so a long stays a long; only text is turned into a decimal.
    if (a[0].is_number()) return a[0];
    if (a[0].type() != k::text) return {};
    auto d = decimal::parse(a[0].as_text());
    return d ? report_value::of_decimal(*d) : report_value();
  }
  if (f == "abs") {
    if (!a[0].is_number()) return {};
    // The smallest long has no long opposite: it goes the decimal way, which clamps.
    if (a[0].type() == k::long_ && a[0].as_long() != INT64_MIN)
      return report_value::of_long(std::llabs(a[0].as_long()));
    if (a[0].type() == k::double_) return report_value::of_double(std::fabs(a[0].as_double()));
    decimal d = *a[0].to_decimal();
    return report_value::of_decimal(d.units() < 0 ? -d : d);
  }
  if (f == "round") {
    auto places = long_of(a[1]);
    if (!a[0].is_number() || !places) return {};
    // The result is a decimal even when the input was a long or a double.
    return report_value::of_decimal(a[0].to_decimal()->rescaled(static_cast<int>(*places)));
  }
  // No name in the functions table gets this far. A name added there without a branch above would
  // compile and then evaluate to null.
  return {};
}

}  // namespace

std::unique_ptr<report_expression> report_expression::compile(std::string_view text,
                                                              const expression_resolver& names,
                                                              std::string& error) {
  auto e = std::unique_ptr<report_expression>(new report_expression());
  // Copied before parsing because the lexer looks into this string while the parser runs. The
  // nodes hold their own strings and values.
  e->text_ = std::string(text);
  error.clear();
  parser p(e->text_, names, error, e->aggregates_);
  e->root_ = p.parse_all();
  // On failure the half-built object is dropped together with its aggregate list, so no borrowed
  // node pointer gets out.
  if (!e->root_) {
    if (error.empty()) error = "invalid expression";
    return nullptr;
  }
  return e;
}

bool report_expression::truthy(const report_value& v) {
  if (!v.is_number()) return false;
  return !v.to_decimal()->is_zero();
}

// Walks the tree recursively and keeps no results itself. Cell, computed and aggregate values are
// asked of the context each time, and bad operands give null, not an error.
report_value report_expression::eval(const expr_node& n, expression_context& ctx,
                                     std::int32_t row) {
  using o = expr_node::op;
  switch (n.kind) {
    case o::literal:
      return n.value;
    case o::column:
      return ctx.column_value(row, n.index);
    case o::compute:
      return ctx.compute_value(row, n.index);
    case o::aggregate:
      // The argument is not evaluated here. The context gets the whole node, with its argument
      // tree, aggregate kind and group level.
      return ctx.aggregate_value(n, row);
    case o::call:
      return call(n, ctx, row);
    case o::neg: {
      auto v = eval(*n.args[0], ctx, row);
      if (!v.is_number()) return {};
      // Subtracting from zero reuses the overflow handling of arithmetic(): the smallest long has
      // no long opposite and continues as a decimal.
      return arithmetic(o::sub, report_value::of_long(0), v);
    }
    case o::not_: {
      auto v = eval(*n.args[0], ctx, row);
      // Needed because truthy() is false for null, which would otherwise make "not null" true.
      if (v.is_null()) return {};
      return bool_value(!truthy(v));
    }
    case o::and_: {
      auto a = eval(*n.args[0], ctx, row);
      // A known false decides the result whatever the other side is, so the right side is skipped,
      // and "null and 0" is 0 as well. Null remains only when no side is false and at least one is
      // null.
      if (!a.is_null() && !truthy(a)) return bool_value(false);
      auto b = eval(*n.args[1], ctx, row);
      if (!b.is_null() && !truthy(b)) return bool_value(false);
      if (a.is_null() || b.is_null()) return {};
      return bool_value(true);
    }
    case o::or_: {
      auto a = eval(*n.args[0], ctx, row);
      // No null test is needed first, as truthy() is false for null. "null or 1" gives 1, while
      // "null or 0" gives null.
      if (truthy(a)) return bool_value(true);
      auto b = eval(*n.args[1], ctx, row);
      if (truthy(b)) return bool_value(true);
      if (a.is_null() || b.is_null()) return {};
      return bool_value(false);
    }
    case o::add:
    case o::sub:
    case o::mul:
    case o::div:
      // C++ does not fix which of the two operands is evaluated first, so the context must not
      // depend on their order.
      return arithmetic(n.kind, eval(*n.args[0], ctx, row), eval(*n.args[1], ctx, row));
    // Takes the six comparisons. Any new operator needs its own case above, or it would be treated
    // as ge by the inner default.
    default: {
      auto a = eval(*n.args[0], ctx, row);
      auto b = eval(*n.args[1], ctx, row);
      auto c = compare_mixed(a, b);
      if (!c) return {};
      switch (n.kind) {
        case o::eq:
          return bool_value(*c == 0);
        case o::ne:
          return bool_value(*c != 0);
        case o::lt:
          return bool_value(*c < 0);
        case o::le:
          return bool_value(*c <= 0);
        case o::gt:
          return bool_value(*c > 0);
        default:
          return bool_value(*c >= 0);
      }
    }
  }
}

}  // namespace rt

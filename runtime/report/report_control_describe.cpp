// Property strings of the report control: Describe (report paths, object and column
// properties with their defaults, evaluation requests) and Modify. Replies: the value; "!"
// for an unknown property; "?" for a property without value; "\"default<TAB>expression\""
// for a property given by an expression.
#include <charconv>
#include <cstdlib>
#include <utility>
#include <vector>

#include "runtime/report/display_format.h"
#include "runtime/report/report_control_impl.h"
#include "runtime/report/report_paths.h"
#include "runtime/text/ascii_case.h"

namespace rt {
namespace {

std::string trim(std::string_view s) {
  std::size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return "";
  std::size_t e = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(b, e - b + 1));
}

std::string yes_no(bool b) { return b ? "yes" : "no"; }

std::string join_tabs(const std::vector<std::string>& v) {
  std::string out;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (i) out += '\t';
    out += v[i];
  }
  return out;
}

// Properties every text, column and computed field has, with the defaults of the
// definitions (宋体 10 pt, weight 400, character set 134, window-text colour, transparent).
struct default_entry {
  const char* name;
  const char* value;
};
// Used when an object does not store the property itself. An entry here also makes the name known
// to Modify, which refuses what object_property does not know.
const default_entry common_defaults[] = {
    {"x", "0"},
    {"y", "0"},
    {"width", "0"},
    {"height", "0"},
    {"visible", "1"},
    {"border", "0"},
    {"color", "33554432"},
    {"background.color", "536870912"},
    {"font.face", "宋体"},
    {"font.height", "-10"},
    {"font.weight", "400"},
    {"font.italic", "0"},
    {"font.underline", "0"},
    {"font.strikethrough", "0"},
    {"font.charset", "134"},
    {"font.family", "2"},
    {"font.pitch", "2"},
    {"alignment", "0"},
    {"moveable", "0"},
    {"resizeable", "0"},
    {"slideleft", "no"},
    {"slideup", "no"},
    {"pointer", "Arrow!"},
    {"band", "detail"},
};
// Known names that have no default: Describe answers "?" for them rather than "!".
const char* no_value_props[] = {"tag", "format"};
// Graphs use this table instead of the common one, so font.face, for example, has no default on a
// graph; their band is foreground, not detail.
const default_entry graph_defaults[] = {
    {"x", "0"},       {"y", "0"},
    {"width", "0"},   {"height", "0"},
    {"visible", "1"}, {"band", "foreground"},
    {"border", "0"},  {"color", "16777215"},
};
const char* graph_props[] = {
    "graphtype",        "title",        "category",     "values",          "series",
    "category.label",   "values.label", "series.label", "title.font.face", "title.font.weight",
    "title.font.height"};

const char* find_default(const default_entry* begin, const default_entry* end,
                         std::string_view prop) {
  for (const auto* d = begin; d != end; ++d) {
    if (iequals(d->name, prop)) return d->value;
  }
  return nullptr;
}

// The data type of an expression's value, named as column types are ("decimal(2)", "long").
std::string infer_type(const expr_node& n, const report_definition& def,
                       const std::vector<compute_field>& computes, int depth) {
  using o = expr_node::op;
  // Bounds the recursion through operands and referenced computed fields: a node more than 16
  // steps below the root is simply called "number".
  if (depth > 16) return "number";
  auto rec = [&](const expr_node& x) { return infer_type(x, def, computes, depth + 1); };
  // Joins two operand types by parsing their names: char wins over all, then number; two longs
  // stay long, and what is left becomes a decimal.
  auto numeric_join = [&](const std::string& a, const std::string& b, bool product) {
    auto ta = column_type::parse(a);
    auto tb = column_type::parse(b);
    if (!ta || !tb) return std::string("number");
    using bk = column_type::base;
    if (ta->kind == bk::char_ || tb->kind == bk::char_) return std::string("char(255)");
    if (ta->kind == bk::number || tb->kind == bk::number) return std::string("number");
    if (ta->kind == bk::long_ && tb->kind == bk::long_) return std::string("long");
    int sa = ta->kind == bk::decimal ? ta->size : 0;
    int sb = tb->kind == bk::decimal ? tb->size : 0;
    // A product adds the scales, a sum keeps the larger: decimal(2) times decimal(4) is
    // decimal(6), decimal(2) plus decimal(4) is decimal(4). A long counts as scale 0, and the
    // result is capped at 18.
    int s = product ? sa + sb : std::max(sa, sb);
    return "decimal(" + std::to_string(std::min(s, 18)) + ")";
  };
  switch (n.kind) {
    case o::literal:
      switch (n.value.type()) {
        case report_value::kind::text:
          return "char(255)";
        case report_value::kind::decimal:
          return "decimal(" + std::to_string(n.value.as_decimal().scale()) + ")";
        case report_value::kind::long_:
          return "long";
        case report_value::kind::date:
          return "date";
        default:
          return "number";
      }
    case o::column:
      return def.columns()[static_cast<std::size_t>(n.index)].type.text;
    case o::compute:
      return rec(computes[static_cast<std::size_t>(n.index)].expr->root());
    case o::neg:
      return rec(*n.args[0]);
    case o::add:
    case o::sub:
      return numeric_join(rec(*n.args[0]), rec(*n.args[1]), false);
    case o::mul:
      return numeric_join(rec(*n.args[0]), rec(*n.args[1]), true);
    case o::div:
      return "number";
    case o::aggregate:
      // A count is whole whatever it counts and an average is a quotient; sums, running sums, max
      // and min keep the type of their argument.
      if (n.aggregate == expr_node::agg::count) return "long";
      if (n.aggregate == expr_node::agg::avg) return "number";
      return rec(*n.args[0]);
    case o::call: {
      const std::string& f = n.func;
      if (f == "string" || f == "mid" || f == "trim" || f == "lower" || f == "upper" ||
          f == "left" || f == "right" || f == "lookupdisplay")
        return "char(255)";
      if (f == "date" || f == "today") return "date";
      // The type comes from the value for the true case alone; the other branch is not looked at.
      if (f == "if") return rec(*n.args[1]);
      if (f == "abs") return rec(*n.args[0]);
      // The scale is known when the second argument is a whole literal: round(x, 3) is decimal(3).
      // With a computed scale, 2 is assumed.
      if (f == "round")
        return "decimal(" +
               std::to_string(n.args[1]->kind == o::literal &&
                                      n.args[1]->value.type() == report_value::kind::long_
                                  ? n.args[1]->value.as_long()
                                  : 2) +
               ")";
      if (f == "number" || f == "dec") return "number";
      return "long";
    }
    default:
      return "long";
  }
}

}  // namespace

const char* default_property(std::string_view kind, std::string_view prop) {
  if (kind == "graph")
    return find_default(std::begin(graph_defaults), std::end(graph_defaults), prop);
  return find_default(std::begin(common_defaults), std::end(common_defaults), prop);
}

// Compiles each text once. A text that does not compile is kept as null, so it is not compiled
// again at every draw. The returned pointer lasts until the cache is dropped, which the next call
// with a new text may do: use it before asking for another.
const report_expression* report_control::impl::cached_expression(const std::string& text) {
  auto it = property_exprs.find(text);
  if (it != property_exprs.end()) return it->second.get();
  // Texts with row numbers or values built into them would otherwise grow the cache without limit.
  // The whole cache goes at once, not the oldest entry.
  if (property_exprs.size() > 512) drop_expression_cache();
  std::string err;
  auto e = report_expression::compile(text, resolver(), err);
  const report_expression* p = e.get();
  property_exprs.emplace(text, std::move(e));
  return p;
}

// The aggregate caches are keyed by node address. They go before the expressions are freed, or a
// later node at the same address could find a foreign result with a matching version.
void report_control::impl::drop_expression_cache() {
  for (const auto& [text, e] : property_exprs) {
    if (!e) continue;
    for (const auto* a : e->aggregates()) aggregates.erase(a);
  }
  property_exprs.clear();
}

// A column has the type declared in the definition; a computed field has none, so its type is
// inferred from its expression. "!" is the answer when the name matches neither.
std::string report_control::impl::coltype_of(const report_object& obj) const {
  if (obj.kind() == "column") {
    int c = def->column_index(obj.name);
    return c >= 0 ? def->columns()[static_cast<std::size_t>(c)].type.text : "!";
  }
  int k = compute_index(obj.name);
  if (k < 0) return "!";
  return infer_type(computes[static_cast<std::size_t>(k)].expr->root(), *def, computes, 0);
}

// The stored or default value of a property; null when the property is unknown ("!").
// "?" stands for a known property without value.
std::optional<std::string> report_control::impl::object_property(const report_object* obj,
                                                                 int column,
                                                                 std::string_view prop) const {
  // All comparisons below are with lower-case names, so a new one must be written in lower case
  // too.
  std::string p = ascii_lower(prop);
  const report_column* col =
      column >= 0 ? &def->columns()[static_cast<std::size_t>(column)] : nullptr;
  // Properties of the result column (also for columns no object shows).
  if (col) {
    if (p == "name") return col->name;
    if (p == "coltype") return col->type.text;
    if (p == "id") return std::to_string(column + 1);
    if (p == "dbname") return col->dbname();
    if (p == "key") return yes_no(col->key());
    if (p == "update") return yes_no(col->updatable());
    if (p == "identity") return yes_no(col->identity());
    // What the object stores wins over what the result column stores.
    if (p == "initial" || p == "values") {
      if (obj && obj->props().contains(p)) return obj->props().get(p);
      return col->entry.props.contains(p) ? col->entry.props.get(p) : "?";
    }
    // A column that no object shows has no drawing defaults: beyond tag and protect, a property it
    // does not store is unknown.
    if (!obj) {
      if (p == "tag") return col->entry.props.contains("tag") ? col->entry.props.get("tag") : "?";
      if (p == "protect") return col->entry.props.get("protect", "0");
      if (col->entry.props.contains(p)) return col->entry.props.get(p);
      return std::nullopt;
    }
  }
  if (!obj) return std::nullopt;
  const property_map& props = obj->props();
  const std::string& kind = obj->kind();
  if (p == "name") return obj->name;
  if (p == "type") return kind;
  if (p == "coltype") return (kind == "column" || kind == "compute") ? coltype_of(*obj) : "!";
  // A text, button or groupbox without a stored text shows an empty one; for other kinds the
  // property exists when it is stored.
  if (p == "text") {
    if (kind == "text" || kind == "button" || kind == "groupbox") return props.get("text", "");
    return props.contains("text") ? std::optional<std::string>(props.get("text")) : std::nullopt;
  }
  if (p == "expression") {
    if (kind != "compute") return std::nullopt;
    return props.get("expression");
  }
  // A mode that is not stored follows from the background colour: "1" for the two values tested
  // below, "2" for any other. The default 536870912 therefore gives "1".
  if (p == "background.mode" && !props.contains(p)) {
    std::string bg = props.get("background.color", default_property(kind, "background.color")
                                                       ? default_property(kind, "background.color")
                                                       : "536870912");
    // The colour may be "default<TAB>expression"; its default part decides, so "255<TAB>if(...)"
    // gives mode "2".
    std::size_t tab = bg.find('\t');
    if (tab != std::string::npos) bg = bg.substr(0, tab);
    return (bg == "536870912" || bg == "553648127") ? "1" : "2";
  }
  if (kind == "column") {
    std::string style = ascii_lower(props.get("edit.style", "edit"));
    // A property of an edit style has a value while the column uses that style. ddlb.required is
    // "?" on a dddw column, even if stored, and "no" on a ddlb column that does not store it.
    // radiobuttons.columns answers "0" instead of "?" under another style.
    auto styled = [&](std::string_view family, std::string_view fallback) -> std::string {
      if (style != family)
        return family == "radiobuttons" && p == "radiobuttons.columns" ? "0" : "?";
      return props.contains(p) ? props.get(p) : std::string(fallback);
    };
    if (p == "edit.style") return style;
    if (p == "edit.password") return yes_no(style == "password");
    if (p == "edit.codetable") return props.get(p, "no");
    if (p == "tabsequence") return props.get(p, "0");
    if (p == "protect") return props.get(p, "0");
    if (ascii_istarts(p, "checkbox.")) return styled("checkbox", "?");
    if (ascii_istarts(p, "dddw.")) return styled("dddw", "?");
    // The exact names ddlb.required and radiobuttons.columns are tested before their family
    // prefixes, which would otherwise catch them with the fallback "?".
    if (p == "ddlb.required") return styled("ddlb", "no");
    if (ascii_istarts(p, "ddlb.")) return styled("ddlb", "?");
    if (p == "radiobuttons.columns") return styled("radiobuttons", "1");
    if (ascii_istarts(p, "radiobuttons.")) return styled("radiobuttons", "?");
    if (ascii_istarts(p, "edit.")) return props.contains(p) ? props.get(p) : "?";
  }
  // From here the stored value comes first, then the default table, then the names known to have
  // no value; what is left is unknown.
  if (const std::string* v = props.find(p)) return *v;
  if (const char* dv = default_property(kind, p)) return std::string(dv);
  if (kind == "graph") {
    for (const char* g : graph_props) {
      if (p == g) return "?";
    }
    return std::nullopt;
  }
  for (const char* nv : no_value_props) {
    // A text object has no display format, so there the property is unknown instead of empty.
    if (p == nv) return (p == "format" && kind == "text") ? std::optional<std::string>() : "?";
  }
  if (p == "row_in_detail" && kind == "column") return "1";
  return std::nullopt;
}

std::string report_control::impl::describe_object(const report_object* obj, int column,
                                                  std::string_view prop) {
  auto v = object_property(obj, column, prop);
  if (!v) return "!";
  // The tab marks a value with an expression; the quotes tell the caller that this is not a plain
  // value.
  if (v->find('\t') != std::string::npos) return "\"" + *v + "\"";
  return *v;
}

std::string report_control::impl::describe_report(std::string_view prop) {
  std::string p = ascii_lower(prop);
  if (p == "syntax") return def->syntax();
  if (p == "processing") return std::to_string(def->processing());
  if (p == "units") return def->report_props().get("units", "0");
  if (p == "name") return def->name();
  if (p == "objects") {
    std::vector<std::string> names;
    for (const auto& o : def->objects()) names.push_back(o.name);
    return join_tabs(names);
  }
  if (p == "bands") return join_tabs(def->band_names());
  if (p == "rows_per_detail") return def->report_props().get("rows_per_detail", "1");
  if (p == "column.count") return std::to_string(def->columns().size());
  if (p == "table.updatetable") return def->query().get("update", "?");
  if (p == "table.filter") return filter_text.empty() ? "?" : filter_text;
  if (p == "table.sort") return sort_text.empty() ? "?" : sort_text;
  // A definition without its own SQL answers with the table it reads.
  if (p == "table.select") return def->query().get("sql", def->query().get("table", "?"));
  if (p == "color") return def->report_props().get("color", "16777215");
  // Band properties: header.height, trailer.1.height, detail.color...
  for (const auto& band : def->band_names()) {
    if (!ascii_istarts(p, band + ".")) continue;
    std::string rest = p.substr(band.size() + 1);
    // Keeps a plain band from taking a group band's path. With bands "header" and "header.1",
    // "header.1.height" leaves "1.height" after the first, which is skipped, and "height" after
    // the second.
    if (rest.find('.') != std::string::npos && band.find('.') == std::string::npos) continue;
    if (rest == "height") return std::to_string(def->band_height(band).value_or(0));
    std::size_t dot = band.find('.');
    if (dot != std::string::npos) {
      // Group bands keep their properties in the group's entry, under the band name without its
      // number: "trailer.1.color" is read from the first group as "trailer.color".
      int level = std::atoi(band.c_str() + dot + 1);
      const auto& g = def->groups()[static_cast<std::size_t>(level - 1)];
      std::string key = band.substr(0, dot) + "." + rest;
      return g.entry.props.get(key, "?");
    }
    if (const auto* b = def->find_band(band)) {
      if (const std::string* v = b->entry.props.find(rest)) return *v;
      if (rest == "color") return def->report_props().get("color", "16777215");
    }
    // Once a band has matched, the report's own properties are not searched for the name.
    return "!";
  }
  if (const std::string* v = def->report_props().find(p)) return *v;
  return "!";
}

std::string report_control::impl::describe(std::string_view request) {
  std::string req = trim(request);
  // Without a definition its text is empty, and every other request is unknown.
  if (!def) {
    return (iequals(req, report_paths::kSyntax) || iequals(req, "object." + report_paths::kSyntax))
               ? ""
               : "!";
  }
  if (ascii_istarts(req, report_paths::kEvaluatePrefix)) {
    // evaluate('expr', row) or evaluate("expr", row); ~' ~" ~~ stand for the characters.
    std::size_t i = report_paths::kEvaluatePrefix.size();
    while (i < req.size() && req[i] == ' ') ++i;
    if (i >= req.size() || (req[i] != '\'' && req[i] != '"')) return "!";
    char q = req[i++];
    std::string expr;
    for (;;) {
      if (i >= req.size()) return "!";
      char c = req[i++];
      // Before any other character the tilde stands for itself, unlike in Modify, where it is
      // dropped.
      if (c == '~' && i < req.size() && (req[i] == '\'' || req[i] == '"' || req[i] == '~')) {
        expr += req[i++];
        continue;
      }
      if (c == q) break;
      expr += c;
    }
    // Searched from behind the closing quote, so commas inside the expression do not count.
    std::size_t comma = req.find(',', i);
    std::size_t close = req.rfind(')');
    if (comma == std::string::npos || close == std::string::npos || close < comma) return "!";
    std::string row_text = trim(std::string_view(req).substr(comma + 1, close - comma - 1));
    // A row text that is no number reads as 0, which passes the range check below.
    auto row = std::atoi(row_text.c_str());
    const report_expression* e = cached_expression(expr);
    if (!e) return "!";
    if (row < 0 || row > static_cast<int>(primary.size())) return "!";
    return e->evaluate(*this, row).to_text().value_or("");
  }
  std::string path = req;
  if (ascii_istarts(path, "object.")) path = path.substr(7);
  if (ascii_istarts(path, "report.")) return describe_report(path.substr(7));
  // The first dot ends the object's name, the rest is the property: "编号.font.face" asks for
  // "font.face" of 编号.
  std::size_t dot = path.find('.');
  if (dot == std::string::npos) return "!";
  std::string name = path.substr(0, dot);
  std::string prop = path.substr(dot + 1);
  int column = -1;
  // "#2" is the second result column. Its name then finds the object showing it, but the column
  // answers even when there is none.
  if (!name.empty() && name[0] == '#') {
    int n = std::atoi(name.c_str() + 1);
    if (n < 1 || n > static_cast<int>(def->columns().size())) return "!";
    column = n - 1;
    name = def->columns()[static_cast<std::size_t>(column)].name;
  } else {
    column = def->column_index(name);
  }
  const report_object* obj = def->find_object(name);
  if (!obj && column < 0) return "!";
  // An object of another kind with the same name as a column answers for itself, without the
  // column's properties.
  if (obj && obj->kind() != "column") column = -1;
  return describe_object(obj, column, prop);
}

std::string report_control::Describe(std::string_view request) { return d_->describe(request); }

// Splits "default<TAB>expression" and evaluates the expression for the row. The default stands in
// when the expression is blank, does not compile or gives null, or when the row does not exist.
std::string report_control::impl::evaluate_property(const std::string& object,
                                                    std::string_view prop, const std::string& value,
                                                    std::int32_t row) {
  std::size_t tab = value.find('\t');
  if (tab == std::string::npos) return value;
  std::string fallback = value.substr(0, tab);
  std::string expr = value.substr(tab + 1);
  if (trim(expr).empty()) return fallback;
  const report_expression* e = cached_expression(expr);
  (void)object;
  (void)prop;
  if (!e || !row_at(row)) return fallback;
  auto v = e->evaluate(*this, row).to_text();
  return v ? *v : fallback;
}

std::string report_control::property(std::string_view object, std::string_view prop,
                                     std::int32_t row) {
  if (!d_->def) return "!";
  // The view asks for several properties of every cell it draws: each is looked up in the
  // definition once per layout (a load or Modify), then found by one hash.
  if (d_->property_cache_version != d_->layout_version) {
    d_->property_cache.clear();
    d_->property_cache_version = d_->layout_version;
  }
  // One string kept between calls, so its storage is reused for each cell. The separator keeps
  // object "ab" with property "c" apart from object "a" with property "bc".
  std::string& key = d_->property_key;
  key.assign(object);
  key += '\x01';
  key += prop;
  auto it = d_->property_cache.find(key);
  if (it == d_->property_cache.end()) {
    const report_object* obj = d_->def->find_object(object);
    int column = d_->def->column_index(object);
    std::optional<std::string> v;
    if (obj || column >= 0) {
      if (obj && obj->kind() != "column") column = -1;
      v = d_->object_property(obj, column, prop);
    }
    // Unknown properties are kept as well, as an empty optional, so they too are looked up once
    // per layout. The key holds the names as the caller spelled them.
    it = d_->property_cache.emplace(key, std::move(v)).first;
  }
  if (!it->second) return "!";
  // The cache holds the text before evaluation, because an expression can give another value in
  // each row.
  return d_->evaluate_property(std::string(object), prop, *it->second, row);
}

// --- Modify --------------------------------------------------------------------------------

namespace {

// "-12", "300": what a band height must be for the definition to load again.
bool whole_number(std::string_view text) {
  // The number must fill the whole text: "12.5" stops at the point and is refused, as are an empty
  // text, a leading plus or blank, and a value too large for long.
  long value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  return !text.empty() && error == std::errc() && ptr == end;
}

}  // namespace

// Applies one change and returns "" or the error text. Each check comes before the store, so a
// refused change leaves the definition as it was.
std::string report_control::impl::modify_one(const std::string& target, const std::string& value) {
  std::string path = target;
  if (ascii_istarts(path, "object.")) path = path.substr(7);
  if (ascii_istarts(path, "report.")) {
    std::string p = ascii_lower(path.substr(7));
    // Accepted on a crosstab without storing the value.
    if (p == "crosstab.staticmode") return def->processing() == 4 ? "" : "Not a crosstab report";
    for (const auto& band : def->band_names()) {
      if (!ascii_istarts(p, band + ".")) continue;
      std::string rest = p.substr(band.size() + 1);
      if (rest.find('.') != std::string::npos && band.find('.') == std::string::npos) continue;
      std::size_t dot = band.find('.');
      if (dot != std::string::npos) {
        int level = std::atoi(band.c_str() + dot + 1);
        def->groups()[static_cast<std::size_t>(level - 1)].entry.props.set(
            band.substr(0, dot) + "." + rest, value);
        return "";
      }
      if (auto* b = def->find_band(band)) {
        if (rest == "height" && !whole_number(value))
          return "Height of " + band + " must be a whole number: " + value;
        b->entry.props.set(rest, value);
        return "";
      }
    }
    if (p == "name" || p == "processing" || p == "syntax")
      return "Property cannot be changed: " + p;
    // Report properties are not checked against a list: a new name is stored, and Describe finds
    // it among the report's properties.
    def->report_props().set(p, value);
    return "";
  }
  std::size_t dot = path.find('.');
  if (dot == std::string::npos) return "Unknown property: " + target;
  std::string name = path.substr(0, dot);
  std::string prop = ascii_lower(path.substr(dot + 1));
  if (!name.empty() && name[0] == '#') {
    int n = std::atoi(name.c_str() + 1);
    if (n < 1 || n > static_cast<int>(def->columns().size())) return "Unknown column: " + name;
    name = def->columns()[static_cast<std::size_t>(n - 1)].name;
  }
  report_object* obj = def->find_object(name);
  int column = def->column_index(name);
  if (!obj && column < 0) return "Unknown object: " + name;
  if (prop == "name" || prop == "type" || prop == "id" || prop == "coltype")
    return "Property cannot be changed: " + prop;
  if (obj && obj->kind() != "column") column = -1;
  // Describe's lookup decides what is known, so a property it answers with "?" can be set. Graphs
  // take any name.
  if (!object_property(obj, column, prop) && !(obj && obj->kind() == "graph"))
    return "Unknown property: " + prop;
  if (obj && prop == "band") {
    // An object lies in one of the definition's bands, or the definition would not load.
    const std::string band = ascii_lower(value);
    bool known = band == "foreground" || band == "background";
    for (const auto& b : def->band_names()) known = known || b == band;
    if (!known) return "Unknown band: " + value;
  }
  // No object shows this column, so the value goes to the result column's own entry, where
  // object_property looks for it in this case.
  if (!obj) {
    def->columns()[static_cast<std::size_t>(column)].entry.props.set(prop, value);
    return "";
  }
  if (prop == "expression" && obj->kind() == "compute") {
    std::string err;
    auto e = report_expression::compile(value, resolver(), err);
    if (!e) return "Expression of " + name + ": " + err;
    auto& field = computes[static_cast<std::size_t>(compute_index(name))];
    // The new expression is put in place first because compute_cycle examines the whole list. On a
    // cycle the second swap brings the old one back; otherwise e now holds the old one, freed at
    // the end of this block.
    field.expr.swap(e);
    if (compute_cycle(computes)) {
      field.expr.swap(e);
      return "Expression of " + name + " refers to itself";
    }
    // The old expression's aggregate results go while its nodes still exist to name them.
    for (const auto* a : e->aggregates()) aggregates.erase(a);
  }
  obj->props().set(prop, value);
  return "";
}

// Works in three passes: parse every change, check every property name, then apply in order. A
// syntax error or an unwritable name in the last change therefore leaves the first one unapplied.
std::string report_control::impl::modify(std::string_view modifier) {
  if (!def) return "No definition";
  std::string s(modifier);
  std::size_t i = 0;
  std::vector<std::pair<std::string, std::string>> changes;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n')) ++i;
    if (i >= s.size()) break;
    std::size_t eq = s.find('=', i);
    if (eq == std::string::npos) return "Expecting '=' in: " + s.substr(i);
    std::string target = trim(std::string_view(s).substr(i, eq - i));
    i = eq + 1;
    while (i < s.size() && s[i] == ' ') ++i;
    std::string value;
    if (i < s.size() && (s[i] == '\'' || s[i] == '"')) {
      char q = s[i++];
      bool closed = false;
      while (i < s.size()) {
        char c = s[i++];
        // ~t, ~r and ~n give the control characters, and any other character after a tilde stands
        // for itself. A value with an expression is written like this: 'default~texpression'.
        if (c == '~' && i < s.size()) {
          char e = s[i++];
          value += e == 't' ? '\t' : e == 'r' ? '\r' : e == 'n' ? '\n' : e;
          continue;
        }
        if (c == q) {
          closed = true;
          break;
        }
        value += c;
      }
      if (!closed) return "Unterminated value for " + target;
    } else {
      while (i < s.size() && s[i] != ' ' && s[i] != '\t') value += s[i++];
    }
    changes.emplace_back(std::move(target), std::move(value));
  }
  if (changes.empty()) return "Nothing to modify";
  // A property name the definition text cannot hold is refused before anything changes, so
  // that Describe("Report.Syntax") always parses back: so is a name with an empty part
  // ("report.header.", "借方金额..x"), whether it names a band's, an object's or the report's
  // property.
  for (const auto& change : changes) {
    std::string path = change.first;
    if (ascii_istarts(path, "object.")) path = path.substr(7);
    // 6 is the dot of "report.", so the whole rest is checked, band name included; for an object
    // the check starts behind its name.
    std::size_t dot = ascii_istarts(path, "report.") ? 6 : path.find('.');
    // A target without a dot is left to modify_one, which reports it as an unknown property.
    if (dot == std::string::npos) continue;
    const std::string_view name = std::string_view(path).substr(dot + 1);
    const bool empty_part = name.empty() || name.front() == '.' || name.back() == '.' ||
                            name.find("..") != std::string_view::npos;
    if (empty_part || !report_syntax::name_ok(name))
      return "Property name cannot be written in the definition: " + change.first;
  }
  // Even a change refused part way may have moved what went before it.
  ++layout_version;
  // Stops at the first refusal, and the changes before it stay applied.
  for (const auto& [target, value] : changes) {
    std::string err = modify_one(target, value);
    if (!err.empty()) return err;
  }
  // This also erases the aggregate results held for the cached expressions, so they are computed
  // anew on the next use.
  drop_expression_cache();
  changed();
  return "";
}

std::string report_control::Modify(std::string_view modifier) { return d_->modify(modifier); }

}  // namespace rt

// The report control's rows and buffers, computed fields, aggregates and groups, filter and
// sort, and the edit cycle. Aggregates and group indexes are built once per change of rows,
// values, filter or sort (a version number), so every per-row read is O(1) after one
// linear pass.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "runtime/report/display_format.h"
#include "runtime/report/report_control_impl.h"
#include "runtime/text/codepage.h"

namespace rt {
namespace {

std::string& directory_setting() {
  static std::string dir;
  return dir;
}

// The sum of two aggregated values. A value that is no number (null, a text, a date) adds
// nothing; two whole numbers past the 64-bit range add as exact decimals, which clamp.
report_value add_values(const report_value& a, const report_value& b) {
  if (!a.is_number()) return b.is_number() ? b : report_value();
  if (!b.is_number()) return a;
  using k = report_value::kind;
  if (a.type() == k::double_ || b.type() == k::double_)
    return report_value::of_double(*a.to_double() + *b.to_double());
  std::int64_t sum = 0;
  if (a.type() == k::long_ && b.type() == k::long_ &&
      !__builtin_add_overflow(a.as_long(), b.as_long(), &sum))
    return report_value::of_long(sum);
  return report_value::of_decimal(*a.to_decimal() + *b.to_decimal());
}

// The length a char(n) column counts: bytes of code page 936 for every character 936 holds,
// the GB18030 length (2 or 4 bytes) for every other one. GB18030 writes every character of
// 936 in the same bytes except the euro sign (936: one byte, GB18030: two).
std::size_t char_column_length(std::string_view utf8) {
  constexpr std::string_view euro = "\xE2\x82\xAC";
  std::size_t euros = 0;
  for (auto at = utf8.find(euro); at != std::string_view::npos; at = utf8.find(euro, at + 3)) {
    ++euros;
  }
  return utf8_to_codepage(utf8, gb18030_codepage).size() - euros;
}

void collect_compute_refs(const expr_node& n, std::vector<int>& out) {
  if (n.kind == expr_node::op::compute) out.push_back(n.index);
  for (const auto& a : n.args) collect_compute_refs(*a, out);
}

}  // namespace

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

std::string report_directory() {
  if (!directory_setting().empty()) return directory_setting();
  if (const char* env = std::getenv("CASHBOOK_REPORT_DIR"); env && *env) return env;
  return std::string(CASHBOOK_SOURCE_DIR) + "/data/reports";
}

void set_report_directory(std::string dir) { directory_setting() = std::move(dir); }

report_control::report_control() : d_(std::make_unique<impl>()) { d_->self = this; }
report_control::~report_control() = default;

// --- definition -------------------------------------------------------------------------

int report_control::set_definition(std::string_view name) {
  std::string path = report_directory() + "/" + std::string(name) + ".rpt";
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    d_->error = path + ": cannot read the definition file";
    return -1;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return set_definition_text(ss.str(), path);
}

int report_control::set_definition_text(std::string_view text, std::string_view source) {
  std::string err;
  auto d = report_definition::parse(text, source, err);
  if (!d) {
    d_->error = err;
    return -1;
  }
  return d_->load(std::make_unique<report_definition>(std::move(*d)), source);
}

int report_control::impl::load(std::unique_ptr<report_definition> d, std::string_view source) {
  // Compile every computed field against the new definition before replacing anything.
  std::vector<compute_field> comps;
  for (std::size_t i = 0; i < d->objects().size(); ++i) {
    const auto& o = d->objects()[i];
    if (o.kind() != "compute") continue;
    comps.push_back({o.name, static_cast<int>(i), nullptr});
  }
  auto resolve = [&](std::string_view name) -> std::optional<std::pair<bool, int>> {
    if (!name.empty() && name[0] == '#') {
      int n = std::atoi(std::string(name.substr(1)).c_str());
      if (n >= 1 && n <= static_cast<int>(d->columns().size())) return std::pair{false, n - 1};
      return std::nullopt;
    }
    int c = d->column_index(name);
    if (c >= 0) return std::pair{false, c};
    for (std::size_t i = 0; i < comps.size(); ++i) {
      if (comps[i].name == name) return std::pair{true, static_cast<int>(i)};
    }
    return std::nullopt;
  };
  for (auto& c : comps) {
    const auto& o = d->objects()[static_cast<std::size_t>(c.object)];
    std::string err;
    c.expr = report_expression::compile(o.props().get("expression"), resolve, err);
    if (!c.expr) {
      error = std::string(source) + ":" + std::to_string(o.entry.line) + ": expression of " +
              c.name + ": " + err;
      return -1;
    }
  }
  if (auto k = compute_cycle(comps)) {
    const auto& o =
        d->objects()[static_cast<std::size_t>(comps[static_cast<std::size_t>(*k)].object)];
    error = std::string(source) + ":" + std::to_string(o.entry.line) + ": computed field " +
            o.name + " refers to itself";
    return -1;
  }
  // Sort keys and a filter of the definition must name its columns.
  const std::string sort_keys = d->query().get("sort");
  const std::string filter_expr = d->query().get("filter");
  int query_line = 0;
  for (const auto& e : d->to_entries()) {
    if (e.keyword == "query") query_line = e.line;
  }
  const std::string at_query = std::string(source) + ":" + std::to_string(query_line) + ": ";
  {
    std::string word;
    std::string keys = sort_keys + " ";
    for (char ch : keys) {
      if (ch != ' ' && ch != ',') {
        word += ch;
        continue;
      }
      if (!word.empty() && !iequals(word, "a") && !iequals(word, "d") &&
          d->column_index(word) < 0) {
        error = at_query + "sort key " + word + " names no column";
        return -1;
      }
      word.clear();
    }
    std::string err;
    if (!filter_expr.empty() && !report_expression::compile(filter_expr, resolve, err)) {
      error = at_query + "filter: " + err;
      return -1;
    }
  }
  // Drop-down child reports load now and retrieve once a transaction is set.
  std::map<std::string, std::unique_ptr<report_control>> kids;
  for (const auto& o : d->objects()) {
    if (o.kind() != "column" || !iequals(o.props().get("edit.style"), "dddw")) continue;
    auto child = std::make_unique<report_control>();
    if (child->set_definition(o.props().get("dddw.name")) != 1) {
      error = std::string(source) + ":" + std::to_string(o.entry.line) + ": drop-down report of " +
              o.name + ": " + child->last_error();
      return -1;
    }
    kids[o.name] = std::move(child);
  }
  def = std::move(d);
  computes = std::move(comps);
  children = std::move(kids);
  drop_rows();
  filter.reset();
  filter_text.clear();
  sort.clear();
  sort_text.clear();
  property_exprs.clear();
  aggregates.clear();
  current_row = 0;
  edit_text.reset();
  error.clear();
  if (!sort_keys.empty()) self->SetSort(sort_keys);
  if (!filter_expr.empty()) self->SetFilter(filter_expr);
  changed();
  if (trans) retrieve_children();
  return 1;
}

const std::string& report_control::last_error() const { return d_->error; }
bool report_control::valid() const { return d_->def != nullptr; }

const report_definition& report_control::definition() const {
  static const report_definition empty = [] {
    std::string err;
    return *report_definition::parse("report(name=none)", "none", err);
  }();
  return d_->def ? *d_->def : empty;
}

int report_control::column_number(std::string_view column) const {
  if (!d_->def) return 0;
  return d_->def->column_index(column) + 1;
}

expression_resolver report_control::impl::resolver() const {
  return [this](std::string_view name) -> std::optional<std::pair<bool, int>> {
    if (!def) return std::nullopt;
    if (!name.empty() && name[0] == '#') {
      int n = std::atoi(std::string(name.substr(1)).c_str());
      if (n >= 1 && n <= static_cast<int>(def->columns().size())) return std::pair{false, n - 1};
      return std::nullopt;
    }
    int c = def->column_index(name);
    if (c >= 0) return std::pair{false, c};
    int k = compute_index(name);
    if (k >= 0) return std::pair{true, k};
    return std::nullopt;
  };
}

int report_control::impl::compute_index(std::string_view name) const {
  for (std::size_t i = 0; i < computes.size(); ++i) {
    if (computes[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void report_control::impl::changed() {
  ++version;
  if (self->on_changed) self->on_changed();
}

// --- rows --------------------------------------------------------------------------------

report_row* report_control::impl::row_at(std::int32_t row) const {
  if (row < 1 || row > static_cast<std::int32_t>(rows->size())) return nullptr;
  return (*rows)[static_cast<std::size_t>(row - 1)];
}

const std::vector<row_ptr>& report_control::impl::buffer(report_buffer b) const {
  switch (b) {
    case report_buffer::filter:
      return filtered;
    case report_buffer::deleted:
      return deleted;
    default:
      return primary;
  }
}

row_ptr report_control::impl::new_row(std::size_t text_bytes) {
  return report_row::create(arena, def->columns().size(), text_bytes, next_seq++);
}

void report_control::impl::drop_rows() {
  primary.clear();
  filtered.clear();
  deleted.clear();
  edits.clear();
  arena.clear();
}

const row_edit* report_control::impl::edit_of(const report_row& r) const {
  if (!r.edited) return nullptr;
  auto it = edits.find(&r);
  return it == edits.end() ? nullptr : &it->second;
}

void report_control::impl::clamp_current() {
  auto n = static_cast<std::int32_t>(primary.size());
  if (current_row > n) current_row = n;
  if (current_row < 1 && n > 0) current_row = 1;
  if (n == 0) current_row = 0;
  if (top_row > n) top_row = n;
}

std::int32_t report_control::RowCount() const {
  return static_cast<std::int32_t>(d_->primary.size());
}
std::int32_t report_control::FilteredCount() const {
  return static_cast<std::int32_t>(d_->filtered.size());
}
std::int32_t report_control::DeletedCount() const {
  return static_cast<std::int32_t>(d_->deleted.size());
}

std::int32_t report_control::ModifiedCount() const {
  std::int32_t n = static_cast<std::int32_t>(d_->deleted.size());
  for (const auto* b : {&d_->primary, &d_->filtered}) {
    for (const auto& r : *b) n += (r->is_new || r->modified) ? 1 : 0;
  }
  return n;
}

std::int32_t report_control::GetRow() const { return d_->current_row; }

int report_control::SetRow(std::int32_t row) {
  if (row < 1 || row > RowCount()) return -1;
  if (row == d_->current_row) return 1;
  d_->edit_text.reset();
  d_->current_row = row;
  if (on_rowfocuschanged) on_rowfocuschanged(row);
  return 1;
}

int report_control::ScrollToRow(std::int32_t row) {
  if (RowCount() == 0) return -1;
  d_->top_row = std::clamp(row, 1, RowCount());
  // Like SetRow: text typed into another row does not follow the current row.
  const bool moved = d_->top_row != d_->current_row;
  if (moved) d_->edit_text.reset();
  d_->current_row = d_->top_row;
  if (on_changed) on_changed();
  if (moved && on_rowfocuschanged) on_rowfocuschanged(d_->current_row);
  return 1;
}

std::int32_t report_control::scroll_row() const { return d_->top_row; }
int report_control::SetFocus() { return 1; }

int report_control::SelectRow(std::int32_t row, bool select) {
  if (row == 0) {
    for (auto& r : d_->primary) r->selected = select;
  } else {
    report_row* r = d_->row_at(row);
    if (!r) return -1;
    r->selected = select;
  }
  if (on_changed) on_changed();
  return 1;
}

bool report_control::IsSelected(std::int32_t row) const {
  const report_row* r = d_->row_at(row);
  return r && r->selected;
}

std::int32_t report_control::InsertRow(std::int32_t before) {
  if (!d_->def) return -1;
  auto r = d_->new_row();
  r->is_new = true;
  for (std::size_t c = 0; c < d_->def->columns().size(); ++c) {
    const auto& col = d_->def->columns()[c];
    const std::string* init = col.entry.props.find("initial");
    if (!init) continue;
    if (iequals(*init, "today") && (col.type.kind == column_type::base::date ||
                                    col.type.kind == column_type::base::datetime)) {
      r->set(c,
             col.type.kind == column_type::base::date
                 ? report_value::of_date(today_date())
                 : report_value::of_datetime({today_date(), {}}),
             d_->arena);
      continue;
    }
    if (auto v = d_->from_text(*init, static_cast<int>(c))) r->set(c, *v, d_->arena);
  }
  auto n = static_cast<std::int32_t>(d_->primary.size());
  std::int32_t at = (before < 1 || before > n) ? n : before - 1;
  d_->primary.insert(d_->primary.begin() + at, r);
  d_->changed();
  return at + 1;
}

int report_control::DeleteRow(std::int32_t row) {
  if (row == 0) row = d_->current_row;
  if (row < 1 || row > RowCount()) return -1;
  auto it = d_->primary.begin() + (row - 1);
  row_ptr r = *it;
  d_->primary.erase(it);
  // A new row never reached the database: nothing to delete there.
  if (r->is_new) {
    d_->edits.erase(r);
  } else {
    d_->deleted.push_back(r);
  }
  d_->edit_text.reset();
  d_->clamp_current();
  d_->changed();
  return 1;
}

int report_control::Reset() {
  d_->drop_rows();
  d_->current_row = 0;
  d_->top_row = 0;
  d_->edit_text.reset();
  d_->changed();
  return 1;
}

// --- values ------------------------------------------------------------------------------

std::optional<report_value> report_control::impl::convert(const report_value& v, int column) const {
  if (v.is_null()) return v;
  const column_type& t = def->columns()[static_cast<std::size_t>(column)].type;
  using b = column_type::base;
  using k = report_value::kind;
  switch (t.kind) {
    case b::char_: {
      std::string s = v.type() == k::text ? v.as_text() : general_text(v);
      if (t.size > 0 && char_column_length(s) > static_cast<std::size_t>(t.size))
        return std::nullopt;
      return report_value::text(std::move(s));
    }
    case b::decimal: {
      std::optional<decimal> d = v.type() == k::text ? decimal::parse(v.as_text()) : v.to_decimal();
      if (!d) return std::nullopt;
      return report_value::of_decimal(d->rescaled(t.size));
    }
    case b::long_: {
      std::optional<decimal> d = v.type() == k::text ? decimal::parse(v.as_text()) : v.to_decimal();
      if (!d) return std::nullopt;
      return report_value::of_long(d->rescaled(0).to_long());
    }
    case b::number: {
      if (v.type() == k::text) {
        auto d = decimal::parse(v.as_text());
        if (!d) return std::nullopt;
        return report_value::of_double(d->to_double());
      }
      auto x = v.to_double();
      if (!x) return std::nullopt;
      return report_value::of_double(*x);
    }
    case b::date:
      if (v.type() == k::date) return v;
      if (v.type() == k::datetime) return report_value::of_date(v.as_datetime().date);
      if (v.type() == k::text) {
        auto d = parse_date(v.as_text());
        if (d) return report_value::of_date(*d);
      }
      return std::nullopt;
    case b::datetime:
      if (v.type() == k::datetime) return v;
      if (v.type() == k::date) return report_value::of_datetime({v.as_date(), {}});
      if (v.type() == k::text) {
        auto d = parse_datetime(v.as_text());
        if (d) return report_value::of_datetime(*d);
      }
      return std::nullopt;
    case b::time:
      if (v.type() == k::time) return v;
      if (v.type() == k::datetime) return report_value::of_time(v.as_datetime().time);
      if (v.type() == k::text) {
        auto d = parse_time(v.as_text());
        if (d) return report_value::of_time(*d);
      }
      return std::nullopt;
    default:
      return v;
  }
}

std::optional<report_value> report_control::impl::from_text(std::string_view text,
                                                            int column) const {
  const column_type& t = def->columns()[static_cast<std::size_t>(column)].type;
  if (text.empty() && t.kind != column_type::base::char_) return report_value();
  return convert(report_value::text(std::string(text)), column);
}

std::string report_control::impl::refusal_for(int column) const {
  const column_type& t = def->columns()[static_cast<std::size_t>(column)].type;
  using b = column_type::base;
  switch (t.kind) {
    case b::char_:
      return "最多 " + std::to_string(t.size) + " 个字节";
    case b::decimal:
    case b::long_:
    case b::number:
      return "不是有效的数字";
    case b::date:
      return "日期不正确";
    case b::datetime:
      return "日期时间不正确";
    case b::time:
      return "时间不正确";
    default:
      return "不是有效的值";
  }
}

int report_control::impl::set_value(report_row& r, int column, report_value v) {
  auto c = static_cast<std::size_t>(column);
  row_edit& e = edits[&r];
  if (!r.edited) {
    r.edited = true;
    if (!r.is_new) {
      e.original.emplace();
      e.original->reserve(r.columns);
      for (std::size_t k = 0; k < r.columns; ++k) e.original->push_back(r.get(k));
    }
    e.changed.assign(r.columns, false);
  }
  r.set(c, v, arena);
  e.changed[c] = true;
  r.modified = true;
  changed();
  return 1;
}

report_value report_control::GetItem(std::int32_t row, std::string_view name) const {
  if (!d_->def) return {};
  int c = d_->def->column_index(name);
  if (c >= 0) return GetItem(row, c + 1);
  int k = d_->compute_index(name);
  if (k >= 0) return d_->compute_value(row, k);
  return {};
}

report_value report_control::GetItem(std::int32_t row, int column) const {
  const report_row* r = d_->row_at(row);
  if (!r || column < 1 || column > static_cast<int>(r->columns)) return {};
  return r->get(static_cast<std::size_t>(column - 1));
}

report_value report_control::GetItem(report_buffer buffer, std::int32_t row, int column,
                                     bool original) const {
  const auto& b = d_->buffer(buffer);
  if (row < 1 || row > static_cast<std::int32_t>(b.size())) return {};
  const report_row& r = *b[static_cast<std::size_t>(row - 1)];
  if (column < 1 || column > static_cast<int>(r.columns)) return {};
  const auto c = static_cast<std::size_t>(column - 1);
  if (original) {
    const row_edit* e = d_->edit_of(r);
    if (e && e->original) return (*e->original)[c];
  }
  return r.get(c);
}

std::optional<std::string> report_control::GetItemString(std::int32_t row,
                                                         std::string_view name) const {
  return GetItem(row, name).to_text();
}

std::optional<double> report_control::GetItemNumber(std::int32_t row, std::string_view name) const {
  return GetItem(row, name).to_double();
}

std::optional<decimal> report_control::GetItemDecimal(std::int32_t row,
                                                      std::string_view name) const {
  return GetItem(row, name).to_decimal();
}

std::optional<date_value> report_control::GetItemDate(std::int32_t row,
                                                      std::string_view name) const {
  auto v = GetItem(row, name);
  if (v.type() == report_value::kind::date) return v.as_date();
  if (v.type() == report_value::kind::datetime) return v.as_datetime().date;
  return std::nullopt;
}

std::optional<datetime_value> report_control::GetItemDateTime(std::int32_t row,
                                                              std::string_view name) const {
  auto v = GetItem(row, name);
  if (v.type() == report_value::kind::datetime) return v.as_datetime();
  if (v.type() == report_value::kind::date) return datetime_value{v.as_date(), {}};
  return std::nullopt;
}

std::optional<time_value> report_control::GetItemTime(std::int32_t row,
                                                      std::string_view name) const {
  auto v = GetItem(row, name);
  if (v.type() == report_value::kind::time) return v.as_time();
  if (v.type() == report_value::kind::datetime) return v.as_datetime().time;
  return std::nullopt;
}

int report_control::SetItem(std::int32_t row, std::string_view column, const report_value& value) {
  if (!d_->def) return -1;
  int c = d_->def->column_index(column);
  if (c < 0 && !column.empty() && column[0] == '#')
    c = std::atoi(std::string(column.substr(1)).c_str()) - 1;
  if (c < 0 || c >= static_cast<int>(d_->def->columns().size())) return -1;
  report_row* r = d_->row_at(row);
  if (!r) return -1;
  d_->refusal.clear();
  auto v = d_->convert(value, c);
  if (!v) {
    d_->refusal = d_->refusal_for(c);
    return -1;
  }
  return d_->set_value(*r, c, std::move(*v));
}

int report_control::SetItemText(std::int32_t row, std::string_view column, std::string_view text) {
  if (!d_->def) return -1;
  int c = d_->def->column_index(column);
  if (c < 0) return -1;
  report_row* r = d_->row_at(row);
  if (!r) return -1;
  d_->refusal.clear();
  auto v = d_->from_text(text, c);
  if (!v) {
    d_->refusal = d_->refusal_for(c);
    return -1;
  }
  return d_->set_value(*r, c, std::move(*v));
}

row_status report_control::GetItemStatus(std::int32_t row, int column, report_buffer buffer) const {
  const auto& b = d_->buffer(buffer);
  if (row < 1 || row > static_cast<std::int32_t>(b.size())) return row_status::not_modified;
  const report_row& r = *b[static_cast<std::size_t>(row - 1)];
  if (column > 0) {
    const row_edit* e = d_->edit_of(r);
    bool ch = e && column <= static_cast<int>(e->changed.size()) &&
              e->changed[static_cast<std::size_t>(column - 1)];
    if (r.is_new) return ch ? row_status::new_modified : row_status::not_modified;
    return ch ? row_status::data_modified : row_status::not_modified;
  }
  if (r.is_new) return r.modified ? row_status::new_modified : row_status::new_row;
  return r.modified ? row_status::data_modified : row_status::not_modified;
}

int report_control::ResetUpdate() {
  d_->deleted.clear();
  d_->edits.clear();
  for (auto* b : {&d_->primary, &d_->filtered}) {
    for (auto& r : *b) {
      r->is_new = false;
      r->modified = false;
      r->edited = false;
    }
  }
  return 1;
}

// --- expression context ------------------------------------------------------------------

report_value report_control::impl::column_value(std::int32_t row, int column) {
  const report_row* r = row_at(row);
  if (!r) return {};
  return r->get(static_cast<std::size_t>(column));
}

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
    for (std::size_t i = n; i-- > 0;) {
      if (i == 0 || g.group_of_row[i] != g.group_of_row[i - 1])
        next = static_cast<std::int32_t>(i + 1);
      g.next_change[i] = next;
    }
  }
}

report_value report_control::impl::aggregate_value(const expr_node& node, std::int32_t row) {
  if (!row_at(row)) return {};
  auto& cache = aggregates[&node];
  if (cache.version != version) {
    if (cache.busy) return {};  // a computed field that sums itself
    cache.busy = true;
    compute_aggregate(node, cache);
    cache.busy = false;
    cache.version = version;
  }
  if (node.aggregate == expr_node::agg::cumulative_sum) {
    const auto at = static_cast<std::size_t>(row - 1);
    return cache.compact ? report_value::of_decimal(cache.decimals[at]) : cache.values[at];
  }
  if (node.index == 0) return cache.values.empty() ? report_value() : cache.values[0];
  ensure_groups();
  auto level = static_cast<std::size_t>(node.index - 1);
  if (level >= group_levels.size()) return {};
  return cache.values[static_cast<std::size_t>(
      group_levels[level].group_of_row[static_cast<std::size_t>(row - 1)])];
}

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
    if (v.is_null()) continue;
    auto gi = static_cast<std::size_t>(group_of(i));
    ++counts[gi];
    switch (node.aggregate) {
      case expr_node::agg::max:
      case expr_node::agg::min: {
        auto c =
            acc[gi].is_null() ? std::optional<std::strong_ordering>() : compare_values(v, acc[gi]);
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
  if (row < 0 || row > RowCount()) return std::nullopt;
  return e->evaluate(*d_, row).to_text();
}

// --- filter and sort ---------------------------------------------------------------------

int report_control::SetFilter(std::string_view expression) {
  if (!d_->def) return -1;
  std::string text(expression);
  if (d_->filter) {
    for (const auto* a : d_->filter->aggregates()) d_->aggregates.erase(a);
  }
  if (text.find_first_not_of(' ') == std::string::npos) {
    d_->filter.reset();
    d_->filter_text.clear();
    return 1;
  }
  std::string err;
  auto e = report_expression::compile(text, d_->resolver(), err);
  if (!e) {
    d_->error = err;
    return -1;
  }
  d_->filter = std::move(e);
  d_->filter_text = text;
  return 1;
}

int report_control::Filter() {
  if (!d_->def) return -1;
  d_->edit_text.reset();
  int r = d_->apply_filter();
  if (!d_->sort.empty()) d_->apply_sort();
  d_->clamp_current();
  d_->changed();
  return r;
}

int report_control::impl::apply_filter() {
  std::vector<row_ptr> all;
  all.reserve(primary.size() + filtered.size());
  auto by_seq = [](const report_row* a, const report_row* b) { return a->seq < b->seq; };
  bool sorted = std::is_sorted(primary.begin(), primary.end(), by_seq) &&
                std::is_sorted(filtered.begin(), filtered.end(), by_seq);
  all.insert(all.end(), primary.begin(), primary.end());
  std::size_t mid = all.size();
  all.insert(all.end(), filtered.begin(), filtered.end());
  if (sorted) {
    std::inplace_merge(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(mid), all.end(),
                       by_seq);
  } else {
    std::stable_sort(all.begin(), all.end(), by_seq);
  }
  primary.clear();
  filtered.clear();
  if (!filter) {
    primary = std::move(all);
    return 1;
  }
  // The filter reads the candidate rows; its aggregates see all of them.
  ++version;
  rows = &all;
  std::vector<bool> keep(all.size());
  for (std::size_t i = 0; i < all.size(); ++i)
    keep[i] = report_expression::truthy(filter->evaluate(*this, static_cast<std::int32_t>(i + 1)));
  rows = &primary;
  for (const auto* a : filter->aggregates()) aggregates.erase(a);
  for (std::size_t i = 0; i < all.size(); ++i) (keep[i] ? primary : filtered).push_back(all[i]);
  ++version;
  return 1;
}

int report_control::SetSort(std::string_view keys) {
  if (!d_->def) return -1;
  std::vector<sort_key> parsed;
  std::string cur;
  std::vector<std::string> words;
  for (char c : keys) {
    if (c == ' ' || c == ',' || c == '\t') {
      if (!cur.empty()) words.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) words.push_back(cur);
  for (std::size_t i = 0; i < words.size(); ++i) {
    int c = d_->def->column_index(words[i]);
    if (c < 0 && words[i][0] == '#') c = std::atoi(words[i].c_str() + 1) - 1;
    if (c < 0 || c >= static_cast<int>(d_->def->columns().size())) return -1;
    sort_key k{c, false};
    if (i + 1 < words.size() && (iequals(words[i + 1], "a") || iequals(words[i + 1], "d"))) {
      k.descending = iequals(words[++i], "d");
    }
    parsed.push_back(k);
  }
  d_->sort = std::move(parsed);
  d_->sort_text = std::string(keys);
  return 1;
}

int report_control::Sort() {
  if (!d_->def) return -1;
  d_->apply_sort();
  d_->changed();
  return 1;
}

int report_control::impl::apply_sort() {
  if (sort.empty()) return 1;
  // The order of two rows by the keys from `first` on: nulls first, values that cannot be
  // compared as equal.
  auto before = [this](const report_row& a, const report_row& b, std::size_t first) {
    for (std::size_t i = first; i < sort.size(); ++i) {
      const auto c = static_cast<std::size_t>(sort[i].column);
      const bool desc = sort[i].descending;
      const bool xn = a.is_null(c);
      const bool yn = b.is_null(c);
      if (xn && yn) continue;
      if (xn || yn) return desc ? !xn : xn;
      auto o = a.compare(c, b);
      if (!o || *o == 0) continue;
      return desc ? *o > 0 : *o < 0;
    }
    return false;
  };
  // The first key is read once per row into the array being sorted when it is a whole
  // number, a date, a time or a decimal of one scale in every row (the usual case), so that
  // most comparisons end without reading a row.
  struct entry {
    std::int64_t key;
    report_row* row;
    bool null;
  };
  std::vector<entry> order;
  order.reserve(primary.size());
  const auto c0 = static_cast<std::size_t>(sort[0].column);
  bool keyed = true;
  std::optional<unsigned char> kind0;
  for (report_row* r : primary) {
    entry e{0, r, r->is_null(c0)};
    if (!e.null && keyed) {
      unsigned char k = 0;
      auto key = r->order_key(c0, k);
      if (!key || (kind0 && *kind0 != k)) {
        keyed = false;
      } else {
        kind0 = k;
        e.key = *key;
      }
    }
    order.push_back(e);
  }
  const bool desc0 = sort[0].descending;
  if (keyed) {
    std::stable_sort(order.begin(), order.end(), [&](const entry& a, const entry& b) {
      if (a.null != b.null) return desc0 ? !a.null : a.null;
      if (!a.null && a.key != b.key) return desc0 ? a.key > b.key : a.key < b.key;
      return before(*a.row, *b.row, 1);
    });
  } else {
    std::stable_sort(order.begin(), order.end(),
                     [&](const entry& a, const entry& b) { return before(*a.row, *b.row, 0); });
  }
  for (std::size_t i = 0; i < order.size(); ++i) primary[i] = order[i].row;
  return 1;
}

// --- edit cycle ----------------------------------------------------------------------------

int report_control::SetColumn(std::string_view column) {
  if (!d_->def || d_->def->column_index(column) < 0) return -1;
  if (d_->current_column != column) d_->edit_text.reset();
  d_->current_column = std::string(column);
  return 1;
}

std::string report_control::GetColumnName() const { return d_->current_column; }

int report_control::SetText(std::string_view text) {
  if (d_->current_row < 1 || d_->current_column.empty()) return -1;
  d_->edit_text = std::string(text);
  return 1;
}

std::string report_control::GetText() const {
  if (d_->edit_text) return *d_->edit_text;
  return d_->current_row > 0 && !d_->current_column.empty()
             ? GetItemString(d_->current_row, d_->current_column).value_or("")
             : std::string();
}

int report_control::AcceptText() {
  if (!d_->edit_text || !d_->def) return 1;
  // The typed text stays pending while itemchanged runs, so that an AcceptText from inside
  // the handler finds it too.
  const std::string text = *d_->edit_text;
  const std::int32_t row = d_->current_row;
  const std::string column = d_->current_column;
  int c = d_->def->column_index(column);
  const report_row* target = d_->row_at(row);
  if (c < 0 || !target) return -1;
  // A row is known by its address and its number: rows read again may take the same memory.
  const std::uint32_t target_seq = target->seq;
  d_->refusal.clear();
  auto v = d_->from_text(text, c);
  if (!v) {
    d_->refusal = d_->refusal_for(c);
    return -1;
  }
  if (on_itemchanged) {
    int answer = on_itemchanged(row, column, text);
    if (answer == 1) return -1;
    if (answer == 2) {
      d_->edit_text.reset();
      return 1;
    }
  }
  // The handler may have moved on to another cell or changed the rows.
  if (d_->current_row == row && d_->current_column == column) d_->edit_text.reset();
  report_row* r = d_->row_at(row);
  if (r != target || r->seq != target_seq) return 1;
  return d_->set_value(*r, c, std::move(*v));
}

void report_control::discard_text() { d_->edit_text.reset(); }

const std::string& report_control::refusal() const { return d_->refusal; }

bool report_control::editable(std::string_view column) const {
  if (!d_->def) return false;
  const report_object* o = d_->def->find_object(column);
  if (!o || o->kind() != "column") return false;
  if (std::atoi(o->props().get("tabsequence", "0").c_str()) <= 0) return false;
  std::string p = o->props().get("protect", "0");
  std::size_t tab = p.find('\t');
  if (tab != std::string::npos) p = p.substr(0, tab);
  return p != "1";
}

void report_control::click(int x, int y, std::int32_t row, std::string_view object) {
  if (on_clicked) on_clicked(x, y, row, std::string(object));
  if (row >= 1 && row <= RowCount()) SetRow(row);
}

int report_control::row_height() const {
  return d_->def ? d_->def->band_height("detail").value_or(0) : 0;
}

// --- code tables and drop-downs ------------------------------------------------------------

std::vector<std::pair<std::string, std::string>> report_control::code_table(
    std::string_view column) const {
  std::vector<std::pair<std::string, std::string>> out;
  if (!d_->def) return out;
  std::string values;
  if (const report_object* o = d_->def->find_object(column)) values = o->props().get("values");
  int c = d_->def->column_index(column);
  if (values.empty() && c >= 0)
    values = d_->def->columns()[static_cast<std::size_t>(c)].entry.props.get("values");
  std::size_t start = 0;
  while (start < values.size()) {
    std::size_t end = values.find('/', start);
    if (end == std::string::npos) end = values.size();
    std::string item = values.substr(start, end - start);
    start = end + 1;
    if (item.empty()) continue;
    std::size_t tab = item.find('\t');
    if (tab == std::string::npos) {
      out.emplace_back(item, item);
    } else {
      out.emplace_back(item.substr(0, tab), item.substr(tab + 1));
    }
  }
  return out;
}

report_control* report_control::child_report(std::string_view column) {
  auto it = d_->children.find(std::string(column));
  return it == d_->children.end() ? nullptr : it->second.get();
}

std::string report_control::impl::lookup_text(std::int32_t row, int column) {
  const report_column& col = def->columns()[static_cast<std::size_t>(column)];
  report_value v = column_value(row, column);
  std::string data = general_text(v);
  const report_object* o = def->find_object(col.name);
  std::string style = o ? ascii_lower(o->props().get("edit.style", "edit")) : "edit";
  if (style == "dddw") {
    report_control* child = self->child_report(col.name);
    if (!child) return data;
    std::string dc = o->props().get("dddw.datacolumn");
    std::string dispc = o->props().get("dddw.displaycolumn");
    for (std::int32_t r = 1; r <= child->RowCount(); ++r) {
      if (general_text(child->GetItem(r, dc)) == data && !v.is_null())
        return general_text(child->GetItem(r, dispc));
    }
    return data;
  }
  if (style == "checkbox") {
    std::string t = o->props().get("checkbox.text");
    return t.empty() ? data : t;
  }
  if (style == "ddlb" || style == "radiobuttons" ||
      (o && iequals(o->props().get("edit.codetable"), "yes"))) {
    for (const auto& [display, stored] : self->code_table(col.name)) {
      if (stored == data) return display;
    }
  }
  return data;
}

std::string report_control::display_text(std::int32_t row, std::string_view object) {
  if (!d_->def) return "";
  const report_object* o = d_->def->find_object(object);
  if (!o) return "";
  if (o->kind() == "text") return property(object, "text", row);
  if (o->kind() != "column" && o->kind() != "compute") return "";
  if (o->kind() == "column") {
    int c = d_->def->column_index(o->name);
    std::string style = ascii_lower(o->props().get("edit.style", "edit"));
    if (style == "dddw" || style == "ddlb" || style == "radiobuttons" ||
        iequals(o->props().get("edit.codetable"), "yes"))
      return d_->lookup_text(row, c);
    if (style == "password")
      return std::string(utf8_length(general_text(GetItem(row, c + 1))), '*');
  }
  std::string format = property(object, "format", row);
  if (format == "?" || format == "!") format.clear();
  return format_value(GetItem(row, o->name), format);
}

}  // namespace rt

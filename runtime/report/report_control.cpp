// The report control's definition: loading a definition (its computed fields compiled, its
// sort keys and filter checked, its drop-down child reports loaded) and the names it
// resolves. The control's other concerns live beside this file: rows and buffers with the
// values they take (report_control_rows.cpp, by value_rule.h), computed fields, aggregates
// and groups (report_control_compute.cpp), the edit cycle (report_control_edit.cpp), what objects
// show (report_control_display.cpp), properties (report_control_describe.cpp) and the database
// (report_control_sql.cpp).
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "runtime/report/report_control_impl.h"

namespace rt {
namespace {

// Finds a definition by name, parses it and installs it in the control. set_definition reads the
// file and passes its text to set_definition_text, which parses it and hands the result to
// impl::load; there the new parts are built and checked in local variables before they are moved
// into the impl. Failures on the way leave a message for last_error. The report directory is one
// setting for the whole process, so set_report_directory has to run before the set_definition
// calls it should affect.
std::string& directory_setting() {
  static std::string dir;
  return dir;
}

}  // namespace

std::string report_directory() {
  // A directory set by the program wins over the environment; an empty setting or variable counts
  // as none.
  if (!directory_setting().empty()) return directory_setting();
  if (const char* env = std::getenv("CASHBOOK_REPORT_DIR"); env && *env) return env;
  return std::string(CASHBOOK_SOURCE_DIR) + "/data/reports";
}

void set_report_directory(std::string dir) { directory_setting() = std::move(dir); }

// self lets the impl call back into its control, as load does for SetSort and SetFilter.
report_control::report_control() : d_(std::make_unique<impl>()) { d_->self = this; }
// Defined here, where impl is a complete type, because unique_ptr needs that to delete it.
report_control::~report_control() = default;

// --- definition -------------------------------------------------------------------------

int report_control::set_definition(std::string_view name) {
  std::string path = report_directory() + "/" + std::string(name) + ".rpt";
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    d_->error = path + ": cannot read the definition file";
    return result::failed;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return set_definition_text(ss.str(), path);
}

int report_control::set_definition_text(std::string_view text, std::string_view source) {
  std::string err;
  auto d = report_definition::parse(text, source, err);
  if (!d) {
    // load is not reached, so the former definition stays in use.
    d_->error = err;
    return result::failed;
  }
  return d_->load(std::make_unique<report_definition>(std::move(*d)), source);
}

int report_control::impl::load(std::unique_ptr<report_definition> d, std::string_view source) {
  // Compile every computed field against the new definition before replacing anything.
  std::vector<compute_field> comps;
  // The names of all computed fields are gathered before an expression is compiled, so a field may
  // refer to one defined further down.
  for (std::size_t i = 0; i < d->objects().size(); ++i) {
    const auto& o = d->objects()[i];
    if (o.kind() != "compute") continue;
    comps.push_back({o.name, static_cast<int>(i), nullptr});
  }
  // Gives a flag and an index from 0: false for a column, true for a computed field. #3 is the
  // third column, {false, 2}. Columns are tried first, so one wins over a computed field of the
  // same name.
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
      return result::failed;
    }
  }
  // Needs the compiled expressions of all fields, since a cycle may pass through several of them.
  if (auto k = compute_cycle(comps)) {
    const auto& o =
        d->objects()[static_cast<std::size_t>(comps[static_cast<std::size_t>(*k)].object)];
    error = std::string(source) + ":" + std::to_string(o.entry.line) + ": computed field " +
            o.name + " refers to itself";
    return result::failed;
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
    // The added blank ends the last word, so nothing is left over after the loop. In "date d, name
    // a" the words date and name are looked up, while d and a pass as directions.
    std::string keys = sort_keys + " ";
    for (char ch : keys) {
      if (ch != ' ' && ch != ',') {
        word += ch;
        continue;
      }
      if (!word.empty() && !iequals(word, "a") && !iequals(word, "d") &&
          d->column_index(word) < 0) {
        error = at_query + "sort key " + word + " names no column";
        return result::failed;
      }
      word.clear();
    }
    std::string err;
    // Compiled just to find errors while the old definition is still in place; SetFilter gets the
    // text once the new one is installed.
    if (!filter_expr.empty() && !report_expression::compile(filter_expr, resolve, err)) {
      error = at_query + "filter: " + err;
      return result::failed;
    }
  }
  // Drop-down child reports load now and retrieve once a transaction is set.
  std::map<std::string, std::unique_ptr<report_control>> kids;
  for (const auto& o : d->objects()) {
    if (o.kind() != "column" || !iequals(o.props().get("edit.style"), "dddw")) continue;
    auto child = std::make_unique<report_control>();
    // The child loads through the same path as its parent, and its failure fails the whole load.
    if (child->set_definition(o.props().get("dddw.name")) != 1) {
      error = std::string(source) + ":" + std::to_string(o.entry.line) + ": drop-down report of " +
              o.name + ": " + child->last_error();
      return result::failed;
    }
    kids[o.name] = std::move(child);
  }
  // No return from here on reports failure. The definition and the computed fields change together
  // because each field holds an object position in this definition. The move empties d, which
  // resolve refers to, so resolve must not be called past this line.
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
  // These follow the resets above, so that the sort and filter of the old definition are gone
  // first.
  if (!sort_keys.empty()) self->SetSort(sort_keys);
  if (!filter_expr.empty()) self->SetFilter(filter_expr);
  ++layout_version;
  changed();
  // With no transaction yet the children stay unfilled at this point.
  if (trans) retrieve_children();
  return result::done;
}

const std::string& report_control::last_error() const { return d_->error; }
std::uint64_t report_control::layout_version() const { return d_->layout_version; }
bool report_control::valid() const { return d_->def != nullptr; }

const report_definition& report_control::definition() const {
  // Built once and returned while nothing is loaded, so callers get a valid reference. A reference
  // to a loaded definition ends with the next successful load.
  static const report_definition empty = [] {
    std::string err;
    return *report_definition::parse("report(name=none)", "none", err);
  }();
  return d_->def ? *d_->def : empty;
}

int report_control::column_number(std::string_view column) const {
  if (!d_->def) return 0;
  // Column numbers start at 1, one above column_index, which leaves 0 for a control without a
  // definition.
  return d_->def->column_index(column) + 1;
}

expression_resolver report_control::impl::resolver() const {
  // Looks at def and computes when called, so it follows a later load, unlike resolve in load,
  // which sees the definition being built. It holds this and must not outlive the impl.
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
    // Names must match exactly, letter case included.
    if (computes[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void report_control::impl::changed() {
  // Raised before the callback, so a handler that looks at version sees the new number.
  ++version;
  if (self->on_changed) self->on_changed();
}

}  // namespace rt

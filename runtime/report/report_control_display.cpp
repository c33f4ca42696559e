// What the report control's objects show: code tables, drop-down child reports and the
// display text of a column or computed field (display format, edit style, password mask).
#include "runtime/report/display_format.h"
#include "runtime/report/report_control_impl.h"

namespace rt {

// --- code tables and drop-downs ------------------------------------------------------------

std::vector<std::pair<std::string, std::string>> report_control::code_table(
    std::string_view column) const {
  std::vector<std::pair<std::string, std::string>> out;
  if (!d_->def) return out;
  std::string values;
  // The object's own values come first; the column's entry in the definition is read only when
  // there is no such object or its values are empty.
  if (const report_object* o = d_->def->find_object(column)) values = o->props().get("values");
  int c = d_->def->column_index(column);
  if (values.empty() && c >= 0)
    values = d_->def->columns()[static_cast<std::size_t>(c)].entry.props.get("values");
  std::size_t start = 0;
  // Items are separated by '/', display text before the tab and stored value after it:
  // "Open\t1/Closed" gives ("Open", "1") and ("Closed", "Closed"). Empty items are dropped.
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

// The child stays owned by `children`; null when the column has none.
report_control* report_control::child_report(std::string_view column) {
  auto it = d_->children.find(std::string(column));
  return it == d_->children.end() ? nullptr : it->second.get();
}

// `column` is a 0-based index and must be valid. Whenever no display text is found, the stored
// value's general text is the result.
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
      // Comparing general texts lets a number match a text that prints the same. A null matches no
      // child row, and the first match wins.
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
    // Pairs hold the display text first, so the search is on the second part.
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
    // These styles return before the display format is read, so a format has no effect on them.
    if (style == "dddw" || style == "ddlb" || style == "radiobuttons" ||
        iequals(o->props().get("edit.codetable"), "yes"))
      return d_->lookup_text(row, c);
    // One star per UTF-8 character, not per byte. GetItem counts columns from 1, hence index 0 is
    // passed as 1.
    if (style == "password")
      return std::string(utf8_length(general_text(GetItem(row, c + 1))), '*');
  }
  std::string format = property(object, "format", row);
  // These two answers stand for no format and must not reach format_value as a pattern.
  if (format == "?" || format == "!") format.clear();
  return format_value(GetItem(row, o->name), format);
}

}  // namespace rt

// The shared cell lookups; see report_cells.h.
#include "runtime/ui/report_cells.h"

#include <charconv>

#include "runtime/report/property_map.h"
#include "runtime/report/report_paths.h"

namespace rt::report_cells {

// Answers the view's questions about a report by reading the control's definition and its property
// texts. Objects and result columns have separate names: column_of goes from object to column, and
// detail_object searches the other way by calling it on the column objects.
int to_int(std::string_view s, int fallback) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '"')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '"')) s.remove_suffix(1);
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be used up: "12px", "1.5", an empty text and a number too large for int
  // all give the fallback.
  return ec == std::errc() && end == s.data() + s.size() ? v : fallback;
}

bool is_yes(std::string_view s) {
  // Blanks are not trimmed here, so " yes" counts as no.
  return iequals(s, "yes") || iequals(s, "true") || s == "1" || iequals(s, "\"yes\"");
}

std::string column_of(const report_control& control, std::string_view object) {
  const report_object* obj = control.definition().find_object(object);
  if (!obj || obj->kind() != "column") return {};
  if (const std::string* c = obj->props().find("column")) return *c;
  return obj->name;
}

std::string detail_object(report_control& control, const std::string& column) {
  for (const auto& obj : control.definition().objects()) {
    // The first match in the definition's order wins.
    if (obj.kind() == "column" && column_of(control, obj.name) == column &&
        iequals(control.property(obj.name, report_paths::kBand), "detail")) {
      return obj.name;
    }
  }
  return {};
}

std::string edit_style(report_control& control, std::string_view object) {
  return ascii_lower(control.property(std::string(object), "edit.style"));
}

bool is_date_column(const report_control& control, std::string_view column) {
  // Column numbers count from 1; a result of 0 or less makes the index negative and the answer
  // false.
  const int index = control.column_number(column) - 1;
  return index >= 0 && control.definition().columns()[static_cast<std::size_t>(index)].type.kind ==
                           column_type::base::date;
}

}  // namespace rt::report_cells

// Lookups of a report's cells shared by the view and its parts (painter, editors,
// keyboard navigation): the column an object shows, the detail object showing a column,
// an object's edit style, a column's type, and property texts read as numbers and flags.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "runtime/report/report_control.h"

namespace rt::report_cells {

// A property text as a whole number ("12", " 12 ", "\"12\""); `fallback` otherwise.
int to_int(std::string_view s, int fallback);
// A property text that says yes ("yes", "true", "1").
bool is_yes(std::string_view s);
inline QString qs(const std::string& s) { return QString::fromStdString(s); }

// The result column a column object shows; empty for other objects.
std::string column_of(const report_control& control, std::string_view object);
// The detail band's object that shows `column`; empty when none.
std::string detail_object(report_control& control, const std::string& column);
// The object's edit style in lower case ("edit", "dddw", "checkbox"...).
std::string edit_style(report_control& control, std::string_view object);
// The column holds dates.
bool is_date_column(const report_control& control, std::string_view column);

}  // namespace rt::report_cells

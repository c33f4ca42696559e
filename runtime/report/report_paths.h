// report_paths: the property paths and evaluation requests that the export asks a report for,
// spelled once. The engine answers them ignoring letter case ("Report.Units" and
// "report.units" are one path); the export's fake report answers the same spellings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace report_paths {

// Properties of the whole report.
inline const std::string kSyntax = "Report.Syntax";
inline const std::string kProcessing = "Report.Processing";
inline const std::string kUnits = "Report.Units";
inline const std::string kObjects = "Report.Objects";
inline const std::string kBands = "report.bands";
inline const std::string kRowsPerDetail = "Report.rows_per_detail";

// "report.<band>.height": the height of a band ("header.1" for a group's header).
inline std::string band_height(std::string_view band) {
  return "report." + std::string(band) + ".height";
}

// "<object>.<property>": a property of a report object ("amount.Font.Face").
inline std::string object(std::string_view name, std::string_view property) {
  return std::string(name) + "." + std::string(property);
}

// What every evaluation request starts with (letter case aside).
inline const std::string kEvaluatePrefix = "evaluate(";

// The request that evaluates an expression for a row: evaluate("expression", row). The
// expression is sent as the definition spells it (its quotes already escaped with ~).
inline std::string evaluate(std::string_view expression, std::int32_t row) {
  return kEvaluatePrefix + "\"" + std::string(expression) + "\", " + std::to_string(row) + ")";
}

}  // namespace report_paths

// report_paths: the property paths and evaluation requests that the export and the report
// view ask a report for, spelled once. The engine answers them ignoring letter case
// ("Report.Units" and "report.units" are one path); the export's fake report answers the same
// spellings.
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

// Properties of a report object, the part after "<object>.", that the export and the report
// view both read.
inline constexpr std::string_view kX = "x";
inline constexpr std::string_view kY = "y";
inline constexpr std::string_view kWidth = "width";
inline constexpr std::string_view kHeight = "height";
inline constexpr std::string_view kBand = "band";
inline constexpr std::string_view kVisible = "visible";
inline constexpr std::string_view kColor = "Color";
inline constexpr std::string_view kBackgroundColor = "Background.Color";
inline constexpr std::string_view kFormat = "Format";
inline constexpr std::string_view kFontFace = "Font.Face";
inline constexpr std::string_view kFontHeight = "Font.Height";
inline constexpr std::string_view kFontWeight = "font.weight";
inline constexpr std::string_view kFontItalic = "Font.Italic";
inline constexpr std::string_view kFontUnderline = "font.underline";
inline constexpr std::string_view kAlignment = "alignment";

// What every evaluation request starts with (letter case aside).
inline const std::string kEvaluatePrefix = "evaluate(";

// The request that evaluates an expression for a row: evaluate("expression", row). The
// expression is sent as the definition spells it (its quotes already escaped with ~).
inline std::string evaluate(std::string_view expression, std::int32_t row) {
  return kEvaluatePrefix + "\"" + std::string(expression) + "\", " + std::to_string(row) + ")";
}

}  // namespace report_paths

// The report control as the export sees it: the shown report, read through property
// strings, evaluation requests, the row count, group changes and typed item reads.
// All text is code-page text (std::string in the program's code page, GB18030 unless a
// setting selects another). Rows and columns are numbered from 1, as the report numbers
// them. The report engine's adapter implements it; tests use reportcontrol_fake.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "export/report_values.h"

class reportcontrol {
 public:
  virtual ~reportcontrol() = default;

  // False when the control no longer refers to a live report (destroyed, never bound).
  virtual bool IsValid() = 0;

  // A property or evaluation request ("Report.Syntax", "Report.Objects", "name.x",
  // "evaluate('rowheight()',3)", "evaluate(\"expr\", 3)"...). Replies: the value as
  // text, "!" for an unknown property, "?" for a property without value, and
  // "\"default<TAB>expression\"" for a property given by an expression; null only when
  // the control gives no answer at all.
  virtual std::optional<std::string> Describe(const std::string& path) = 0;

  // A property change ("Report.Crosstab.StaticMode=Yes"); "" on success, else the error.
  virtual std::string Modify(const std::string& modifier) = 0;

  // The number of data rows (primary buffer).
  virtual std::int32_t RowCount() = 0;

  // The first row at or after `row` at which the group of `level` changes; below 1 when
  // there is none.
  virtual std::int32_t FindGroupChange(std::int32_t row, std::int16_t level) = 0;

  // The value of a column or computed field in a row; null when empty, when the name
  // is unknown, when the row is out of range or when the value has another type.
  virtual std::optional<rc_decimal> GetItemDecimal(std::int32_t row, const std::string& name) = 0;
  virtual std::optional<double> GetItemNumber(std::int32_t row, const std::string& name) = 0;
  virtual std::optional<std::string> GetItemString(std::int32_t row, const std::string& name) = 0;
  virtual std::optional<rc_date> GetItemDate(std::int32_t row, const std::string& name) = 0;
  virtual std::optional<rc_datetime> GetItemDateTime(std::int32_t row, const std::string& name) = 0;
  virtual std::optional<rc_time> GetItemTime(std::int32_t row, const std::string& name) = 0;

  // The data array (Object.Data) at a row and a column number, as text; null when empty
  // or out of range.
  virtual std::optional<std::string> GetObjectData(std::int32_t row, std::int32_t column) = 0;

  // The same for a workbook that keeps text as UTF-16LE: UTF-16LE text where the report can
  // give exactly what the code-page text would convert to (one conversion instead of two),
  // else the code-page text of GetObjectData; std::monostate when that is null.
  virtual rc_value object_data_unicode(std::int32_t row, std::int32_t column) {
    auto text = GetObjectData(row, column);
    if (!text) return {};
    return std::move(*text);
  }

  // The value of an expression for a row, as text (what Describe of an evaluation
  // request answers); null when the expression has no value or does not parse.
  virtual std::optional<std::string> Evaluate(const std::string& expression, std::int32_t row) = 0;

  // The definition text (Describe("Report.Syntax")); empty when the report has none.
  virtual std::string Syntax() = 0;
};

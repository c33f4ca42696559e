// e2e_report_adapter: code-page text at the export's side, UTF-8 at the engine's.
#include "export/e2e/e2e_report_adapter.h"

#include "runtime/report/report_control.h"
#include "runtime/text/codepage.h"

namespace export_e2e {
namespace {

// A missing value stays missing and is never turned into a text, so callers can still tell null
// from a converted string. The result is empty only when the argument is, which the dereferences
// in Modify and Syntax rely on.
std::optional<std::string> to_export(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return rt::utf8_to_codepage(*text);
}

// Converts the whole string, so besides column names it also serves property paths, modifiers and
// expressions, including any literals quoted inside them.
std::string engine_name(const std::string& name) { return rt::codepage_to_utf8(name); }

rc_time to_time(const rt::time_value& t) { return rc_time{std::chrono::microseconds(t.micros)}; }

}  // namespace

bool e2e_report_adapter::IsValid() { return control_.valid(); }

std::optional<std::string> e2e_report_adapter::Describe(const std::string& path) {
  return to_export(control_.Describe(engine_name(path)));
}

std::string e2e_report_adapter::Modify(const std::string& modifier) {
  // The dereference needs the control's answer to hold a text, because to_export passes an empty
  // optional straight through.
  return *to_export(control_.Modify(engine_name(modifier)));
}

std::int32_t e2e_report_adapter::RowCount() { return control_.RowCount(); }

std::int32_t e2e_report_adapter::FindGroupChange(std::int32_t row, std::int16_t level) {
  return control_.FindGroupChange(row, level);
}

std::optional<rc_decimal> e2e_report_adapter::GetItemDecimal(std::int32_t row,
                                                             const std::string& name) {
  const auto value = control_.GetItemDecimal(row, engine_name(name));
  if (!value) return std::nullopt;
  // Units and scale are copied as a pair without going through a double, so no digits are lost:
  // units 1234 with scale 2 arrive as exactly that.
  return rc_decimal{value->units(), value->scale()};
}

std::optional<double> e2e_report_adapter::GetItemNumber(std::int32_t row,
                                                        const std::string& name) {
  return control_.GetItemNumber(row, engine_name(name));
}

std::optional<std::string> e2e_report_adapter::GetItemString(std::int32_t row,
                                                             const std::string& name) {
  return to_export(control_.GetItemString(row, engine_name(name)));
}

std::optional<rc_date> e2e_report_adapter::GetItemDate(std::int32_t row,
                                                       const std::string& name) {
  return control_.GetItemDate(row, engine_name(name));
}

std::optional<rc_datetime> e2e_report_adapter::GetItemDateTime(std::int32_t row,
                                                               const std::string& name) {
  const auto value = control_.GetItemDateTime(row, engine_name(name));
  if (!value) return std::nullopt;
  // Only the time half needs converting; the date is handed over as it is, as in GetItemDate.
  return rc_datetime{value->date, to_time(value->time)};
}

std::optional<rc_time> e2e_report_adapter::GetItemTime(std::int32_t row,
                                                       const std::string& name) {
  const auto value = control_.GetItemTime(row, engine_name(name));
  if (!value) return std::nullopt;
  return to_time(*value);
}

std::optional<std::string> e2e_report_adapter::GetObjectData(std::int32_t row,
                                                             std::int32_t column) {
  // The column is given by number, so there is no name to convert; only the cell's text changes
  // encoding.
  return to_export(control_.GetItem(row, column).to_text());
}

std::optional<std::string> e2e_report_adapter::Evaluate(const std::string& expression,
                                                        std::int32_t row) {
  return to_export(control_.Evaluate(engine_name(expression), row));
}

std::string e2e_report_adapter::Syntax() {
  // The path is plain ASCII, identical in UTF-8, and so skips engine_name.
  return *to_export(control_.Describe("Report.Syntax"));
}

}  // namespace export_e2e

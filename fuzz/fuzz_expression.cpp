// The expression language on the detail report with three rows: the first byte chooses
// where the rest is used (an evaluation request, a filter, a computed field's expression or
// a property expression); every use returns, and the rows and the syntax stay sound.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "runtime/report/report_control.h"
#include "runtime/report/report_definition.h"

namespace {

// The text as a quoted Modify or evaluate value: ~ escapes the quote and the tilde.
std::string quoted(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'' || c == '~') out += '~';
    out += c;
  }
  return out + "'";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string report_text = fuzz::definition_text("dw_cnmx");
  if (size < 1) return 0;
  const std::string_view expression = fuzz::as_text(data + 1, size - 1);
  rt::report_control report;
  fuzz::check(report.set_definition_text(report_text, "dw_cnmx") == 1, "the report loads");
  const char* debit[] = {"100.50", "0", "-3.25"};
  for (int i = 0; i < 3; ++i) {
    const int row = report.InsertRow(0);
    report.SetItemText(row, "日期", "2026-11-0" + std::to_string(i + 2));
    report.SetItemText(row, "借方金额", debit[i]);
    report.SetItemText(row, "摘要", i == 1 ? "" : "摘要 " + std::to_string(i));
  }
  switch (data[0] % 4) {
    case 0:
      for (int row = 0; row <= 3; ++row)
        report.Describe("evaluate(" + quoted(expression) + ", " + std::to_string(row) + ")");
      break;
    case 1:
      if (report.SetFilter(expression) == 1) report.Filter();
      fuzz::check(report.RowCount() + report.FilteredCount() == 3, "a filter loses no row");
      report.SetFilter("");
      report.Filter();
      fuzz::check(report.RowCount() == 3, "clearing the filter brings every row back");
      break;
    case 2:
      report.Modify("compute_1.expression=" + quoted(expression));
      for (int row = 1; row <= 3; ++row) report.property("compute_1", "text", row);
      report.Describe("evaluate('compute_6', 1)");
      report.Describe("evaluate('compute_1', 3)");
      break;
    default:
      report.Modify("借方金额.color=" + quoted("0\t" + std::string(expression)));
      for (int row = 1; row <= 3; ++row) report.property("借方金额", "color", row);
      break;
  }
  std::string error;
  const std::string syntax = report.Describe("Report.Syntax");
  fuzz::check(rt::report_definition::parse(syntax, "after", error).has_value(),
              "the syntax loads after the expression", error);
  return 0;
}

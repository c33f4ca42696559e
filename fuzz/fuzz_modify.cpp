// Modify and Describe on a loaded entry form: any modifier is taken or refused, and after it
// the printed syntax loads again as a definition.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "runtime/report/report_control.h"
#include "runtime/report/report_definition.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string form_text = fuzz::definition_text("dw_yhckrjz");
  const std::string_view text = fuzz::as_text(data, size);
  rt::report_control form;
  fuzz::check(form.set_definition_text(form_text, "dw_yhckrjz") == 1, "the form loads");
  form.InsertRow(0);
  form.Modify(text);
  form.Describe(text);
  const std::string syntax = form.Describe("Report.Syntax");
  std::string error;
  fuzz::check(rt::report_definition::parse(syntax, "modified", error).has_value(),
              "the modified syntax loads", std::string(text) + "\n" + error);
  return 0;
}

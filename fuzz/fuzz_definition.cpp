// The definition parser: any text either is refused or prints back to a text that parses to
// the same entries; a definition built from them prints a syntax that loads again unchanged.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "runtime/report/report_definition.h"
#include "runtime/report/report_syntax.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::as_text(data, size);
  std::string error;
  auto entries = rt::report_syntax::parse(text, "fuzz", error);
  if (!entries) return 0;
  const std::string printed = rt::report_syntax::print(*entries, "\n");
  auto again = rt::report_syntax::parse(printed, "printed", error);
  fuzz::check(again.has_value(), "the printed entries parse", printed + "\n" + error);
  fuzz::check(*again == *entries, "the printed entries parse to the same entries", printed);
  auto definition = rt::report_definition::from_entries(std::move(*entries), "fuzz", error);
  if (!definition) return 0;
  const std::string syntax = definition->syntax();
  auto loaded = rt::report_definition::parse(syntax, "syntax", error);
  fuzz::check(loaded.has_value(), "the printed definition loads", syntax + "\n" + error);
  fuzz::check(loaded->syntax() == syntax, "the loaded definition prints the same", syntax);
  return 0;
}

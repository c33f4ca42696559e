// Code-page conversion: the first byte picks code page 936 or 1252. Any bytes convert to
// UTF-16 and back without stalling, with at most one unit per byte; text that came through
// without a replacement returns byte for byte, and UTF-8 text of the code page's characters
// survives the trip through the code page.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "runtime/text/codepage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint16_t codepage = data[0] % 2 ? 1252 : 936;
  const std::string_view text = fuzz::as_text(data + 1, size - 1);
  const rt::utf16le wide = rt::to_utf16le(text, codepage);
  fuzz::check(wide.units() <= text.size(), "at most one unit per byte");
  bool replaced = text.find('?') != std::string_view::npos;
  for (std::size_t i = 0; i < wide.units(); ++i) replaced = replaced || wide.unit(i) == u'?';
  const std::string back = rt::from_utf16le(wide, codepage);
  if (!replaced) fuzz::check(back == text, "code-page text comes back byte for byte");
  const std::string utf8 = rt::codepage_to_utf8(back, codepage);
  fuzz::check(rt::utf8_to_codepage(utf8, codepage) == back,
              "the code page's text survives UTF-8 and back");
  rt::utf8_to_codepage(text, codepage);
  return 0;
}

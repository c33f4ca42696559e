// The length a char(n) column allows: n bytes of code page 936 for every character 936
// holds (the euro sign one byte, a Chinese character two), the GB18030 length for every
// other one (2 for the rare characters GB18030 gives two bytes, 4 beyond them).
#include <gtest/gtest.h>

#include <string>

#include "runtime/report/report_control.h"

namespace {

const char* const kDefinition = R"def(report(name=dw_char processing=0 units=0)
query(table=t)
result(name=名称 type=char(8))
detail(height=80)
column(name=名称 band=detail x=9 y=8 width=384 height=64)
)def";

std::string repeat(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

TEST(report_control, TextFitsTheColumnByItsCountedBytes) {
  rt::report_control form;
  ASSERT_EQ(form.set_definition_text(kDefinition, "dw_char"), 1) << form.last_error();
  ASSERT_EQ(form.InsertRow(0), 1);
  struct length_case {
    const char* name;
    std::string fits;     // exactly 8 counted bytes
    std::string refused;  // one character more
  };
  const length_case cases[] = {
      {"ASCII: one byte each", "12345678", "123456789"},
      {"common Chinese: two bytes each", "现金日记", "现金日记账"},
      {"euro sign: one byte, as in code page 936", repeat("€", 8), repeat("€", 9)},
      {"rare character U+4DAE: its two GB18030 bytes", repeat("䶮", 4), repeat("䶮", 5)},
      {"U+2003E beyond the BMP: four bytes", repeat("𠀾", 2), repeat("𠀾", 2) + "A"},
      {"emoji: four bytes", repeat("😀", 2), repeat("😀", 2) + "A"},
      {"Hangul: four bytes", "한국", "한국A"},
      {"mixed", "刘䶮𠀾", "刘䶮𠀾A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(form.SetItemText(1, "名称", c.fits), 1);
    EXPECT_EQ(form.GetItemString(1, "名称"), c.fits);
    EXPECT_EQ(form.SetItemText(1, "名称", c.refused), -1);
    EXPECT_EQ(form.GetItemString(1, "名称"), c.fits);
  }
}

}  // namespace

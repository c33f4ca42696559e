// BIFF5 texts that come in GB18030, the program's code page: the file names code page 936
// and holds every text in it, one "?" for each character 936 lacks, so the byte limits
// count 936 bytes.
#include <gtest/gtest.h>

#include <string>

#include "runtime/message/message_sink.h"
#include "runtime/text/codepage.h"
#include "xls/biff5/n_xls_format_v5.h"
#include "xls/biff5/n_xls_workbook_v5.h"
#include "xls/biff5/n_xls_worksheet_v5.h"
#include "xls/tests/sheet_test_support.h"

namespace {

std::string gb(const std::string& utf8) { return rt::utf8_to_codepage(utf8, rt::gb18030_codepage); }

std::string repeat(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

std::string hex_of(const std::string& bytes) { return rt::blob::from_string(bytes).to_hex(); }

class n_xls_workbook_v5_text_test : public ::testing::Test {
 protected:
  // The cast holds because this fixture keeps the workbook's own sheet factory, which makes BIFF5
  // worksheets.
  n_xls_worksheet_v5& add_sheet(const std::string& name) {
    n_xls_worksheet* sheet = wb.of_addworksheet(name);
    EXPECT_NE(sheet, nullptr);
    return static_cast<n_xls_worksheet_v5&>(*sheet);
  }

  // Declared before the workbook, so GB18030 is already the program's code page when wb is
  // constructed and still is when wb is destroyed.
  rt::scoped_ansi_codepage cp{rt::gb18030_codepage};
  rt::message_recorder messages;
  n_xls_workbook_v5 wb;
};

TEST_F(n_xls_workbook_v5_text_test, file_names_code_page_936_and_its_font_character_set) {
  EXPECT_EQ(n_xls_format_v5::of_file_codepage(), 936);
  EXPECT_EQ(wb.iui_codepage, 936);
  n_xls_format_v5 format;
  format.of_set_font(gb("宋体䶮"));
  const rt::blob font = format.of_get_font();
  // With the four header bytes counted, byte 16 is the character set and byte 18 the length of the
  // name.
  EXPECT_EQ(font.mid(16, 1).to_hex(), "86");  // GB2312_CHARSET
  // Length 5: two bytes for each of the two common characters and one 3F for the third, which code
  // page 936 lacks.
  EXPECT_EQ(font.mid(18).to_hex(), "05 CB CE CC E5 3F");
}

TEST_F(n_xls_workbook_v5_text_test, label_holds_code_page_936_with_one_mark_per_missing_character) {
  n_xls_worksheet_v5& sheet = add_sheet("Sheet1");
  struct label_case {
    const char* name;
    std::string text;  // UTF-8
    std::string kept;  // code page 936 bytes, as hex
  };
  // In the second case two characters keep their two bytes and four become one 3F each, so 2 + 1 +
  // 2 + 1 + 1 + 1 = 8 bytes are kept.
  const label_case cases[] = {
      {"common Chinese and ASCII", "现金A", hex_of(rt::utf8_to_codepage("现金A", 936))},
      {"U+4DAE, U+2003E, emoji, Hangul: one ? each", "刘䶮王𠀾😀한", "C1 F5 3F CD F5 3F 3F 3F"},
      {"euro sign: the byte 80 of code page 936", "€1", "80 31"},
  };
  for (int row = 0; row < 3; ++row) {
    // Case n goes to row n, so the LABEL records come back in the order of the cases and a plain
    // counter pairs them.
    EXPECT_EQ(sheet.of_write(row, 0, gb(cases[row].text)), 1) << cases[row].name;
  }
  const auto records = sheet_test::close_and_walk(sheet, 2080);
  int row = 0;
  for (const auto& r : records) {
    // 0x0204 is LABEL; the sheet's other records are passed over.
    if (r.number != 0x0204) continue;
    ASSERT_LT(row, 3);
    // Row, column, XF index and text length take two bytes each, so the text starts at byte 8 and
    // the low byte of its length is byte 6.
    EXPECT_EQ(r.data.mid(8).to_hex(), cases[row].kept) << cases[row].name;
    EXPECT_EQ(r.data[6], r.data.size() - 8) << cases[row].name;
    ++row;
  }
  EXPECT_EQ(row, 3);
}

TEST_F(n_xls_workbook_v5_text_test, header_limit_counts_code_page_936_bytes) {
  n_xls_worksheet_v5& sheet = add_sheet("Sheet1");
  // 254 characters of four GB18030 bytes each: 254 bytes in the file.
  EXPECT_EQ(sheet.of_set_header(gb(repeat("𠀾", 254)), std::nullopt), 1);
  EXPECT_TRUE(messages.messages().empty());
  // One character more makes 255 bytes in the file, over the limit of 254. The setter returns
  // before it stores the text or the margin.
  EXPECT_EQ(sheet.of_set_footer(gb(repeat("𠀾", 255)), std::nullopt), -1);
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(messages.messages()[0].text, "Footer string must be less than 255 characters");
  const auto headers = sheet_test::data_of(sheet_test::close_and_walk(sheet, 2080), 0x0014);
  ASSERT_EQ(headers.size(), 1u);
  // The record data is the one-byte length, FE for 254, followed by the 254 replacement marks.
  EXPECT_EQ(headers[0], hex_of("\xFE" + std::string(254, '?')));
}

TEST_F(n_xls_workbook_v5_text_test, sheet_name_length_counts_code_page_936_bytes) {
  // 30 marks and the one-byte euro sign make 31 bytes, just within the limit, though the GB18030
  // text passed in is far longer.
  n_xls_worksheet_v5& sheet = add_sheet(gb(repeat("😀", 30) + "€"));
  EXPECT_EQ(sheet.is_worksheetname, std::string(30, '?') + "\x80");
  // The name goes back to the program's code page: the euro sign returns as its GB18030 bytes,
  // while the lost characters stay question marks.
  EXPECT_EQ(sheet.of_get_name(), gb(std::string(30, '?') + "€"));
  EXPECT_EQ(sheet.of_get_name_unicode().to_utf8(), std::string(30, '?') + "€");
  EXPECT_TRUE(messages.messages().empty());
  // 32 characters are 32 bytes in the file, one too many: no sheet is made and one message is
  // shown.
  EXPECT_EQ(wb.of_addworksheet(gb(repeat("😀", 32))), nullptr);
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(messages.messages()[0].text, "Length of Worksheet name must be less then 31 symbols");
}

}  // namespace

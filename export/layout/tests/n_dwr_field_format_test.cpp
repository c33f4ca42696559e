// Tests of the display format conversion: report display formats to sheet number formats.
#include <gtest/gtest.h>

#include "export/layout/n_dwr_field.h"

namespace {

struct Case {
  std::optional<std::string> format;
  std::string type;
  std::int16_t colsize;
  std::optional<std::string> expected;
};

TEST(n_dwr_field_format, ConvertsDisplayFormats) {
  const Case cases[] = {
      {"[General]", "n", 0, "@"},
      {"[general]", "s", 0, "@"},
      {"[GENERAL]", "s", 0, "@"},
      {"[general]", "d", 0, "dd.mm.yyyy"},
      {"[General]", "dt", 0, "dd.mm.yyyy hh:mm"},
      {"[general]", "t", 0, "hh:mm"},
      {"[general]", "-", 0, "@"},
      {"@@@@", "s", 0, "@"},
      {"@@@@", "d", 0, "dd.mm.yyyy"},
      {"0.00 '@'", "n", 0, "@"},  // "@" anywhere replaces the whole format
      {"[currency]", "n", 0, "$#,##0.00"},
      {"[currency];([currency])", "n", 0, "$#,##0.00;($#,##0.00)"},
      {"[SHORTDATE]", "d", 0, "dd.mm.yyyy"},
      {"[date] [time]", "dt", 0, "dd.mm.yyyy hh:mm"},
      {"#,##0.00;[RED](#,##0.00);0.00;0", "n", 0, "#,##0.00;[RED](#,##0.00);0.00"},
      {"[general];-[general]", "n", 0, "General;-General"},
      {"#,##0;-#,##0", "s", 0, "#,##0"},
      {"yyyy-mm-dd;x", "d", 0, "yyyy-mm-dd"},  // two date sections keep the first
      // Empty sections stay: negatives stay hidden rather than losing their sign.
      {"0;;0", "n", 0, "0;;0"},
      {"0.00;", "n", 0, "0.00"},  // an empty last section is dropped
      {";", "n", 0, ""},
      {"0'x';0", "n", 0, "0\"x\";0"},  // sections turn single quotes into double quotes
      {"0'x'", "n", 0, "0'x'"},        // one section keeps them
      {"yyyy-mm-dd", "d", 0, "yyyy-mm-dd"},
      {"0.00", "n", 0, "0.00"},
      {"#,##0.00", "n", 0, "#,##0.00"},
      {"yyyy\xC4\xEA"
       "mm\xD4\xC2"
       "dd\xC8\xD5",
       "d", 0,
       "yyyy\xC4\xEA"
       "mm\xD4\xC2"
       "dd\xC8\xD5"},
      // "@" as the trail byte of a double-byte character is no "@" of the format.
      {"0\"\x81\x40\"", "n", 0, "0\"\x81\x40\""},
      {"0'\x81\x40';[general]", "n", 0, "0\"\x81\x40\";General"},
      // ... and a trail byte of "[" starts no keyword: 0x81 0x5B is one character.
      {"0\x81[general]", "n", 0, "0\x81[general]"},
      {"[general]", "s", 300, ""},
      {"0.00", "s", 300, ""},
      {"[general]", "s", 255, "@"},
      {std::nullopt, "s", 0, std::nullopt},
      {std::nullopt, "s", 256, ""},
  };
  for (const auto& c : cases) {
    n_dwr_field field;
    field.is_coltype = c.type;
    field.ii_colsize = c.colsize;
    std::optional<std::string> format = c.format;
    const auto result = field.of_change_format(format, c.type);
    EXPECT_EQ(result, c.expected) << c.format.value_or("<null>") << " " << c.type;
    EXPECT_EQ(format, result) << c.format.value_or("<null>");
  }
}

TEST(n_dwr_field_format, GeneralFollowsFieldTypeSectionsFollowArgument) {
  n_dwr_field field;
  field.is_coltype = "d";
  std::optional<std::string> format = "[general];x;y";
  EXPECT_EQ(field.of_change_format(format, "n"), "dd.mm.yyyy;x;y");
}

}  // namespace

// The export's reading of the report's syntax: group new-page flags and n-up column rows.
#include "export/layout/syntax_reader.h"

#include <gtest/gtest.h>

#include "runtime/report/report_paths.h"

namespace {

// Feeds short pieces of report syntax to the readers and compares the flags and column rows that
// come back, then checks the spelling of the request strings. Group flags are ordered by level,
// whatever the order in the text, while column rows keep the order of the text.
TEST(syntax_reader, GroupNewpageReadsEachLevelUpToItsClosingParenthesis) {
  struct Case {
    const char* syntax;
    std::int16_t count;
    std::vector<bool> expected;
    const char* why;
  };
  const Case cases[] = {
      {"group(level=1 header.height=20 by=(\"a\") newpage=yes)", 1, {true}, "yes"},
      {"group(level=1 by=(\"a\") NewPage=Y)", 1, {true}, "any letter case"},
      {"group(level=1 by=(\"a\" , \"b\") newpage=no)", 1, {false}, "no"},
      {"group(level=1 by=(\"a\"))\r\ntext(newpage=yes)", 1, {false}, "flag outside the group"},
      {"group(level=2 by=(\"b\") newpage=yes)\r\ngroup(level=1 by=(\"a\"))",
       2,
       {false, true},
       "levels in any order"},
      {"group(level=1 newpage=yes", 1, {false}, "no by list: unreadable"},
      {"", 2, {false, false}, "no groups in the text"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(syntax_reader::group_newpage(c.syntax, c.count), c.expected) << c.why;
}

TEST(syntax_reader, RowsInDetailOfColumnLinesNamingBoth) {
  const std::string syntax =
      "release 1;\r\ncolumn(name=a row_in_detail=2 x=1)\r\ncolumn(name=b x=2)"
      "\r\ncolumn(x=3 row_in_detail=3)\r\ncolumn(name=c row_in_detail=1)";
  // Column b has no row_in_detail and the third column line has no name, so both are passed over.
  // The row numbers stay text.
  EXPECT_EQ(syntax_reader::rows_in_detail(syntax),
            (std::vector<std::pair<std::string, std::string>>{{"a", "2"}, {"c", "1"}}));
  EXPECT_TRUE(syntax_reader::rows_in_detail("column(name=a row_in_detail=2)").empty())
      << "a column line starts a line of the text";
}

TEST(report_paths, RequestsAreSpelledOnce) {
  // The expression goes between the double quotes unchanged, with its tilde escapes kept.
  EXPECT_EQ(report_paths::evaluate("if(a=~'x~',8,12)", 3), "evaluate(\"if(a=~'x~',8,12)\", 3)");
  EXPECT_EQ(report_paths::band_height("header.1"), "report.header.1.height");
  EXPECT_EQ(report_paths::object("amount", "Font.Face"), "amount.Font.Face");
}

}  // namespace

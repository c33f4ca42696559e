// The definition text: every definition file loads, printing and parsing again gives the
// same definition, quoting and escapes survive, and a malformed file is refused naming file
// and line.
#include "runtime/report/report_syntax.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "runtime/report/report_control.h"
#include "runtime/report/report_definition.h"

namespace {

namespace fs = std::filesystem;

// Binary mode hands the parser the file's bytes as stored, line ends included. A path that cannot
// be opened gives an empty string, not an error.
std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(report_syntax, EveryDefinitionFileRoundTrips) {
  // The program's definitions, the two journal definitions added to the original set included.
  std::set<std::string> expected = {
      "d_jsfs",     "d_user",   "d_wldw",     "d_zdr",        "dw_cnmx",
      "dw_jsfs",    "dw_login", "dw_wldw",    "dw_xjrjz",     "dw_xjrjztj",
      "dw_xjrjzxg", "dw_yezst", "dw_yhckrjz", "dw_yhckrjztj", "dw_yhckrjzxg",
      "dw_yhdzdgd", "dw_yhrjz", "dw_yhwh",    "dw_yhzl",      "dw_yyzl",
  };
  // Stems are collected in the loop and compared with the list only afterwards, so the test fails
  // both for a listed definition without a file and for a .rpt file missing from the list.
  std::set<std::string> found;
  for (const auto& e : fs::directory_iterator(rt::report_directory())) {
    if (e.path().extension() != ".rpt") continue;
    found.insert(e.path().stem().string());
    std::string err;
    auto d = rt::report_definition::parse(read_file(e.path()), e.path().string(), err);
    ASSERT_TRUE(d) << err;
    // The name inside the text must equal the file stem, because set_definition below gets that
    // name and has to find the same file by it.
    EXPECT_EQ(d->name(), e.path().stem().string());
    std::string printed = d->syntax();
    auto again = rt::report_definition::parse(printed, "printed", err);
    ASSERT_TRUE(again) << err << "\n" << printed;
    EXPECT_TRUE(*again == *d) << e.path();
    // Equal definitions could still print differently on each pass; the second printing must match
    // the first byte for byte.
    EXPECT_EQ(again->syntax(), printed);
    // Every definition also loads into a control (expressions compile, children load).
    rt::report_control c;
    EXPECT_EQ(c.set_definition(d->name()), 1) << c.last_error();
  }
  EXPECT_EQ(found, expected);
}

// Tilde is the escape sign: a double quote prints as ~", a tab as ~t, CR LF as ~r~n and a tilde
// itself as ~~. A blank, an empty value or an unmatched parenthesis forces quotes, while balanced
// parentheses do not, even with a blank inside them, as in (日期 当日序号).
TEST(report_syntax, ValuesQuoteOnlyWhenNeeded) {
  struct Case {
    std::string value;
    std::string printed;
  } cases[] = {
      {"日期", "日期"},
      {"[general]", "[general]"},
      {"", "\"\""},
      {"a b", "\"a b\""},
      {"(日期 当日序号)", "(日期 当日序号)"},  // a list stays as written
      {"(None)", "(None)"},
      {"say \"hi\"", "\"say ~\"hi~\"\""},
      {"0\tif(a > 1, 255, 0)", "\"0~tif(a > 1, 255, 0)\""},
      {"a~'b", "\"a~~'b\""},
      {"x)", "\"x)\""},
      {"decimal(2)", "decimal(2)"},
      {"line1\r\nline2", "\"line1~r~nline2\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rt::report_syntax::quote_value(c.value), c.printed) << c.value;
    // The value also goes through a whole entry, so that the entry's own closing parenthesis
    // follows it. Printed bare, x) would end the entry one character early and leave a stray
    // parenthesis behind.
    rt::syntax_entry e;
    e.keyword = "text";
    e.props.set("name", "t");
    e.props.set("text", c.value);
    std::string err;
    auto back = rt::report_syntax::parse(rt::report_syntax::print_entry(e), "x", err);
    ASSERT_TRUE(back) << err;
    ASSERT_EQ(back->size(), 1u);
    EXPECT_EQ((*back)[0].props.get("text"), c.value);
  }
}

TEST(report_syntax, PropertyNamesIgnoreCase) {
  std::string err;
  auto e = rt::report_syntax::parse("text(name=a Font.Face=Arial)", "x", err);
  ASSERT_TRUE(e);
  EXPECT_EQ((*e)[0].props.get("font.face"), "Arial");
  EXPECT_EQ((*e)[0].props.get("FONT.FACE"), "Arial");
}

TEST(report_syntax, MalformedTextNamesFileAndLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"report(name=a)\n\ntext(name=b x=1", "f.rpt:3: missing ')' at the end of text"},
      {"report(name=a)\ntext name=b)", "f.rpt:2: expected '(' after text"},
      {"report(name=a)\ntext(name=\"b)", "f.rpt:2: unterminated quoted value"},
      {"report(name=a)\ntext(name=b name=c)", "f.rpt:2: property name given twice"},
      {"report(name=a) x", "f.rpt:1: unexpected text after ')'"},
  };
  for (const auto& c : cases) {
    std::string err;
    EXPECT_FALSE(rt::report_syntax::parse(c.text, "f.rpt", err));
    EXPECT_EQ(err, c.error);
  }
}

// Here the entries are well formed and what fails is how they fit together: a group of level 2
// with no level 1 before it is refused, and so is a column object that matches no result column.
TEST(report_syntax, DefinitionChecksRefuseWholeFile) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"text(name=a)", "f.rpt:1: no report entry"},
      {"report(name=r)\nfoo(name=a)", "f.rpt:2: unknown entry 'foo'"},
      {"report(name=r)\nresult(name=a type=blob)", "f.rpt:2: unknown type 'blob' of a"},
      {"report(name=r)\nresult(name=a type=long)\ncolumn(name=b)",
       "f.rpt:3: column object b shows no result column"},
      {"report(name=r)\ntext(name=a band=trailer.1)",
       "f.rpt:2: object a lies in unknown band trailer.1"},
      {"report(name=r)\ntext(name=a)\ntext(name=a)", "f.rpt:3: object a given twice"},
      {"report(name=r)\nresult(name=a type=long)\ngroup(level=2 by=(a))",
       "f.rpt:3: group levels must run 1, 2, ... in order"},
      {"report(name=r)\nresult(name=a type=long)\ngroup(level=1 by=(b))",
       "f.rpt:3: group by unknown column b"},
  };
  for (const auto& c : cases) {
    std::string err;
    EXPECT_FALSE(rt::report_definition::parse(c.text, "f.rpt", err)) << c.text;
    EXPECT_EQ(err, c.error);
  }
}

TEST(report_syntax, ControlKeepsOldDefinitionWhenNewOneFails) {
  rt::report_control c;
  ASSERT_EQ(c.set_definition("dw_xjrjzxg"), 1) << c.last_error();
  EXPECT_EQ(c.set_definition_text("report(name=r)\nresult(name=a type=long)\n"
                                  "compute(name=k expression=\"sum(nope for all)\")",
                                  "bad.rpt"),
            -1);
  EXPECT_EQ(c.last_error(), "bad.rpt:3: expression of k: unknown name nope");
  EXPECT_EQ(c.definition().name(), "dw_xjrjzxg");
  EXPECT_EQ(c.set_definition_text("report(name=r)\nquery(table=t sort=\"b A\")\n"
                                  "result(name=a type=long)",
                                  "sort.rpt"),
            -1);
  EXPECT_EQ(c.last_error(), "sort.rpt:2: sort key b names no column");
  EXPECT_EQ(c.set_definition_text("report(name=r)\nresult(name=a type=long)\n\n"
                                  "query(table=t filter=\"a > nope\")",
                                  "filter.rpt"),
            -1);
  EXPECT_EQ(c.last_error(), "filter.rpt:4: filter: unknown name nope");
  EXPECT_EQ(c.set_definition_text("report(name=r)\nresult(name=a type=long)\n"
                                  "compute(name=k1 expression=\"k2 + 1\")\n"
                                  "compute(name=k2 expression=\"sum(k1 for all)\")",
                                  "cycle.rpt"),
            -1);
  EXPECT_EQ(c.last_error(), "cycle.rpt:3: computed field k1 refers to itself");
  // Modify answers with an empty string on success and with other text on refusal. The order
  // matters: compute_1 may not use itself, compute_2 may then use compute_1, and because that
  // change took hold the last one closes a loop and is refused.
  EXPECT_NE(c.Modify("compute_1.expression='compute_1 + 1'"), "");
  EXPECT_EQ(c.Modify("compute_2.expression='compute_1 + 1'"), "");
  EXPECT_NE(c.Modify("compute_1.expression='compute_2 * 2'"), "");
  EXPECT_EQ(c.set_definition("no_such_report"), -1);
  EXPECT_NE(c.last_error().find("no_such_report.rpt: cannot read the definition file"),
            std::string::npos);
  EXPECT_EQ(c.definition().name(), "dw_xjrjzxg");
}

}  // namespace

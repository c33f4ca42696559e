// Tests of the report field: property replies, edges and visibility, values by type and
// display style, n-up field rows, the base cell format and per-row formats.
#include "export/layout/n_dwr_field.h"

#include <gtest/gtest.h>

#include "export/layout/n_dwr_colors.h"
#include "export/test_support/layout_fakes.h"
#include "export/test_support/reportcontrol_fake.h"

namespace {

using namespace std::chrono;

// Gives each test a fake report of three rows, a fake workbook and a colour service that writes
// its palette slots to that workbook. A test fills the report's describe table with property
// replies, builds a field through make() and then checks what the field returns, what it asked the
// report and which slots it took. Replies that of_init reads, such as the column type, fonts and
// colours, must be in the table before make() runs; a reply changed afterwards reaches only
// properties the field asks for later.
class n_dwr_field_test : public ::testing::Test {
 protected:
  n_dwr_field_test() {
    colors.invo_writer = &book;
    report.row_count = 3;
    report.describe["Report.Processing"] = "0";
  }

  // A field registered and initialised for object `name` of kind `kind`.
  std::unique_ptr<n_dwr_field> make(const std::string& name, std::int16_t kind = 1) {
    // of_register comes first because of_init already needs the report for property replies, the
    // workbook for the base format and the colour service for palette slots. The outcome of
    // of_init goes to `result`, so a test that builds several fields sees only the last one.
    auto field = std::make_unique<n_dwr_field>();
    field->of_register(&report, &book, &colors);
    result = field->of_init(name, kind);
    return field;
  }

  // Fields keep working with these three objects after make() returns. Fields are locals of the
  // test body, so they are destroyed before the fixture's members.
  reportcontrol_fake report;
  fake_workbook book;
  n_dwr_colors colors;
  std::int16_t result = 0;
};

// A reply with a tab holds a static default before the tab and an expression after it. The quotes
// around the pair are stripped only in that case: "0<tab>if(a>0,255,0)" gives value 0 and the bare
// expression, while "plain" keeps its quotes.
TEST_F(n_dwr_field_test, CheckPropertySplitsDefaultAndExpression) {
  struct Case {
    std::optional<std::string> reply;
    std::int16_t result;
    bool flag;
    std::string expression;
    std::string value;
  };
  const Case cases[] = {
      {"\"plain\"", 1, false, "<old>", "\"plain\""},  // no tab: taken whole, quotes kept
      {"\"0\tif(a>0,255,0)\"", 1, true, "if(a>0,255,0)", "0"},
      {"5\tx", 1, true, "x", "5"},
      {"\"7\t   \"", 1, false, "   ", "7"},  // blank expression: no flag
      {"\t\"x\"", 1, true, "\"x", ""},       // empty default part
      {"!", -1, false, "<old>", "<old>"},
      {"?", -1, false, "<old>", "<old>"},
      {"", -1, false, "<old>", "<old>"},
      {std::nullopt, -1, false, "<old>", "<old>"},
  };
  auto field = make("c");
  for (const auto& c : cases) {
    // One field serves all cases, since of_check_property asks the report anew on each call. The
    // "<old>" markers show which outputs a call left alone: a failed reply (!, ?, empty or null)
    // returns -1 and touches none of them, and a reply without a tab leaves the expression as it
    // was.
    report.describe["c.prop"] = c.reply;
    bool flag = false;
    std::string expression = "<old>";
    std::string value = "<old>";
    EXPECT_EQ(field->of_check_property("prop", flag, expression, value), c.result);
    EXPECT_EQ(flag, c.flag) << c.reply.value_or("<null>");
    EXPECT_EQ(expression, c.expression) << c.reply.value_or("<null>");
    EXPECT_EQ(value, c.value) << c.reply.value_or("<null>");
  }
}

// The far edges are sums: x2 is 100 + 250 = 350. An expression is sent to the report as an
// evaluate request carrying the row number, with its inner quotes escaped by a tilde because the
// expression itself stands inside double quotes. Without a row argument, y1 is that of row 1.
TEST_F(n_dwr_field_test, EdgesAndExpressionValuedProperties) {
  report.describe["c.x"] = "100";
  report.describe["c.width"] = "250";
  report.describe["c.y"] = "\"4\tif(a='x',8,12)\"";
  report.describe["evaluate(\"if(a=~'x~',8,12)\", 1)"] = "8";
  report.describe["evaluate(\"if(a=~'x~',8,12)\", 2)"] = "12";
  report.describe["c.height"] = "!";
  auto field = make("c");
  EXPECT_EQ(field->of_get_x1(), 100);
  EXPECT_EQ(field->of_get_x2(), 350);
  EXPECT_EQ(field->of_get_y1(), 8);
  EXPECT_EQ(field->of_get_y1(2), 12);
  // Row 2 evaluates y to 12, and the height reply "!" adds -1, which makes 11.
  EXPECT_EQ(field->of_get_y2(2), 11);  // an unreadable height counts as -1
  EXPECT_EQ(field->of_get_y1(4), 0);   // beyond the rows: nothing read
  EXPECT_EQ(field->of_describe_expr("c.height", 1), -1);
  // "?" reads as -1 just like "!", while a real "0" stays 0, so callers can tell a zero from an
  // unreadable property.
  report.describe["c.q"] = "?";
  EXPECT_EQ(field->of_describe_expr("c.q", 1), -1);
  report.describe["c.z"] = "0";
  EXPECT_EQ(field->of_describe_expr("c.z", 1), 0);
}

// Caching depends on the reply. A plain value is kept after the first read, so three rows cost one
// request for c.visible; a reply with an expression is asked for again on each call and then
// evaluated for the row.
TEST_F(n_dwr_field_test, StaticPropertiesAreReadOnceExpressionsPerRow) {
  report.describe["c.visible"] = "1";
  report.describe["c.y"] = "\"0\ty\"";
  report.describe["evaluate(\"y\", 1)"] = "5";
  report.describe["evaluate(\"y\", 2)"] = "6";
  auto field = make("c");
  for (int row = 1; row <= 3; ++row) field->of_get_visible(row);
  EXPECT_EQ(report.count("Describe(c.visible)"), 1u);
  EXPECT_EQ(field->of_get_y1(1), 5);
  EXPECT_EQ(field->of_get_y1(2), 6);
  EXPECT_EQ(report.count("Describe(c.y)"), 2u);
}

// This reply has no surrounding quotes. If the last character were cut off regardless, the request
// would carry "long(a" and miss the prepared answer of 42.
TEST_F(n_dwr_field_test, ExpressionKeepsItsLastCharacterUnlessItIsAQuote) {
  report.describe["c.x"] = "0\tlong(a)";
  report.describe["evaluate(\"long(a)\", 1)"] = "42";
  auto field = make("c");
  EXPECT_EQ(field->of_get_x1(), 42);
}

// The row read is the given row plus ii_row_in_detail minus 1. With ii_row_in_detail at 2, row 1
// reads report row 2 (hidden), row 2 reads row 3 (visible) and row 3 would read row 4, past the
// three rows, so it counts as hidden.
TEST_F(n_dwr_field_test, VisibilityPerRowAndPerRecordOfAnNUpBand) {
  report.describe["c.visible"] = "\"1\tif(a>0,1,0)\"";
  report.describe["evaluate(\"if(a>0,1,0)\", 1)"] = "1";
  report.describe["evaluate(\"if(a>0,1,0)\", 2)"] = "0";
  report.describe["evaluate(\"if(a>0,1,0)\", 3)"] = "1";
  auto field = make("c");
  EXPECT_EQ(field->of_get_visible(1), 1);
  EXPECT_EQ(field->of_get_visible(2), 0);
  field->ii_row_in_detail = 2;  // second record of a 2-up band reads the next row
  EXPECT_EQ(field->of_get_visible(1), 0);
  EXPECT_EQ(field->of_get_visible(2), 1);
  EXPECT_EQ(field->of_get_visible(3), 0);  // row 4 does not exist
  // The request log is compared before and after, because an empty value alone would not show that
  // the row check comes ahead of the report call.
  const auto before = report.requests.size();
  EXPECT_TRUE(std::holds_alternative<std::monostate>(field->of_getvalue(3)));
  EXPECT_EQ(report.requests.size(), before);  // no request beyond the rows
}

// The declared type is matched without regard to case or outer blanks. The size is the first
// number in the parentheses, so decimal(10,2) gives 10 and decimal(2) gives 2; types without
// parentheses give 0. Unknown or unreadable types become "-", for which of_getvalue returns no
// value.
TEST_F(n_dwr_field_test, DeclaredTypes) {
  struct Case {
    std::optional<std::string> coltype;
    std::string code;
    std::int16_t size;
  };
  const Case cases[] = {
      {"char(20)", "s", 20}, {"decimal(2)", "n", 2}, {"decimal(10,2)", "n", 10},
      {"long", "n", 0},      {"int", "n", 0},        {"number", "n", 0},
      {"datetime", "dt", 0}, {"timestamp", "dt", 0}, {"date", "d", 0},
      {"time", "t", 0},      {"real", "-", 0},       {"ulong", "-", 0},
      {" CHAR(8) ", "s", 8}, {"!", "-", 0},          {std::nullopt, "-", 0},
  };
  for (const auto& c : cases) {
    report.describe["c.coltype"] = c.coltype;
    auto field = make("c");
    EXPECT_EQ(field->is_coltype, c.code) << c.coltype.value_or("<null>");
    EXPECT_EQ(field->ii_colsize, c.size) << c.coltype.value_or("<null>");
  }
  // Only c.coltype has replies here, so the "s" of a text object (kind 3) comes from its kind and
  // not from a declared type.
  auto text = make("t", 3);
  EXPECT_EQ(text->is_coltype, "s");
}

// The display type is derived from which edit style property answers. For DDLB.Required the answer
// itself does not matter, as "no" still gives 4, but Edit.CodeTable must say yes to give 5.
TEST_F(n_dwr_field_test, DisplayTypesAndDisplayedText) {
  struct Case {
    std::string property;
    std::string reply;
    std::int16_t display;
  };
  const Case cases[] = {
      {"c.CheckBox.On", "1", 2},          {"c.DDDW.Name", "d_list", 3},
      {"c.DDLB.Required", "no", 4},       {"c.RadioButtons.Columns", "2", 1},
      {"c.RadioButtons.Columns", "0", 1}, {"c.Edit.CodeTable", "YES", 5},
      {"c.Edit.CodeTable", "no", 1},
  };
  for (const auto& c : cases) {
    // Replies of the previous case must go, or an earlier style property would still answer and
    // decide the display type.
    report.describe.clear();
    report.describe["c.coltype"] = "char(4)";
    report.describe[c.property] = c.reply;
    auto field = make("c");
    EXPECT_EQ(field->ii_column_display_type, c.display) << c.property;
  }
  report.describe.clear();
  report.describe["c.coltype"] = "char(1)";
  report.describe["c.CheckBox.On"] = "1";
  // No cell data is prepared for this column, so the text can only come from the LookUpDisplay
  // request. That is how a check box column exports what the user sees instead of the stored code.
  report.describe["evaluate(\"LookUpDisplay(c)\", 2)"] = "\xCA\xC7";  // the shown text
  auto field = make("c");
  EXPECT_EQ(std::get<std::string>(field->of_getvalue(2)), "\xCA\xC7");
  auto compute = make("k", 2);
  EXPECT_EQ(compute->ii_column_display_type, 1);
}

// The source depends on kind and type. A string column (kind 1) is read by row and column number,
// the number coming from its id property; a computed string (kind 2) is evaluated by name;
// numbers, dates and times are read by row and name for both kinds.
TEST_F(n_dwr_field_test, ValuesByType) {
  report.describe["s.coltype"] = "char(10)";
  report.describe["s.id"] = "3";
  report.data[{2, 3}] = "abc";
  report.describe["k.coltype"] = "char(10)";
  report.describe["evaluate(\"k\", 2)"] = "total";
  report.describe["n.coltype"] = "decimal(2)";
  report.items[{2, "n"}] = rc_decimal{12345, 2};
  report.describe["m.coltype"] = "number";
  report.items[{2, "m"}] = 2.5;
  report.describe["d.coltype"] = "date";
  report.items[{2, "d"}] = rc_date{year(2024), month(3), day(5)};
  report.describe["t.coltype"] = "time";
  report.items[{2, "t"}] = rc_time::of(8, 30, 0);
  report.describe["r.coltype"] = "real";
  report.describe["x.text"] = "\"a~\"b\"";

  EXPECT_EQ(std::get<std::string>(make("s")->of_getvalue(2)), "abc");
  // Row 1 has no entry in the data, and that comes back as monostate and not as an empty string.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(make("s")->of_getvalue(1)));  // empty
  EXPECT_EQ(std::get<std::string>(make("k", 2)->of_getvalue(2)), "total");
  EXPECT_EQ(std::get<rc_decimal>(make("n")->of_getvalue(2)), (rc_decimal{12345, 2}));
  EXPECT_EQ(std::get<double>(make("m", 2)->of_getvalue(2)), 2.5);  // computed number
  EXPECT_EQ(std::get<rc_date>(make("d")->of_getvalue(2)), (rc_date{year(2024), month(3), day(5)}));
  EXPECT_EQ(std::get<rc_time>(make("t")->of_getvalue(2)), rc_time::of(8, 30, 0));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(make("r")->of_getvalue(2)));
  // The text passes through the same rules as of_unquote: the escaped inner quote loses its tilde,
  // while the outer quotes stay because the text has no line break.
  EXPECT_EQ(std::get<std::string>(make("x", 3)->of_getvalue(1)), "\"a\"b\"");
}

// Outer quotes go only when the text contains a line break; escaped quotes are resolved either
// way. Null stays null and empty stays empty, so callers can still tell them apart.
TEST_F(n_dwr_field_test, UnquoteRemovesQuotesOnlyAroundLineBreaks) {
  struct Case {
    std::optional<std::string> in;
    std::optional<std::string> out;
  };
  const Case cases[] = {
      {"\"a\r\nb\"", "a\r\nb"},
      {"\"ab\"", "\"ab\""},
      {"x~\"y", "x\"y"},
      {"x~~\"y", "x\"y"},  // the tilde before the pair goes too
      {"", ""},
      {std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(n_dwr_field::of_unquote(c.in), c.out);
}

// Negative heights and weights count by their absolute value, -10 as size 10 and -700 as bold 700.
// Colours hold red in the lowest byte, which is why 16711680 (0xFF0000) is blue.
TEST_F(n_dwr_field_test, BaseFormatFromStaticProperties) {
  report.describe["c.coltype"] = "decimal(2)";
  report.describe["c.Format"] = "#,##0.00";
  report.describe["c.Font.Face"] = "\xCB\xCE\xCC\xE5";  // 宋体
  report.describe["c.Font.Height"] = "-10";
  report.describe["c.Font.Italic"] = "Yes";
  report.describe["c.font.underline"] = "1";
  report.describe["c.font.weight"] = "-700";
  report.describe["c.Color"] = "16711680";  // blue
  report.describe["c.Background.Mode"] = "2";
  report.describe["c.Background.Color"] = "255";
  report.describe["c.Border"] = "2";
  auto field = make("c");
  ASSERT_EQ(result, 1);
  auto format = field->of_get_format(1);
  ASSERT_TRUE(format);
  EXPECT_EQ(format->is_num_format, "#,##0.00");
  EXPECT_EQ(format->is_font, "\xCB\xCE\xCC\xE5");
  EXPECT_EQ(format->ii_size, 10);
  EXPECT_EQ(format->ii_italic, 1);
  EXPECT_EQ(format->ii_underline, 1);
  EXPECT_EQ(format->ii_bold, 700);
  EXPECT_EQ(format->ii_text_h_align, 3);  // numbers default to the right
  EXPECT_EQ(format->ii_text_v_align, 0);  // top
  EXPECT_EQ(format->ii_text_wrap, 0);
  // Slots are handed out from 63 down in order of first use, so these two numbers fix the order of
  // the calls: resolving the background first would swap them.
  EXPECT_EQ(format->ii_color, 63);     // text colour first
  EXPECT_EQ(format->ii_bg_color, 62);  // then the background
  EXPECT_EQ(format->ii_left, 1);
  EXPECT_EQ(format->ii_bottom, 1);
  EXPECT_FALSE(field->ib_custom_format);
  // With no expression among the properties, ib_custom_format stays false and the rows share the
  // base format, so changing it for one row would change the others.
  EXPECT_EQ(field->of_get_format(2), format);  // one object for every row
}

// Only a weight of 700 gives bold; 600 and 900 fall back to 400. Flags are on for "1" or yes in
// either case, but not for "true". Alignment codes 1, 2 and 3 become 3, 2 and 5, and an unknown
// code such as 9 becomes 1 (left), the default for text.
TEST_F(n_dwr_field_test, DefaultsAndReaderRules) {
  struct Case {
    std::string property;
    std::string reply;
    int size, bold, italic, underline, h_align;
  };
  const Case cases[] = {
      {"t.Font.Height", "abc", 10, 400, 0, 0, 1}, {"t.Font.Height", "12", 12, 400, 0, 0, 1},
      {"t.font.weight", "600", 10, 400, 0, 0, 1}, {"t.font.weight", "900", 10, 400, 0, 0, 1},
      {"t.font.weight", "700", 10, 700, 0, 0, 1}, {"t.Font.Italic", "true", 10, 400, 0, 0, 1},
      {"t.Font.Italic", "1", 10, 400, 1, 0, 1},   {"t.font.underline", "YES", 10, 400, 0, 1, 1},
      {"t.alignment", "3", 10, 400, 0, 0, 5},     {"t.alignment", "2", 10, 400, 0, 0, 2},
      {"t.alignment", "1", 10, 400, 0, 0, 3},     {"t.alignment", "9", 10, 400, 0, 0, 1},
  };
  for (const auto& c : cases) {
    report.describe.clear();
    // clear() also removed the reply set by the fixture's constructor; it is put back so that the
    // cases run under the same grid setting.
    report.describe["Report.Processing"] = "0";
    report.describe[c.property] = c.reply;
    // The field is a temporary that is gone at the end of this statement, yet the format is read
    // below, so a format must be able to outlive the field that made it.
    auto format = make("t", 3)->of_get_format(1);
    EXPECT_EQ(format->ii_size, c.size) << c.property << "=" << c.reply;
    EXPECT_EQ(format->ii_bold, c.bold) << c.property << "=" << c.reply;
    EXPECT_EQ(format->ii_italic, c.italic) << c.property << "=" << c.reply;
    EXPECT_EQ(format->ii_underline, c.underline) << c.property << "=" << c.reply;
    EXPECT_EQ(format->ii_text_h_align, c.h_align) << c.property << "=" << c.reply;
    EXPECT_EQ(format->ii_text_wrap, 1);  // text objects wrap
    EXPECT_EQ(format->is_font, "Arial");
    EXPECT_EQ(format->is_num_format, "@");
  }
}

// A border on the object itself wins: "2" gives style 1 whatever the processing value is. Only
// with a border of "0" does processing "1" supply the grid style 7. For a reply with an
// expression, the static default before the tab decides.
TEST_F(n_dwr_field_test, BordersFollowObjectThenGridStyle) {
  struct Case {
    std::string border, processing;
    int style;
  };
  const Case cases[] = {
      {"2", "0", 1}, {"2", "1", 1}, {"0", "1", 7}, {"0", "0", 0}, {"\"0\tx\"", "0", 0}};
  for (const auto& c : cases) {
    report.describe["t.Border"] = c.border;
    report.describe["Report.Processing"] = c.processing;
    auto format = make("t", 3)->of_get_format(1);
    EXPECT_EQ(format->ii_top, c.style) << c.border << " " << c.processing;
    EXPECT_EQ(format->ii_right, c.style) << c.border << " " << c.processing;
  }
}

// Either the mode or the colour value can make a background transparent: mode "1" does so even
// with a plain red, and the two transparent values do so even with mode "2". Index 65 stands for
// no fill.
TEST_F(n_dwr_field_test, TransparentBackgroundsGiveNoFill) {
  struct Case {
    std::string mode, color;
  };
  const Case cases[] = {{"1", "255"},
                        {"2", "536870912"},
                        {"2", "553648127"},
                        {"0", "553648127"},
                        {"1", "\"255\tif(a>0,255,0)\""}};
  for (const auto& c : cases) {
    report.describe["t.Background.Mode"] = c.mode;
    report.describe["t.Background.Color"] = c.color;
    auto field = make("t", 3);
    EXPECT_EQ(field->of_get_format(1)->ii_bg_color, 65) << c.mode << " " << c.color;
    EXPECT_FALSE(field->ib_custom_format);
  }
  EXPECT_TRUE(book.colors.empty());
  // The last case has a colour expression, but mode "1" settles the background first. So the
  // expression is not evaluated, and it does not force a format per row either.
  EXPECT_EQ(report.count("Describe(evaluate("), 0u);
}

// A property with an expression uses its static default for the base format and the evaluated
// value for a row format. The replies must be set before make(), because of_init decides there
// whether the field needs row formats.
TEST_F(n_dwr_field_test, PerRowFormatsEvaluateExpressions) {
  report.describe["t.Color"] = "\"0\tif(a>0,255,0)\"";
  report.describe["evaluate(\"if(a>0,255,0)\", 1)"] = "255";
  report.describe["evaluate(\"if(a>0,255,0)\", 2)"] = "0";
  report.describe["evaluate(\"if(a>0,255,0)\", 3)"] = "255";
  report.describe["t.font.weight"] = "\"700\tw\"";
  report.describe["evaluate(\"w\", 1)"] = "400";
  report.describe["evaluate(\"w\", 2)"] = "x";
  report.describe["evaluate(\"w\", 3)"] = "700";
  report.describe["t.Font.Height"] = "\"-10\th\"";
  report.describe["evaluate(\"h\", 1)"] = "-12";
  report.describe["evaluate(\"h\", 2)"] = "big";
  report.describe["evaluate(\"h\", 3)"] = "14";
  report.describe["t.Format"] = "\"0.00\tf\"";
  report.describe["evaluate(\"f\", 1)"] = " ";
  report.describe["evaluate(\"f\", 2)"] = "#,##0.00";
  report.describe["evaluate(\"f\", 3)"] = "[general]";
  auto field = make("t", 3);
  ASSERT_TRUE(field->ib_custom_format);
  auto base = field->of_get_format(4);  // beyond the rows: the base format
  EXPECT_EQ(base->ii_color, 63);        // static default 0 (black) took slot 63
  EXPECT_EQ(base->ii_bold, 700);
  auto r1 = field->of_get_format(1);
  auto r2 = field->of_get_format(2);
  auto r3 = field->of_get_format(3);
  EXPECT_NE(r1, base);
  EXPECT_NE(r1, r3);  // a new format per row
  EXPECT_EQ(r1->ii_color, 62);
  EXPECT_EQ(r2->ii_color, 63);
  EXPECT_EQ(r3->ii_color, 62);
  EXPECT_EQ(r1->ii_bold, 400);
  EXPECT_EQ(r2->ii_bold, 400);  // a weight that is not numeric switches bold off
  EXPECT_EQ(r3->ii_bold, 700);
  EXPECT_EQ(r1->ii_size, 12);
  EXPECT_EQ(r2->ii_size, 10);  // a height that is not numeric keeps the base size
  EXPECT_EQ(r3->ii_size, 14);
  EXPECT_EQ(r1->is_num_format, "@");  // blank format: [General]
  EXPECT_EQ(r2->is_num_format, "#,##0.00");
  EXPECT_EQ(r3->is_num_format, "@");
  // Checked after the row formats were built: they are separate objects, so row values leave the
  // base format as it was.
  EXPECT_EQ(base->is_num_format, "0.00");
  // Black from the default and 255 from rows 1 and 3 are the only two colours; repeated use takes
  // no new slot.
  EXPECT_EQ(book.colors.size(), 2u);
}

// The setters write into a format passed by the caller and return 1 even when they leave it
// unchanged, as for a negative value or a row beyond the report. So the return value does not tell
// whether a colour was set.
TEST_F(n_dwr_field_test, RowColourSettersTakeTheValueAsRgb) {
  report.describe["t.Color"] = "\"0\tc\"";
  report.describe["t.Background.Color"] = "\"0\tb\"";
  report.describe["evaluate(\"c\", 1)"] = "255";
  report.describe["evaluate(\"b\", 1)"] = "-1";          // negative: nothing set
  report.describe["evaluate(\"c\", 2)"] = "1073741824";  // 0x40000000: index 65, automatic
  auto field = make("t", 3);
  n_xls_format format;
  EXPECT_EQ(field->of_set_color(format, 1), 1);
  EXPECT_EQ(format.ii_color, 62);  // 63 went to the static default (black)
  EXPECT_EQ(field->of_set_bg_color(format, 1), 1);
  // 65 is what the fresh format already held, since the value -1 set nothing.
  EXPECT_EQ(format.ii_bg_color, 65);
  EXPECT_EQ(field->of_set_color(format, 2), 1);
  EXPECT_EQ(format.ii_color, 0x7FFF);
  EXPECT_EQ(field->of_set_color(format, 9), 1);  // beyond the rows: unchanged
  EXPECT_EQ(format.ii_color, 0x7FFF);
}

// Both failures are reported through the return value of of_init: a workbook that gives no format,
// and an unknown kind although formats are available again. After a refused format, of_get_format
// returns null, so callers must check of_init or the pointer before using it.
TEST_F(n_dwr_field_test, InitFailsWithoutFormatOrKnownKind) {
  book.refuse_formats = true;
  auto field = make("t", 3);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(field->of_get_format(1), nullptr);
  book.refuse_formats = false;
  make("t", 4);
  EXPECT_EQ(result, -1);
}

}  // namespace

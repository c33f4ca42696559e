// The required-column check and the edit lock on a small grid held in memory: which tags
// mark a column, which cells count as empty for each column type, column order before row
// order, the exact message, and locking then unlocking every column.
#include "sheetkit/f_checkcolumns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/report/report_control.h"
#include "runtime/ui/scripted_dialogs.h"
#include "sheetkit/uf_set_protect.h"

namespace {

// Columns a..h with the given tags (empty: no tag), header texts "A头".."H头".
std::string grid(const std::vector<std::string>& tags) {
  // Names and types pair up by index, so column c is the long and h the varchar(10). The same
  // index picks the tag, the header letter and the filled value, and `tags` must hold eight
  // entries.
  const char* names[] = {"a", "b", "c", "d", "e", "f", "g", "h"};
  const char* types[] = {"char(10)", "decimal(2)", "long",      "date",
                         "datetime", "time",       "timestamp", "varchar(10)"};
  std::string text = "report(name=grid processing=1)\n";
  for (int i = 0; i < 8; ++i) {
    text += std::string("result(name=") + names[i] + " type=" + types[i] + ")\n";
  }
  text += "header(height=76)\ndetail(height=88)\nsummary(height=0)\nfooter(height=0)\n";
  for (int i = 0; i < 8; ++i) {
    const std::string n = names[i];
    // Columns stand 300 units apart and are 290 wide: c, at index 2, starts at x=609 and ends at
    // 899, before d at 909.
    const std::string x = std::to_string(9 + 300 * i);
    // The header is tied to its column by name, a_t over a. The cast matters: 'A' + i is an int,
    // which cannot be appended to a std::string.
    text += "text(name=" + n + "_t band=header x=" + x +
            " y=8 width=290 height=60 text=" + static_cast<char>('A' + i) + "头)\n";
    text += "column(name=" + n + " band=detail x=" + x +
            " y=8 width=290 height=72 tabsequence=" + std::to_string(10 * (i + 1));
    // An untagged column gets no tag attribute at all, rather than an empty one.
    if (!tags[static_cast<std::size_t>(i)].empty()) {
      text += " tag=\"" + tags[static_cast<std::size_t>(i)] + "\"";
    }
    text += ")\n";
  }
  return text;
}

// Values of a filled row; each case blanks what it tests.
const char* kFilled[] = {
    "x", "0", "0", "2011-04-01", "2011-04-01 08:30:00", "08:30:00", "2011-04-01 08:30:00", "v"};

// Row 3 and header A头 give 第3行,   项目“A头”, two spaces, two CRLF pairs and the closing sentence. The
// comparison is exact, so spaces and line ends count.
std::string message(int row, const std::string& header) {
  return "第" + std::to_string(row) + "行,   项目“" + header + "”  \r\n\r\n没有输入数据,不能保存!";
}

// Each case starts from rows in which every cell is filled, then blanks the cells it lists, so a
// refusal can come only from those cells. The check must leave the rows, the modified count and
// the current row as they were.
TEST(f_checkcolumns, TableOfCases) {
  struct cell {
    int row;
    int column;        // 0-based a..h
    const char* text;  // nullptr: null
  };
  struct Case {
    const char* why;
    std::vector<std::string> tags;
    int rows;
    std::vector<cell> cells;  // changes to filled rows
    bool passes;
    std::string shown;  // the message, when refused
  };
  const std::vector<std::string> none(8, "");
  // Marks a single column and leaves the other seven untagged, so the result depends on that
  // column's type and tag alone.
  auto only = [](int column, const char* tag) {
    std::vector<std::string> tags(8, "");
    tags[static_cast<std::size_t>(column)] = tag;
    return tags;
  };
  const Case cases[] = {
      {"no rows: true whatever the columns", std::vector<std::string>(8, "y"), 0, {}, true, ""},
      {"no required column: empty cells pass",
       none,
       2,
       {{1, 0, nullptr}, {2, 1, nullptr}},
       true,
       ""},
      {"tag Y (upper case) marks", only(0, "Y"), 1, {{1, 0, nullptr}}, false, message(1, "A头")},
      {"tag key marks", only(0, "key"), 1, {{1, 0, nullptr}}, false, message(1, "A头")},
      {"tag yes marks", only(0, "yes"), 1, {{1, 0, nullptr}}, false, message(1, "A头")},
      {"tag n does not mark", only(0, "n"), 1, {{1, 0, nullptr}}, true, ""},
      {"blanks only count as empty, row 3 named",
       only(0, "y"),
       3,
       {{3, 0, "   "}},
       false,
       message(3, "A头")},
      {"empty string counts as empty", only(0, "y"), 2, {{2, 0, ""}}, false, message(2, "A头")},
      {"text with blanks around passes", only(0, "y"), 1, {{1, 0, " x "}}, true, ""},
      {"column order beats row order",
       [] {
         // Both a and b are required; a is empty in row 5 and b in row 2. Going row by row would
         // name row 2 and B头 first, while going column by column names row 5 and A头, which is what
         // the case expects.
         std::vector<std::string> t(8, "");
         t[0] = "y";
         t[1] = "y";
         return t;
       }(),
       5,
       {{5, 0, nullptr}, {2, 1, nullptr}},
       false,
       message(5, "A头")},
      {"decimal 0 passes", only(1, "y"), 1, {{1, 1, "0"}}, true, ""},
      {"decimal null fails", only(1, "y"), 2, {{2, 1, nullptr}}, false, message(2, "B头")},
      {"long 0 passes", only(2, "y"), 1, {{1, 2, "0"}}, true, ""},
      {"long null fails", only(2, "y"), 1, {{1, 2, nullptr}}, false, message(1, "C头")},
      {"date null fails", only(3, "y"), 1, {{1, 3, nullptr}}, false, message(1, "D头")},
      {"date filled passes", only(3, "y"), 2, {}, true, ""},
      {"datetime null fails", only(4, "y"), 1, {{1, 4, nullptr}}, false, message(1, "E头")},
      {"datetime filled passes", only(4, "y"), 1, {}, true, ""},
      {"time null fails", only(5, "y"), 1, {{1, 5, nullptr}}, false, message(1, "F头")},
      {"time filled passes", only(5, "y"), 1, {}, true, ""},
      {"timestamp null fails", only(6, "y"), 1, {{1, 6, nullptr}}, false, message(1, "G头")},
      {"timestamp filled passes", only(6, "y"), 1, {}, true, ""},
      // A type of no rule of its own is read as text and tested itself: an empty cell after
      // a filled one in the previous column is still caught.
      {"other type empty fails",
       [] {
         std::vector<std::string> t(8, "");
         t[0] = "y";
         t[7] = "y";
         return t;
       }(),
       1,
       {{1, 7, ""}},
       false,
       message(1, "H头")},
      {"other type filled passes", only(7, "y"), 1, {}, true, ""},
  };
  for (const auto& c : cases) {
    // New for each case, so the boxes counted below belong to this case alone.
    rt::scripted_dialogs dialogs;
    rt::report_control dw;
    ASSERT_EQ(dw.set_definition_text(grid(c.tags), "grid"), 1) << dw.last_error();
    for (int r = 1; r <= c.rows; ++r) {
      // Inserting at 0 appends, and the returned number is checked because the cases address rows
      // from 1.
      ASSERT_EQ(dw.InsertRow(0), r);
      const char* names[] = {"a", "b", "c", "d", "e", "f", "g", "h"};
      for (int i = 0; i < 8; ++i) ASSERT_EQ(dw.SetItemText(r, names[i], kFilled[i]), 1) << c.why;
    }
    for (const auto& k : c.cells) {
      const char* names[] = {"a", "b", "c", "d", "e", "f", "g", "h"};
      // A null needs SetItem with an empty report_value, while "" goes in as text. That keeps the
      // null cases apart from the one where an empty string counts as empty.
      const int set = k.text ? dw.SetItemText(k.row, names[k.column], k.text)
                             : dw.SetItem(k.row, names[k.column], rt::report_value());
      ASSERT_EQ(set, 1) << c.why;
    }
    // The current row is put at 1, or 0 when there are no rows. A refusal that names row 5 must
    // still leave it at 1.
    dw.SetRow(c.rows > 0 ? 1 : 0);
    // Taken after the filling and blanking, so the later comparison sees only what the check
    // itself changes.
    const std::int32_t modified = dw.ModifiedCount();
    EXPECT_EQ(f_checkcolumns(dw), c.passes) << c.why;
    if (c.passes) {
      EXPECT_TRUE(dialogs.boxes.empty()) << c.why;
    } else {
      // An assertion that stops the test here, because boxes[0] is read next.
      ASSERT_EQ(dialogs.boxes.size(), 1u) << c.why;
      EXPECT_EQ(dialogs.boxes[0].title, "提示") << c.why;
      EXPECT_EQ(dialogs.boxes[0].text, c.shown) << c.why;
      EXPECT_EQ(dialogs.boxes[0].set, rt::buttons::ok) << c.why;
    }
    // Nothing in the control changes.
    EXPECT_EQ(dw.RowCount(), c.rows) << c.why;
    EXPECT_EQ(dw.ModifiedCount(), modified) << c.why;
    EXPECT_EQ(dw.GetRow(), c.rows > 0 ? 1 : 0) << c.why;
  }
}

// Runs the check on two named definitions instead of the made-up grid. A row with its initial
// values passes; with 日期 nulled in that row and a second row added, the refusal names row 1. The
// dialogs are shared by both calls, so finding exactly one text also shows that the passing call
// displayed nothing.
TEST(f_checkcolumns, EntryFormsRequireTheDate) {
  for (const char* form : {"dw_yhckrjz", "dw_xjrjz"}) {
    rt::scripted_dialogs dialogs;
    rt::report_control dw;
    ASSERT_EQ(dw.set_definition(form), 1) << dw.last_error();
    const auto r = dw.InsertRow(0);
    EXPECT_TRUE(f_checkcolumns(dw)) << form << ": initial values pass";
    ASSERT_EQ(dw.SetItem(r, "日期", rt::report_value()), 1);
    dw.InsertRow(0);
    EXPECT_FALSE(f_checkcolumns(dw)) << form;
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{message(1, "日期:")}) << form;
  }
}

// Whether each column can be typed into.
std::vector<bool> editable(const rt::report_control& dw) {
  // The results keep the order a, b, c, so the test reads a at index 0 and b at index 1.
  std::vector<bool> out;
  for (const char* n : {"a", "b", "c"}) out.push_back(dw.editable(n));
  return out;
}

// Each case replays its lock values in order on a new control, then looks at a and b through
// editable() and at c through its protect property.
TEST(uf_set_protect, LocksAndUnlocksEveryColumn) {
  // b is protected by the definition, c is not shown in any band.
  const char* text =
      "report(name=lock processing=1)\n"
      "result(name=a type=char(10))\nresult(name=b type=char(10))\nresult(name=c type=char(10))\n"
      "header(height=0)\ndetail(height=88)\nsummary(height=0)\nfooter(height=0)\n"
      "column(name=a band=detail x=9 y=8 width=200 height=72 tabsequence=10)\n"
      "column(name=b band=detail x=300 y=8 width=200 height=72 tabsequence=20 protect=1)\n";
  struct Case {
    const char* why;
    std::vector<int> calls;
    int rows;
    std::vector<bool> editable;  // a, b
    std::string protect;         // c's protect afterwards
  };
  const Case cases[] = {
      {"the definition's own settings", {}, 1, {true, false}, ""},
      {"1 locks every column", {1}, 1, {false, false}, "1"},
      {"1 then 0 unlocks the definition's protected column too", {1, 0}, 1, {true, true}, "0"},
      {"2 unlocks as 0 does", {1, 2}, 1, {true, true}, "0"},
      {"-1 unlocks", {-1}, 1, {true, true}, "0"},
      {"works without rows", {1}, 0, {false, false}, "1"},
  };
  for (const auto& c : cases) {
    rt::report_control dw;
    ASSERT_EQ(dw.set_definition_text(text, "lock"), 1) << dw.last_error();
    for (int r = 0; r < c.rows; ++r) dw.InsertRow(0);
    // Calls build on one another: {1, 0} locks all, then unlocks all, which leaves b editable
    // although its definition says protect=1.
    for (int lb : c.calls) uf_set_protect(dw, lb);
    const std::vector<bool> got = editable(dw);
    EXPECT_EQ(got[0], c.editable[0]) << c.why;
    EXPECT_EQ(got[1], c.editable[1]) << c.why;
    // An empty expectation skips this check, as in the case that makes no call. Column c stands in
    // no band, so its lock is read by Describe.
    if (!c.protect.empty()) {
      EXPECT_EQ(dw.Describe("c.protect"), c.protect) << c.why;
    }
    // Locking must not add or remove rows, including in the case that starts with none.
    EXPECT_EQ(dw.RowCount(), c.rows) << c.why;
  }
}

}  // namespace

// Retrieval at its boundaries, through Retrieve and byte for byte: texts at every edge of the
// packed row (a slot's 8 bytes, the one-byte length prefix up to 254, the long prefix from
// 255, a block of its own), a NUL inside, 4-byte UTF-8, and values around the width of a
// row-array cell in a char(n) column (the database does not enforce n) in the first block, a
// middle block and the last row, and texts read cell by cell after such a cut at the edges of
// the driver's parts. Every row keeps its neighbours' texts of all lengths, so a
// text that runs past its room shows in the row it overwrites or in its own tail. (A table
// that changes between the block fetch and its re-run is the transaction's test: the change
// has to come from the fetch's own callback, which Retrieve does not offer.)
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "runtime/report/report_control.h"
#include "runtime/report/tests/report_test_database.h"

namespace {

// 编号, a char(20) column (row-array cells of 61 bytes) and a char(255) one (766 bytes).
const char* const kDefinition = R"def(report(name=dw_texts processing=0 units=0)
query(table=文本 update=文本)
result(name=编号 type=long key=yes update=yes)
result(name=短 type=char(20) update=yes)
result(name=长 type=char(255) update=yes)
detail(height=80)
column(name=编号 band=detail x=9 y=8 width=200 height=64)
column(name=短 band=detail x=220 y=8 width=384 height=64)
column(name=长 band=detail x=620 y=8 width=384 height=64)
)def";

constexpr int kRows = 200;  // blocks of 64 rows: rows 1-64, 65-128, 129-192, 193-200
constexpr int kShortCell = 20 * 3 + 1;
constexpr int kLongCell = 255 * 3 + 1;

std::string bytes(std::size_t n, char c = 'q') { return std::string(n, c); }

// The texts every row holds unless a case puts its own there: 9 to 16 bytes by row, so that
// the rows' rooms end at every offset of their 8-byte alignment.
std::string filler(int row, char c) {
  return std::string(static_cast<std::size_t>(9 + row % 8), c);
}

// A text as escaped bytes, for failure messages.
std::string shown(const std::string& s) {
  std::string out;
  for (unsigned char c : s.substr(0, 80)) {
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      static const char* hex = "0123456789abcdef";
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out + (s.size() > 80 ? "... (" + std::to_string(s.size()) + " bytes)" : "");
}

class report_retrieve_boundaries_test : public report_test::database {
 protected:
  void SetUp() override {
    database::SetUp();
    ASSERT_EQ(
        tr_.execute("create table 文本 (编号 integer primary key, 短 char(20), 长 char(255))", {}),
        0)
        << tr_.SQLErrText;
    for (int r = 1; r <= kRows; ++r) {
      ASSERT_EQ(tr_.execute("insert into 文本 values (?, ?, ?)",
                            {rt::sql_int(r), rt::sql_text(filler(r, 's')),
                             rt::sql_text(filler(r + 3, 'l'))}),
                0)
          << tr_.SQLErrText;
    }
    ASSERT_EQ(tr_.commit(), 0);
    ASSERT_EQ(dw_.set_definition_text(kDefinition, "dw_texts"), 1) << dw_.last_error();
    dw_.SetTransObject(tr_);
  }

  // Stores `text` in `column` of `rows` (every row when empty). The cases' texts are never
  // committed: the retrieve reads them in the transaction that wrote them.
  void put(const char* column, const std::string& text, const std::vector<int>& rows) {
    const std::string sql =
        std::string("update 文本 set ") + column + " = ?" + (rows.empty() ? "" : " where 编号 = ?");
    if (rows.empty()) {
      ASSERT_EQ(tr_.execute(sql, {rt::sql_text(text)}), 0) << tr_.SQLErrText;
    }
    for (int r : rows) {
      ASSERT_EQ(tr_.execute(sql, {rt::sql_text(text), rt::sql_int(r)}), 0) << tr_.SQLErrText;
    }
  }

  // Every row back to its fillers.
  void restore() {
    ASSERT_EQ(tr_.execute("update 文本 set 短 = substr(?, 1, 9 + 编号 % 8), "
                          "长 = substr(?, 1, 9 + (编号 + 3) % 8)",
                          {rt::sql_text(bytes(16, 's')), rt::sql_text(bytes(16, 'l'))}),
              0)
        << tr_.SQLErrText;
  }

  // What the database holds: 短 and 长 of every row, read as hexadecimal digits (the driver
  // would end a text at a NUL).
  std::vector<std::pair<std::string, std::string>> stored() {
    rt::sql_rows rows;
    EXPECT_EQ(tr_.select_rows("select hex(短), hex(长) from 文本 order by 编号", {}, rows), 0)
        << tr_.SQLErrText;
    auto unhex = [](const std::optional<std::string>& digits) {
      std::string out;
      for (std::size_t i = 0; digits && i + 1 < digits->size(); i += 2) {
        out += static_cast<char>(std::stoi(digits->substr(i, 2), nullptr, 16));
      }
      return out;
    };
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& r : rows.rows) out.emplace_back(unhex(r[0]), unhex(r[1]));
    return out;
  }

  // Retrieves and compares every row with `expected` byte for byte; the first rows that
  // differ are named.
  void expect_rows(const std::vector<std::pair<std::string, std::string>>& expected,
                   const std::string& why) {
    ASSERT_EQ(dw_.Retrieve(), kRows) << why << ": " << dw_.last_error();
    int wrong = 0;
    for (int r = 1; r <= kRows; ++r) {
      const auto& [short_text, long_text] = expected[static_cast<std::size_t>(r - 1)];
      const auto id = dw_.GetItem(r, "编号");
      const std::string got_short = dw_.GetItemString(r, "短").value_or("<null>");
      const std::string got_long = dw_.GetItemString(r, "长").value_or("<null>");
      if (id.to_text() == std::to_string(r) && got_short == short_text && got_long == long_text) {
        continue;
      }
      if (++wrong > 3) continue;
      ADD_FAILURE() << why << ": row " << r << " 编号 " << id.to_text().value_or("<null>")
                    << "\n  短 " << shown(got_short) << "\n  want " << shown(short_text)
                    << "\n  长 " << shown(got_long) << "\n  want " << shown(long_text);
    }
    EXPECT_EQ(wrong, 0) << why << ": rows that differ";
  }

  rt::report_control dw_;
};

TEST_F(report_retrieve_boundaries_test, EveryTextComesBackByteForByte) {
  struct Case {
    const char* why;
    const char* column;
    std::string text;
    std::vector<int> rows;  // empty: every row
    // What Retrieve gives when it is not the text as stored.
    std::optional<std::string> got = std::nullopt;
  };
  const std::string emoji = "😀𠀾";  // two 4-byte characters
  const std::vector<Case> cases = {
      {"empty", "长", "", {}},
      {"7 bytes: in the slot", "长", bytes(7), {}},
      {"8 bytes: fills the slot", "长", bytes(8), {}},
      {"9 bytes: the first text in the row's room", "长", bytes(9), {}},
      {"254 bytes: the longest one-byte length", "长", bytes(254), {}},
      {"255 bytes: the first long length", "长", bytes(255), {}},
      {"256 bytes", "长", bytes(256), {}},
      {"4-byte UTF-8", "长", emoji + "和" + emoji, {}},
      {"4-byte UTF-8 across the 255th byte", "长", bytes(253) + emoji, {}},
      {"20,000 bytes in the first row", "长", bytes(20000), {1}},
      {"20,000 bytes in a middle block", "长", bytes(20000), {100}},
      {"20,000 bytes in the last row", "长", bytes(20000), {kRows}},
      {"20,000 bytes in every row", "长", bytes(20000), {}},
      {"char(20): 20 characters of 3 bytes, the declared width",
       "短",
       "一二三四五六七八九十一二三四五六七八九十",
       {}},
      {"char(20): one byte less than a cell, in every row", "短", bytes(kShortCell - 1), {}},
      {"char(20): exactly a cell wide, first row", "短", bytes(kShortCell), {1}},
      {"char(20): exactly a cell wide, a middle block", "短", bytes(kShortCell), {100}},
      {"char(20): exactly a cell wide, the last row", "短", bytes(kShortCell), {kRows}},
      {"char(20): exactly a cell wide, every row", "短", bytes(kShortCell), {}},
      {"char(20): one over, first row", "短", bytes(kShortCell + 1), {1}},
      {"char(20): one over, a middle block", "短", bytes(kShortCell + 1), {100}},
      {"char(20): one over, the last row", "短", bytes(kShortCell + 1), {kRows}},
      {"char(20): far over, first row", "短", bytes(5000), {1}},
      {"char(20): far over, the second block's first row and a later one",
       "短",
       bytes(5000),
       {65, 130}},
      {"char(20): far over, the last row", "短", bytes(5000), {kRows}},
      {"char(20): 4-byte UTF-8 over the cell's end", "短", bytes(59) + emoji, {64, 65, kRows}},
      {"char(255): one byte less than a cell, in every row", "长", bytes(kLongCell - 1), {}},
      {"char(255): exactly a cell wide, a middle block", "长", bytes(kLongCell), {100}},
      {"char(255): exactly a cell wide, every row", "长", bytes(kLongCell), {}},
      {"char(255): one over, the last row", "长", bytes(kLongCell + 1), {kRows}},
      // After a cut every row is read cell by cell, in parts of the driver's 512-byte buffer
      // less its terminator: lengths at the parts' edges, characters across them.
      {"cell by cell: 511 bytes", "短", bytes(511), {100, kRows}},
      {"cell by cell: 512 bytes", "短", bytes(512), {100, kRows}},
      {"cell by cell: 512 bytes in every row", "短", bytes(512), {}},
      {"cell by cell: 513 bytes", "短", bytes(513), {100, kRows}},
      {"cell by cell: 1,022 bytes", "短", bytes(1022), {100, kRows}},
      {"cell by cell: 1,023 bytes", "短", bytes(1023), {100, kRows}},
      {"cell by cell: 1,023 bytes in every row", "短", bytes(1023), {}},
      {"cell by cell: 1,024 bytes", "短", bytes(1024), {100, kRows}},
      {"cell by cell: 1,025 bytes", "短", bytes(1025), {100, kRows}},
      {"cell by cell: 2,047 bytes", "短", bytes(2047), {100, kRows}},
      {"cell by cell: 2,048 bytes", "短", bytes(2048), {100, kRows}},
      {"cell by cell: 4,097 bytes", "短", bytes(4097), {100, kRows}},
      {"char(255): 512 bytes fit its cell", "长", bytes(512), {100}},
      {"char(255): 1,023 bytes, over its cell in the last row", "长", bytes(1023), {kRows}},
      {"cell by cell: 3-byte UTF-8 across the first part's end", "短", bytes(510) + "和", {100}},
      {"cell by cell: 4-byte UTF-8 across the first part's end", "短", bytes(509) + emoji, {100}},
      {"cell by cell: 3-byte UTF-8 across the second part's end",
       "短",
       bytes(1021) + "和",
       {kRows}},
      // The control refuses a NUL in what is typed or set, but another program can store
      // one: the driver hands a text over up to its first NUL, in blocks as cell by cell.
      {"a NUL inside", "长", std::string("ab\0cd", 5), {}, "ab"},
      {"a NUL first", "长", std::string("\0z", 2), {}, ""},
      {"a NUL inside a text read whole after a cut",
       "短",
       bytes(100) + std::string("\0z", 2),
       {100},
       bytes(100)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    put(c.column, c.text, c.rows);
    std::vector<std::pair<std::string, std::string>> expected;
    std::vector<std::pair<std::string, std::string>> retrieved;
    for (int r = 1; r <= kRows; ++r) {
      expected.emplace_back(filler(r, 's'), filler(r + 3, 'l'));
      retrieved.push_back(expected.back());
      const bool here =
          c.rows.empty() || std::find(c.rows.begin(), c.rows.end(), r) != c.rows.end();
      if (!here) continue;
      const bool short_column = std::string(c.column) == "短";
      (short_column ? expected.back().first : expected.back().second) = c.text;
      (short_column ? retrieved.back().first : retrieved.back().second) = c.got.value_or(c.text);
    }
    ASSERT_EQ(stored(), expected) << "the database holds the texts as given";
    expect_rows(retrieved, c.why);
    restore();
  }
}

}  // namespace

// Packed rows: every kind of value comes back as it went in, whether it sits in its slot or
// in the row's texts; comparisons of packed values agree with those of report values; the
// control sorts, groups, edits and updates on packed rows as on values.
#include "runtime/report/report_row.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

#include "runtime/report/report_control.h"

namespace {

using rt::report_value;

rt::date_value ymd(int y, unsigned m, unsigned d) {
  return rt::date_value{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
}

// The same value: kind and value, a double also by its bits (NaN and -0.0 included).
bool identical(const report_value& a, const report_value& b) {
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case report_value::kind::double_: {
      double x = a.as_double();
      double y = b.as_double();
      return std::memcmp(&x, &y, sizeof x) == 0;
    }
    case report_value::kind::decimal:
      return a.as_decimal().units() == b.as_decimal().units() &&
             a.as_decimal().scale() == b.as_decimal().scale();
    default:
      return a == b;
  }
}

std::vector<report_value> sample_values() {
  using std::chrono::day;
  using std::chrono::month;
  using std::chrono::year;
  return {
      report_value(),
      report_value::text(""),
      report_value::text("借"),
      report_value::text("12345678"),                        // fills the slot
      report_value::text("记-12345"),                        // one byte over
      report_value::text(std::string(254, 'a')),             // the longest one-byte length
      report_value::text(std::string(255, 'b')),             // the first long length
      report_value::text(std::string(20000, 'c')),           // a block of its own
      report_value::text(std::string("a\0b", 3)),            // a NUL inside
      report_value::text(std::string("日常收支第12345笔")),  // UTF-8
      report_value::of_decimal(rt::decimal(0, 0)),
      report_value::of_decimal(rt::decimal(-5, 2)),
      report_value::of_decimal(rt::decimal(150, 2)),
      report_value::of_decimal(rt::decimal(15, 1)),  // equal to 1.50, another scale
      report_value::of_decimal(rt::decimal(INT64_MIN, 18)),
      report_value::of_decimal(rt::decimal(INT64_MAX, 0)),
      report_value::of_long(INT64_MIN),
      report_value::of_long(-1),
      report_value::of_long(2),
      report_value::of_long(INT64_MAX),
      report_value::of_double(-0.0),
      report_value::of_double(0.0),
      report_value::of_double(1.5),
      report_value::of_double(std::numeric_limits<double>::infinity()),
      report_value::of_double(std::nan("")),
      report_value::of_date(ymd(2011, 4, 1)),
      report_value::of_date(ymd(2011, 12, 31)),
      report_value::of_date(ymd(2012, 1, 1)),
      report_value::of_date(ymd(-44, 3, 15)),
      report_value::of_date(ymd(32767, 12, 31)),
      report_value::of_date(rt::date_value{year(2023), month(2), day(30)}),  // no such day
      report_value::of_date(rt::date_value{year(2023), month(13), day(0)}),  // nor month
      report_value::of_datetime({ymd(2011, 4, 1), rt::time_value::of(0, 0, 0)}),
      report_value::of_datetime({ymd(2011, 4, 1), rt::time_value::of(23, 59, 59, 999999)}),
      report_value::of_time(rt::time_value::of(0, 0, 0)),
      report_value::of_time(rt::time_value::of(12, 30, 0, 5)),
  };
}

TEST(report_row, EveryValueComesBackAsItWentIn) {
  const auto values = sample_values();
  rt::row_arena arena;
  // Each value in each of three columns, written over what stood there before (a long text
  // over a short one, a number over a text, and so on).
  rt::report_row* row = rt::report_row::create(arena, 3, 0, 7);
  EXPECT_EQ(row->seq, 7u);
  EXPECT_EQ(row->columns, 3);
  for (std::size_t c = 0; c < 3; ++c) EXPECT_TRUE(row->get(c).is_null());
  for (std::size_t round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      const std::size_t c = (i + round) % 3;
      row->set(c, values[i], arena);
      EXPECT_TRUE(identical(row->get(c), values[i])) << "value " << i << " round " << round;
      EXPECT_EQ(row->is_null(c), values[i].is_null()) << i;
      const auto text = row->text_at(c);
      ASSERT_EQ(text.has_value(), values[i].type() == report_value::kind::text) << i;
      if (text) {
        EXPECT_EQ(*text, values[i].as_text()) << i;
      }
    }
  }
}

TEST(report_row, TextsPutIntoTheRowsOwnRoom) {
  const std::string texts[] = {
      "", "张三", "12345678", "记-12345", std::string(300, 'x'), "日常收支第99999笔"};
  std::size_t room = 0;
  for (const auto& t : texts) room += rt::report_row::text_room(t.size());
  EXPECT_EQ(rt::report_row::text_room(8), 0u);
  EXPECT_EQ(rt::report_row::text_room(9), 10u);
  EXPECT_EQ(rt::report_row::text_room(300), 309u);
  rt::row_arena arena;
  // Many rows one after another in the same blocks: none overwrites another.
  std::vector<rt::report_row*> rows;
  for (std::uint32_t n = 0; n < 2000; ++n) {
    rt::report_row* r = rt::report_row::create(arena, std::size(texts), room, n);
    std::byte* at = r->room();
    for (std::size_t c = 0; c < std::size(texts); ++c) r->put_text(c, texts[c], at);
    EXPECT_EQ(at, r->room() + room);
    rows.push_back(r);
  }
  for (std::uint32_t n = 0; n < rows.size(); ++n) {
    ASSERT_EQ(rows[n]->seq, n);
    for (std::size_t c = 0; c < std::size(texts); ++c) {
      ASSERT_EQ(rows[n]->get(c).as_text(), texts[c]) << n << " " << c;
    }
  }
}

// Packed comparisons give what the values' own give, for every pair of sample values.
TEST(report_row, ComparisonsAgreeWithThoseOfValues) {
  const auto values = sample_values();
  rt::row_arena arena;
  std::vector<rt::report_row*> rows;
  for (const auto& v : values) {
    rows.push_back(rt::report_row::create(arena, 1, 0, 0));
    rows.back()->set(0, v, arena);
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    for (std::size_t j = 0; j < values.size(); ++j) {
      EXPECT_EQ(rows[i]->same_value(0, *rows[j]), values[i] == values[j]) << i << " " << j;
      if (values[i].is_null() || values[j].is_null()) continue;
      EXPECT_EQ(rows[i]->compare(0, *rows[j]), rt::compare_values(values[i], values[j]))
          << i << " " << j;
      unsigned char ki = 0;
      unsigned char kj = 0;
      auto a = rows[i]->order_key(0, ki);
      auto b = rows[j]->order_key(0, kj);
      if (a && b && ki == kj) {
        EXPECT_EQ(*a <=> *b, *rt::compare_values(values[i], values[j])) << i << " " << j;
      }
    }
  }
}

const char* const kDefinition = R"def(report(name=dw_rows processing=1 units=0)
query(table=t update=t)
result(name=n type=long key=yes update=yes)
result(name=名称 type=char(100) update=yes)
result(name=日期 type=date update=yes)
result(name=金额 type=decimal(2) update=yes)
detail(height=80)
group(level=1 header.height=0 trailer.height=80 by=(名称) newpage=no)
column(name=名称 band=detail x=9 y=8 width=384 height=64)
)def";

struct item {
  std::optional<std::int64_t> n;
  std::optional<std::string> name;
  std::optional<rt::date_value> date;
  const char* amount;  // null for null
};

void fill(rt::report_control& c, const std::vector<item>& items) {
  for (const auto& it : items) {
    const auto r = c.InsertRow(0);
    ASSERT_GT(r, 0);
    if (it.n) {
      ASSERT_EQ(c.SetItem(r, "n", report_value::of_long(*it.n)), 1);
    }
    if (it.name) {
      ASSERT_EQ(c.SetItem(r, "名称", report_value::text(*it.name)), 1);
    }
    if (it.date) {
      ASSERT_EQ(c.SetItem(r, "日期", report_value::of_date(*it.date)), 1);
    }
    if (it.amount) {
      ASSERT_EQ(c.SetItem(r, "金额", report_value::text(it.amount)), 1);
    }
  }
}

std::string order_of(rt::report_control& c) {
  std::string out;
  for (std::int32_t r = 1; r <= c.RowCount(); ++r) {
    out += c.GetItemString(r, "n").value_or("-");
    out += ' ';
  }
  return out;
}

// Sorts by whole numbers, dates, decimals and texts, up and down, with nulls and ties: nulls
// first going up and last going down, ties in the order the rows stood before (each sort
// starts from the order the one before left).
TEST(report_row_control, SortsByEveryKindWithNullsAndTies) {
  rt::report_control c;
  ASSERT_EQ(c.set_definition_text(kDefinition, "dw_rows"), 1) << c.last_error();
  const std::string long_a = "日常收支第1笔，摘要很长";
  const std::string long_b = "日常收支第2笔，摘要很长";
  fill(c, {
              {1, long_b, ymd(2011, 4, 2), "5.00"},
              {2, "乙", ymd(2011, 4, 1), nullptr},
              {3, std::nullopt, std::nullopt, "-1"},
              {4, long_a, ymd(2011, 4, 1), "5"},
              {5, "乙", ymd(2010, 12, 31), "0.5"},
              {std::nullopt, "甲", ymd(2011, 4, 2), "5.001"},
          });
  struct sort_case {
    const char* keys;
    const char* order;
  } cases[] = {
      {"n A", "- 1 2 3 4 5 "},
      {"n D", "5 4 3 2 1 - "},
      {"日期 A", "3 5 4 2 1 - "},
      {"日期 A, n D", "3 5 4 2 1 - "},
      {"日期 D, 金额 A", "1 - 2 4 5 3 "},
      {"金额 A", "2 3 5 1 - 4 "},
      {"金额 D, n A", "- 1 4 5 3 2 "},
      {"名称 A", "3 5 2 4 1 - "},
      {"名称 D, 日期 A", "- 1 4 5 2 3 "},
  };
  for (const auto& k : cases) {
    ASSERT_EQ(c.SetSort(k.keys), 1) << k.keys;
    ASSERT_EQ(c.Sort(), 1) << k.keys;
    EXPECT_EQ(order_of(c), k.order) << k.keys;
  }
  // Groups by the packed texts: the two 乙 rows, adjacent after this sort, form one group.
  ASSERT_EQ(c.SetSort("名称 A"), 1);
  ASSERT_EQ(c.Sort(), 1);
  EXPECT_EQ(c.FindGroupChange(1, 1), 1);
  EXPECT_EQ(c.FindGroupChange(2, 1), 2);
  EXPECT_EQ(c.FindGroupChange(3, 1), 4);
  EXPECT_EQ(c.FindGroupChange(4, 1), 4);
  EXPECT_EQ(c.FindGroupChange(5, 1), 5);
}

// A row that changes keeps its values as read beside the packed row: the original buffer
// reads them, the status names the changed columns, ResetUpdate forgets them.
TEST(report_row_control, ChangedRowsKeepTheirValuesAsRead) {
  rt::report_control c;
  ASSERT_EQ(c.set_definition_text(kDefinition, "dw_rows"), 1) << c.last_error();
  const std::string long_text = "一个超过八个字节的名称";
  fill(c, {{1, long_text, ymd(2011, 4, 1), "12.30"}});
  ASSERT_EQ(c.ResetUpdate(), 1);
  EXPECT_EQ(c.GetItemStatus(1, 0, rt::report_buffer::primary), rt::row_status::not_modified);
  ASSERT_EQ(c.SetItem(1, "名称", report_value::text("短")), 1);
  ASSERT_EQ(c.SetItem(1, "金额", report_value::text("7")), 1);
  ASSERT_EQ(c.SetItem(1, "名称", report_value::text(long_text + long_text)), 1);
  EXPECT_EQ(c.GetItemString(1, "名称"), long_text + long_text);
  EXPECT_EQ(c.GetItem(rt::report_buffer::primary, 1, 2, true).as_text(), long_text);
  EXPECT_EQ(c.GetItem(rt::report_buffer::primary, 1, 4, true).as_decimal().to_string(), "12.30");
  EXPECT_EQ(c.GetItem(rt::report_buffer::primary, 1, 4, false).as_decimal().to_string(), "7.00");
  // Only the changed cells are kept aside; the others read as read from the row itself.
  ASSERT_EQ(c.SetItem(1, "日期", report_value::of_date(ymd(2012, 5, 6))), 1);
  EXPECT_EQ(c.GetItem(rt::report_buffer::primary, 1, 3, true).as_date(), ymd(2011, 4, 1));
  EXPECT_EQ(c.GetItem(rt::report_buffer::primary, 1, 1, true).as_long(), 1);
  EXPECT_EQ(c.GetItemStatus(1, 3, rt::report_buffer::primary), rt::row_status::data_modified);
  EXPECT_EQ(c.GetItemStatus(1, 2, rt::report_buffer::primary), rt::row_status::data_modified);
  EXPECT_EQ(c.GetItemStatus(1, 1, rt::report_buffer::primary), rt::row_status::not_modified);
  EXPECT_EQ(c.ModifiedCount(), 1);
  ASSERT_EQ(c.ResetUpdate(), 1);
  EXPECT_EQ(c.ModifiedCount(), 0);
  EXPECT_EQ(c.GetItemStatus(1, 2, rt::report_buffer::primary), rt::row_status::not_modified);
  EXPECT_EQ(c.GetItem(rt::report_buffer::primary, 1, 2, true).as_text(), long_text + long_text);
  // A deleted row keeps its values as read for the delete's key.
  ASSERT_EQ(c.SetItem(1, "n", report_value::of_long(9)), 1);
  ASSERT_EQ(c.DeleteRow(1), 1);
  EXPECT_EQ(c.GetItem(rt::report_buffer::deleted, 1, 1, true).as_long(), 1);
  EXPECT_EQ(c.GetItem(rt::report_buffer::deleted, 1, 1, false).as_long(), 9);
  // Reset drops every row and what was kept of them.
  ASSERT_EQ(c.Reset(), 1);
  EXPECT_EQ(c.DeletedCount(), 0);
  EXPECT_EQ(c.ModifiedCount(), 0);
  fill(c, {{2, "乙", std::nullopt, nullptr}});
  EXPECT_EQ(c.GetItemStatus(1, 0, rt::report_buffer::primary), rt::row_status::new_modified);
  EXPECT_TRUE(c.GetItem(rt::report_buffer::primary, 1, 3, true).is_null());
}

}  // namespace

namespace {

// A packed row counts its columns in 16 bits: a definition with more is refused, and the
// control keeps the definition it had.
TEST(report_row_control, DefinitionWithMoreColumnsThanARowHoldsIsRefused) {
  rt::report_control c;
  ASSERT_EQ(c.set_definition_text(kDefinition, "dw_rows"), 1) << c.last_error();
  std::string text = "report(name=dw_wide processing=0 units=0)\nquery(table=t)\n";
  for (std::size_t i = 0; i <= rt::report_row::max_columns; ++i)
    text += "result(name=c" + std::to_string(i) + " type=long)\n";
  EXPECT_EQ(c.set_definition_text(text, "dw_wide"), -1);
  EXPECT_EQ(c.last_error(), "dw_wide:65538: more than 65535 result columns");
  EXPECT_EQ(c.column_number("名称"), 2);
}

}  // namespace

namespace {

// A handler that drops the rows and makes new ones while a typed text is handed in: the
// text does not land in the new row that took the old one's place and memory.
TEST(report_row_control, TypedTextNeverLandsInARowThatReplacedItsOwn) {
  rt::report_control c;
  ASSERT_EQ(c.set_definition_text(kDefinition, "dw_rows"), 1) << c.last_error();
  fill(c, {{1, "甲", std::nullopt, nullptr}});
  ASSERT_EQ(c.SetRow(1), 1);
  ASSERT_EQ(c.SetColumn("名称"), 1);
  ASSERT_EQ(c.SetText("乙"), 1);
  c.on_itemchanged = [&](std::int32_t, const std::string&, const std::string&) {
    c.Reset();
    fill(c, {{2, "丙", std::nullopt, nullptr}});
    return 0;
  };
  // The row it was typed for is gone: the text is dropped, and the result says so.
  EXPECT_EQ(c.AcceptText(), -1);
  EXPECT_EQ(c.refusal(), "该行已不存在，输入的内容未保存");
  EXPECT_EQ(c.GetItemString(1, "n"), "2");
  EXPECT_EQ(c.GetItemString(1, "名称"), "丙");
}

}  // namespace

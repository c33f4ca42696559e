// What the report control accepts, the database gives back unchanged: every kind of column
// with values at and past its limit, set with SetItem and typed, is either refused with the
// operator's reason or written and read back equal through a real SQLite database. A cell
// another program wrote that the engine cannot read leaves the rest readable and is never
// written back; a failed Update says why in the operator's words.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "runtime/message/message_sink.h"
#include "runtime/report/display_format.h"
#include "runtime/report/report_control.h"
#include "runtime/report/tests/report_test_database.h"
#include "runtime/report/value_rule.h"
#include "test_support/sqlite_connection.h"

namespace {

using rt::report_value;

const char* const kDefinition = R"def(report(name=dw_values processing=1 units=0)
query(table=值 update=值)
result(name=k type=long key=yes identity=yes update=yes)
result(name=金额 type=decimal(2) update=yes)
result(name=日期 type=date update=yes)
result(name=时刻 type=datetime update=yes)
result(name=序号 type=long update=yes)
result(name=f type=number update=yes)
result(name=文字 type=char(10) update=yes)
detail(height=80)
)def";

rt::date_value ymd(int y, unsigned m, unsigned d) {
  return rt::date_value{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
}

report_value dec(const char* text) { return report_value::of_decimal(*rt::decimal::parse(text)); }

class report_value_rule_test : public report_test::database {
 protected:
  void SetUp() override {
    database::SetUp();
    ASSERT_EQ(tr_.execute("create table 值 (k integer primary key autoincrement, "
                          "金额 decimal(18,2), 日期 date, 时刻 datetime, 序号 integer, f number, "
                          "文字 char(10))",
                          {}),
              0)
        << tr_.SQLErrText;
    ASSERT_EQ(tr_.commit(), 0);
  }

  void open(rt::report_control& c) {
    ASSERT_EQ(c.set_definition_text(kDefinition, "dw_values"), 1) << c.last_error();
    c.SetTransObject(tr_);
  }

  // Writes through the SQLite C API, as another program would.
  void write_directly(const char* sql) {
    test_support::sqlite_connection other;
    ASSERT_TRUE(other.open(dir_ / "t.db"));
    EXPECT_EQ(other.exec(sql), SQLITE_OK) << other.error();
  }
};

struct value_case {
  const char* column;
  report_value value;   // set with SetItem
  const char* typed;    // typed into the cell; null: not typed
  const char* held;     // the general text the control holds once taken; null: refused
  const char* refusal;  // null: taken, written and read back equal
};

// Each kind at and past its limit. A decimal(2) keeps 15 significant digits (13 before the
// point), a long 32 bits, a number the doubles its 15-digit text gives back, a date only a
// real one of the years 0 to 9999, a text no NUL.
std::vector<value_case> cases() {
  const char* const range2 = "超出范围（-9999999999999.99 至 9999999999999.99）";
  const char* const range32 = "超出范围（-2147483648 至 2147483647）";
  const double inf = std::numeric_limits<double>::infinity();
  return {
      {"金额", dec("999999999999.99"), "999999999999.99", "999999999999.99",
       nullptr},  // 12 digits before the point
      {"金额", dec("9999999999999.99"), "9999999999999.99", "9999999999999.99", nullptr},  // 13
      {"金额", dec("-9999999999999.99"), "-9999999999999.99", "-9999999999999.99", nullptr},
      {"金额", dec("12345678901234.56"), "12345678901234.56", nullptr, range2},      // 14
      {"金额", dec("999999999999999.99"), "999999999999999.99", nullptr, range2},    // 15
      {"金额", dec("9999999999999999.99"), "9999999999999999.99", nullptr, range2},  // 16
      {"金额", dec("99999999999999999"), "99999999999999999", nullptr, range2},  // past decimal(2)
      {"金额", report_value::text("99999999999999999999"), "99999999999999999999", nullptr, range2},
      {"金额", dec("0.005"), "0.005", "0.01", nullptr},  // rounded to the column's places
      {"金额", report_value::text("abc"), "abc", nullptr, "不是有效的数字"},
      {"日期", report_value::of_date(ymd(2012, 2, 29)), "2012-02-29", "2012-02-29", nullptr},
      {"日期", report_value::of_date(ymd(2011, 2, 28)), "2011-02-28", "2011-02-28", nullptr},
      {"日期", report_value::of_date(ymd(2011, 2, 29)), "2011-02-29", nullptr, "日期不正确"},
      {"日期", report_value::of_date(ymd(2011, 2, 30)), "2011-02-30", nullptr, "日期不正确"},
      {"日期", report_value::of_date(ymd(9999, 12, 31)), "9999-12-31", "9999-12-31", nullptr},
      {"日期", report_value::of_date(ymd(10000, 1, 1)), "10000-01-01", nullptr, "日期不正确"},
      {"时刻", report_value::of_datetime({ymd(2011, 2, 28), rt::time_value::of(23, 59, 59)}),
       "2011-02-28 23:59:59", "2011-02-28 23:59:59", nullptr},
      {"时刻", report_value::of_datetime({ymd(2011, 2, 30), {}}), "2011-02-30 00:00", nullptr,
       "日期时间不正确"},
      {"时刻", report_value::of_datetime({ymd(2011, 2, 28), {86'400'000'000LL}}), nullptr, nullptr,
       "日期时间不正确"},
      {"序号", report_value::of_long(2147483647), "2147483647", "2147483647", nullptr},  // 2^31 - 1
      {"序号", report_value::of_long(-2147483648LL), "-2147483648", "-2147483648", nullptr},
      {"序号", report_value::of_long(2147483648LL), "2147483648", nullptr, range32},  // 2^31
      {"序号", report_value::of_long(-2147483649LL), "-2147483649", nullptr, range32},
      {"序号", report_value::of_long(99999999999LL), "99999999999", nullptr, range32},
      {"f", report_value::of_double(1e20), "1e20", "1e+20", nullptr},
      {"f", report_value::of_double(0.1), "0.1", "0.1", nullptr},
      {"f", report_value::of_double(-123456789.123457), "-123456789.123457", "-123456789.123457",
       nullptr},
      {"f", report_value::of_double(123456789.123456789), "123456789.123456789", nullptr,
       "最多 15 位有效数字"},
      {"f", report_value::of_long(9223372036854775807LL), "9223372036854775807", nullptr,
       "最多 15 位有效数字"},
      {"f", report_value::of_double(inf), "1e400", nullptr, "超出范围"},
      {"f", report_value::of_double(std::nan("")), "nan", nullptr, "不是有效的数字"},
      {"文字", report_value::text("一二三四五"), "一二三四五", "一二三四五", nullptr},  // 10 bytes
      {"文字", report_value::text("一二三四五六"), "一二三四五六", nullptr, "最多 10 个字节"},
      {"文字", report_value::text(std::string("ab\0cd", 5)), nullptr, nullptr,
       "含有不能保存的字符"},
  };
}

TEST_F(report_value_rule_test, EveryKindIsRefusedOrWrittenAndReadBackEqual) {
  rt::report_control form;
  open(form);
  ASSERT_EQ(form.Retrieve(), 0) << form.last_error();
  // The value each written row must read back and the text it holds, by the row's place
  // among the new rows.
  struct written {
    const char* column;
    report_value value;
    const char* held;
  };
  std::vector<written> expected;
  for (const auto& k : cases()) {
    for (const bool typed : {false, true}) {
      if (typed && !k.typed) continue;
      const std::string what = std::string(k.column) + (typed ? " typed " : " set ") +
                               (typed ? k.typed : rt::general_text(k.value));
      const std::int32_t row = form.InsertRow(0);
      int rc = 0;
      if (typed) {
        ASSERT_EQ(form.SetRow(row), 1);
        ASSERT_EQ(form.SetColumn(k.column), 1);
        ASSERT_EQ(form.SetText(k.typed), 1);
        rc = form.AcceptText();
        form.discard_text();
      } else {
        rc = form.SetItem(row, k.column, k.value);
      }
      if (k.refusal) {
        EXPECT_EQ(rc, -1) << what;
        EXPECT_EQ(form.refusal(), k.refusal) << what;
        EXPECT_TRUE(form.GetItem(row, k.column).is_null()) << what;
        ASSERT_EQ(form.DeleteRow(row), 1);
        continue;
      }
      EXPECT_EQ(rc, 1) << what << ": " << form.refusal();
      EXPECT_EQ(form.refusal(), "") << what;
      ASSERT_NE(k.held, nullptr) << what;
      const report_value taken = form.GetItem(row, k.column);
      EXPECT_EQ(rt::general_text(taken), k.held) << what;
      expected.push_back({k.column, taken, k.held});
    }
  }
  ASSERT_EQ(form.Update(), 1) << form.last_error();
  ASSERT_EQ(tr_.commit(), 0);

  rt::message_recorder messages;
  rt::report_control again;
  open(again);
  ASSERT_EQ(again.Retrieve(), static_cast<std::int32_t>(expected.size())) << again.last_error();
  EXPECT_TRUE(messages.messages().empty()) << "every written value reads";
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto row = static_cast<std::int32_t>(i + 1);
    const report_value back = again.GetItem(row, expected[i].column);
    EXPECT_EQ(back, expected[i].value)
        << expected[i].column << ": " << rt::general_text(expected[i].value) << " came back as "
        << rt::general_text(back);
    EXPECT_EQ(rt::general_text(back), expected[i].held) << expected[i].column;
  }
}

// A date past the calendar and a decimal that is no number, written by another program: the
// other rows and cells read, those cells are null, one message names key and column, and an
// Update of the row writes its changed cell only, never the one it could not read.
TEST_F(report_value_rule_test, ACellTheEngineCannotReadIsNullReportedOnceAndNeverWrittenBack) {
  write_directly(
      "insert into 值 (k, 金额, 日期, 文字) values (1, '12.50', '2011-02-28', '甲');"
      "insert into 值 (k, 金额, 日期, 文字) values (2, '3.00', '2011-02-30', '乙');"
      "insert into 值 (k, 金额, 日期, 文字) values (3, 'abc', '2011-03-01', '丙');");
  rt::message_recorder messages;
  rt::report_control form;
  open(form);
  ASSERT_EQ(form.Retrieve(), 3) << form.last_error();
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(messages.messages()[0].title, "提示");
  EXPECT_EQ(messages.messages()[0].text,
            "有 2 个值无法读取，已显示为空（保存时不会改写它们）：\n"
            "k “2” 的 日期：2011-02-30\n"
            "k “3” 的 金额：abc");
  EXPECT_EQ(form.GetItemString(1, "日期"), "2011-02-28");
  EXPECT_TRUE(form.GetItem(2, "日期").is_null());
  EXPECT_EQ(form.GetItemString(2, "金额"), "3.00");
  EXPECT_EQ(form.GetItemString(2, "文字"), "乙");
  EXPECT_TRUE(form.GetItem(3, "金额").is_null());
  EXPECT_EQ(form.GetItemString(3, "日期"), "2011-03-01");

  ASSERT_EQ(form.SetItem(2, "文字", report_value::text("改")), 1);
  ASSERT_EQ(form.SetItem(3, "金额", dec("4.25")), 1);  // a value set replaces the unread one
  ASSERT_EQ(form.Update(), 1) << form.last_error();
  ASSERT_EQ(tr_.commit(), 0);
  std::optional<std::string> date, text, amount;
  ASSERT_EQ(tr_.select_into("select 日期, 文字 from 值 where k = 2", {}, {&date, &text}), 0);
  EXPECT_EQ(date, "2011-02-30");
  EXPECT_EQ(text, "改");
  ASSERT_EQ(tr_.select_into("select 金额 from 值 where k = 3", {}, {&amount}), 0);
  EXPECT_EQ(amount, "4.25");
}

// A stored value that its column cannot hold exactly, written by another program: a text,
// a blob or an integer past a double's digits in a number column, a fraction in a long one,
// a time of day in a date column, a fraction of a second past microseconds, more places
// than a decimal column's. None is read as
// some other value: each is null and listed with the unreadable decimal in the one message,
// in the block fetch and cell by cell alike (a row longer than its cells reads on that way),
// and an Update of another column of the row leaves every stored value as it was. Values
// that the columns hold exactly read beside them.
TEST_F(report_value_rule_test, AStoredValueItsColumnCannotHoldExactlyIsToldNeverChanged) {
  struct stored_case {
    const char* column;
    const char* stored;  // SQL literal
    const char* typeof_stored;
    const char* listed;  // as the message lists it; null: read, as `read`
    const char* read;    // general text of the value read (null: listed)
  };
  const std::vector<stored_case> cases = {
      {"f", "'12abc'", "text", "12abc", nullptr},
      {"f", "'abc'", "text", "abc", nullptr},
      {"f", "x'0102'", "blob", "X'0102'", nullptr},
      {"f", "9007199254740993", "integer", "9007199254740993", nullptr},
      {"f", "'1e400'", "real", "Inf", nullptr},
      {"序号", "3.7", "real", "3.7", nullptr},
      {"序号", "-0.5", "real", "-0.5", nullptr},
      {"序号", "'12abc'", "text", "12abc", nullptr},
      {"序号", "1e-30", "real", "1.0e-30", nullptr},
      {"日期", "'2011-04-01 10:00:00'", "text", "2011-04-01 10:00:00", nullptr},
      {"时刻", "'2011-04-01 10:00:00.1234567'", "text", "2011-04-01 10:00:00.1234567", nullptr},
      {"金额", "'12.5x'", "text", "12.5x", nullptr},
      {"金额", "12.345", "real", "12.345", nullptr},
      {"金额", "'0.001'", "real", "0.001", nullptr},
      // Held exactly: read as they are.
      {"f", "0.1", "real", nullptr, "0.1"},
      {"f", "1e20", "real", nullptr, "1e+20"},
      {"f", "-12", "integer", nullptr, "-12"},
      {"f", "''", "text", nullptr, ""},
      {"序号", "5000000000", "integer", nullptr, "5000000000"},
      {"序号", "'1e3'", "integer", nullptr, "1000"},
      {"日期", "'2011-04-01 00:00:00'", "text", nullptr, "2011-04-01"},
      {"时刻", "'2011-04-01 10:00:00.1234560'", "text", nullptr, "2011-04-01 10:00:00.123456"},
      {"金额", "'12.50'", "real", nullptr, "12.5"},
      {"金额", "'7.000'", "integer", nullptr, "7"},
      {"金额", "0.1", "real", nullptr, "0.1"},
  };
  for (const bool cell_by_cell : {false, true}) {
    SCOPED_TRACE(cell_by_cell ? "cell by cell" : "in blocks");
    std::string sql = "delete from 值;";
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const std::string k = std::to_string(i + 1);
      // The first row's text is longer than its cells: every row is then read cell by cell.
      const std::string text = cell_by_cell && i == 0 ? std::string(200, 'x') : "行" + k;
      sql += "insert into 值 (k, " + std::string(cases[i].column) + ", 文字) values (" + k + ", " +
             cases[i].stored + ", '" + text + "');";
    }
    write_directly(sql.c_str());
    test_support::sqlite_connection other;
    ASSERT_TRUE(other.open(dir_ / "t.db"));
    auto stored_now = [&](std::size_t i) {
      const std::string q = "select typeof(" + std::string(cases[i].column) + ") || ':' || quote(" +
                            cases[i].column + ") from 值 where k = " + std::to_string(i + 1);
      return other.value(q.c_str());
    };
    std::vector<std::string> before;
    for (std::size_t i = 0; i < cases.size(); ++i) {
      before.push_back(stored_now(i));
      EXPECT_EQ(before.back().substr(0, before.back().find(':')), cases[i].typeof_stored)
          << cases[i].column << " " << cases[i].stored;
    }

    rt::message_recorder messages;
    rt::report_control form;
    open(form);
    ASSERT_EQ(form.Retrieve(), static_cast<std::int32_t>(cases.size())) << form.last_error();
    std::string listed;
    std::size_t count = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const auto row = static_cast<std::int32_t>(i + 1);
      const stored_case& c = cases[i];
      const report_value got = form.GetItem(row, c.column);
      if (c.listed) {
        EXPECT_TRUE(got.is_null())
            << c.column << " " << c.stored << " read as " << rt::general_text(got);
        if (++count <= 10) {
          listed += "\nk “" + std::to_string(row) + "” 的 " + c.column + "：" + c.listed;
        }
      } else {
        EXPECT_EQ(rt::general_text(got), c.read) << c.column << " " << c.stored;
      }
    }
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].title, "提示");
    EXPECT_EQ(messages.messages()[0].text, "有 " + std::to_string(count) +
                                               " 个值无法读取，已显示为空（保存时不会改写它们）：" +
                                               listed + "\n……");

    // Another column of every row changed and saved: the stored values stay as they were.
    for (std::size_t i = 0; i < cases.size(); ++i) {
      ASSERT_EQ(form.SetItem(static_cast<std::int32_t>(i + 1), "文字", report_value::text("改")),
                1);
    }
    ASSERT_EQ(form.Update(), 1) << form.last_error();
    ASSERT_EQ(tr_.commit(), 0);
    for (std::size_t i = 0; i < cases.size(); ++i) {
      EXPECT_EQ(stored_now(i), before[i]) << cases[i].column << " " << cases[i].stored;
    }
    EXPECT_EQ(other.value("select count(*) from 值 where 文字 = '改'"),
              std::to_string(cases.size()));
  }
}

// A decimal that a literal query computes (a third of an amount, a sum of many) is shown at
// its column's places, as no stored value is: it is not told as unreadable.
TEST_F(report_value_rule_test, ADecimalAQueryComputesIsRoundedToItsPlaces) {
  write_directly("insert into 值 (k, 金额) values (1, '12.50');");
  const char* const computed = R"def(report(name=dw_third processing=1 units=0)
query(sql="select k, 金额 / 3 from 值 order by k")
result(name=k type=long)
result(name=三分之一 type=decimal(2))
detail(height=80)
)def";
  rt::message_recorder messages;
  rt::report_control form;
  ASSERT_EQ(form.set_definition_text(computed, "dw_third"), 1) << form.last_error();
  form.SetTransObject(tr_);
  ASSERT_EQ(form.Retrieve(), 1) << form.last_error();
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_EQ(form.GetItem(1, "三分之一"), dec("4.17"));
}

// 当日序号 of the journal list is a long: a fraction another program stored there is told,
// never shown as the whole number below it nor written back when the row is saved.
TEST_F(report_value_rule_test, AFractionInTheJournalsDaySequenceIsToldAndKept) {
  write_directly(
      "insert into 收入支出明细表 (编号, 日期, 当日序号, 摘要, 借方金额, 贷方金额, 方向, 类别, "
      "勾对) "
      "values (1, '2011-04-01', 3.7, '甲', '1.00', '0.00', '借', '现金', '0');"
      "insert into 收入支出明细表 (编号, 日期, 当日序号, 摘要, 借方金额, 贷方金额, 方向, 类别, "
      "勾对) "
      "values (2, '2011-04-01', 4, '乙', '2.00', '0.00', '借', '现金', '0');");
  rt::message_recorder messages;
  rt::report_control list;
  ASSERT_EQ(list.set_definition("dw_xjrjzxg"), 1) << list.last_error();
  list.SetTransObject(tr_);
  ASSERT_EQ(list.Retrieve(), 2) << list.last_error();
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(messages.messages()[0].text,
            "有 1 个值无法读取，已显示为空（保存时不会改写它们）：\n编号 “1” 的 当日序号：3.7");
  EXPECT_TRUE(list.GetItem(1, "当日序号").is_null());
  EXPECT_EQ(list.GetItem(2, "当日序号"), report_value::of_long(4));
  ASSERT_EQ(list.SetItem(1, "摘要", report_value::text("改")), 1);
  ASSERT_EQ(list.Update(), 1) << list.last_error();
  ASSERT_EQ(tr_.commit(), 0);
  test_support::sqlite_connection other;
  ASSERT_TRUE(other.open(dir_ / "t.db"));
  EXPECT_EQ(other.rows("select typeof(当日序号), 当日序号, 摘要 from 收入支出明细表 order by 编号"),
            "real:3.7:改;integer:4:乙;");
}

// A text longer than its column's cells makes the select read on cell by cell: numbers still
// read as the doubles they are there.
TEST_F(report_value_rule_test, NumbersReadAsDoublesAlsoCellByCell) {
  const std::string long_text(3000, 'x');
  write_directly(("insert into 值 (k, f, 文字) values (1, 1e20, 'a');"
                  "insert into 值 (k, f, 文字) values (2, 0.1, '" +
                  long_text + "');")
                     .c_str());
  rt::report_control form;
  open(form);
  ASSERT_EQ(form.Retrieve(), 2) << form.last_error();
  EXPECT_EQ(form.GetItem(1, "f"), report_value::of_double(1e20));
  EXPECT_EQ(form.GetItem(2, "f"), report_value::of_double(0.1));
  EXPECT_EQ(form.GetItemString(2, "文字"), long_text);
}

TEST_F(report_value_rule_test, AFailedUpdateSaysWhyInTheOperatorsWords) {
  // A key taken already names the key with the row's value.
  ASSERT_EQ(tr_.execute("insert into 人员资料 (编号, 姓名) values ('1001', '王丽')", {}), 0);
  ASSERT_EQ(tr_.commit(), 0);
  rt::report_control staff;
  ASSERT_EQ(staff.set_definition("dw_yyzl"), 1) << staff.last_error();
  staff.SetTransObject(tr_);
  ASSERT_EQ(staff.Retrieve(), 1);
  const std::int32_t row = staff.InsertRow(0);
  ASSERT_EQ(staff.SetItemText(row, "编号", "1001"), 1);
  EXPECT_EQ(staff.Update(), -1);
  EXPECT_EQ(staff.last_error(), "编号 “1001” 已存在");
  tr_.rollback();

  // Any other failure is the driver's text.
  ASSERT_EQ(tr_.execute("drop table 值", {}), 0);
  ASSERT_EQ(tr_.commit(), 0);
  rt::report_control form;
  open(form);
  ASSERT_EQ(form.SetItem(form.InsertRow(0), "文字", report_value::text("甲")), 1);
  EXPECT_EQ(form.Update(), -1);
  EXPECT_EQ(form.last_error(), tr_.SQLErrText);
  EXPECT_NE(form.last_error().find("no such table"), std::string::npos) << form.last_error();
}

// The rule alone: a value held is kept only as the column would take it, and empty text is
// null except in a text column.
TEST(value_rule, KeepsOnlyWhatItAccepts) {
  rt::column_type decimal2{rt::column_type::base::decimal, 2, "decimal(2)"};
  EXPECT_TRUE(rt::value_rule::keeps(dec("9999999999999.99"), decimal2));
  EXPECT_FALSE(rt::value_rule::keeps(dec("10000000000000.00"), decimal2));
  EXPECT_FALSE(rt::value_rule::keeps(dec("1.005"), decimal2)) << "more places than the column";
  EXPECT_EQ(rt::value_rule::decimal_limit(0).to_string(), "999999999999999");
  rt::column_type text{rt::column_type::base::char_, 0, "char"};
  EXPECT_TRUE(rt::value_rule::keeps(report_value::text(std::string(300, 'a')), text));
  EXPECT_FALSE(rt::value_rule::keeps(report_value::text(std::string("a\0", 2)), text));
  EXPECT_EQ(rt::value_rule::accept_text("", decimal2).value, report_value());
  EXPECT_EQ(rt::value_rule::accept_text("", text).value, report_value::text(""));
}

}  // namespace

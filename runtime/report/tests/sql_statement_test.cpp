// The report control's DELETE, INSERT and UPDATE statements, built alone: names quoted with
// their quotes doubled, every value bound in the order of its mark, the key after the SET.
#include "runtime/report/sql_statement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rt::bound_column;
using rt::sql_value;

TEST(sql_statement, DeleteFindsTheRowByEveryKeyColumn) {
  const auto st = rt::delete_statement("收入支出明细表",
                                       {{"编号", rt::sql_int(7)}, {"类别", rt::sql_text("现金")}});
  EXPECT_EQ(st.sql, "DELETE FROM \"收入支出明细表\" WHERE \"编号\" = ? AND \"类别\" = ?");
  EXPECT_EQ(st.binds, (std::vector<sql_value>{rt::sql_int(7), rt::sql_text("现金")}));
}

TEST(sql_statement, InsertBindsEveryValueOrTakesTheDefaults) {
  const auto st = rt::insert_statement(
      "用户", {{"编号", rt::sql_text("1001")}, {"姓名", sql_value{rt::sql_null{}}}});
  EXPECT_EQ(st.sql, "INSERT INTO \"用户\" (\"编号\", \"姓名\") VALUES (?, ?)");
  EXPECT_EQ(st.binds, (std::vector<sql_value>{rt::sql_text("1001"), rt::sql_null{}}));
  const auto empty = rt::insert_statement("t", {});
  EXPECT_EQ(empty.sql, "INSERT INTO \"t\" DEFAULT VALUES");
  EXPECT_TRUE(empty.binds.empty());
}

TEST(sql_statement, UpdateBindsTheNewValuesBeforeTheKey) {
  const auto st = rt::update_statement("t", {{"a", rt::sql_text("x")}, {"b", sql_value{2.5}}},
                                       {{"k", rt::sql_int(1)}});
  EXPECT_EQ(st.sql, "UPDATE \"t\" SET \"a\" = ?, \"b\" = ? WHERE \"k\" = ?");
  EXPECT_EQ(st.binds, (std::vector<sql_value>{rt::sql_text("x"), sql_value{2.5}, rt::sql_int(1)}));
}

// The values as read follow the key, each compared null-safely, and bind last.
TEST(sql_statement, TheValuesAsReadFollowTheKeyNullSafe) {
  const auto up = rt::update_statement("t", {{"a", rt::sql_text("x")}}, {{"k", rt::sql_int(1)}},
                                       {{"a", rt::sql_text("old")}, {"b", rt::sql_null{}}});
  EXPECT_EQ(up.sql, "UPDATE \"t\" SET \"a\" = ? WHERE \"k\" = ? AND \"a\" IS ? AND \"b\" IS ?");
  EXPECT_EQ(up.binds, (std::vector<sql_value>{rt::sql_text("x"), rt::sql_int(1),
                                              rt::sql_text("old"), rt::sql_null{}}));
  const auto del = rt::delete_statement("t", {{"k", rt::sql_int(1)}}, {{"a", rt::sql_text("old")}});
  EXPECT_EQ(del.sql, "DELETE FROM \"t\" WHERE \"k\" = ? AND \"a\" IS ?");
  EXPECT_EQ(del.binds, (std::vector<sql_value>{rt::sql_int(1), rt::sql_text("old")}));
}

// A name holding quotes, semicolons or question marks stays one identifier.
TEST(sql_statement, NamesCannotChangeTheStatement) {
  EXPECT_EQ(rt::quote_identifier("a\"b"), "\"a\"\"b\"");
  const auto st = rt::update_statement("t\"; DROP TABLE x; --", {{"c?", rt::sql_text("?")}},
                                       {{"\"", rt::sql_int(1)}});
  EXPECT_EQ(st.sql, "UPDATE \"t\"\"; DROP TABLE x; --\" SET \"c?\" = ? WHERE \"\"\"\" = ?");
  EXPECT_EQ(st.binds.size(), 2u);
}

}  // namespace

// The fake report answers from its tables and records every request.
#include "export/test_support/reportcontrol_fake.h"

#include <gtest/gtest.h>

// Checks the fake's contract on small hand-filled tables: which key answers, what a missing or
// null entry gives, and what is recorded. Each test builds its own fake, so no request or table
// entry carries over from one to another.
TEST(reportcontrol_fake, DescribeLooksUpExactThenIgnoringCaseElseBang) {
  reportcontrol_fake dw;
  dw.describe["Report.Units"] = "1";
  dw.describe["a.x"] = "10";
  // A known path with a null value, to be told apart from "b.x" below, which has no entry at all.
  dw.describe["report.header.1.height"] = std::nullopt;
  EXPECT_EQ(dw.Describe("Report.Units"), "1");
  EXPECT_EQ(dw.Describe("report.UNITS"), "1");
  EXPECT_EQ(dw.Describe("A.X"), "10");
  EXPECT_EQ(dw.Describe("Report.header.1.Height"), std::nullopt);
  EXPECT_EQ(dw.Describe("b.x"), "!");
  EXPECT_EQ(dw.requests.front(), "Describe(Report.Units)");
  // All five calls count, the unanswered "b.x" included.
  EXPECT_EQ(dw.count("Describe("), 5u);
}

TEST(reportcontrol_fake, FindGroupChangeGivesFirstStartAtOrAfterRow) {
  reportcontrol_fake dw;
  dw.row_count = 6;
  dw.group_starts[1] = {1, 3, 6, 9};
  struct Case {
    std::int32_t row;
    std::int32_t expected;
  } cases[] = {{1, 1}, {2, 3}, {3, 3}, {4, 6}, {7, 0} /* 9 is beyond the rows */};
  for (const Case& c : cases) EXPECT_EQ(dw.FindGroupChange(c.row, 1), c.expected) << c.row;
  // Level 2 has no list of starts, which gives 0 just as running past the last row does.
  EXPECT_EQ(dw.FindGroupChange(1, 2), 0);
  EXPECT_EQ(dw.requests.back(), "FindGroupChange(1,2)");
}

TEST(reportcontrol_fake, TypedItemsAreNullForMissingOrOtherType) {
  reportcontrol_fake dw;
  dw.items[{1, "amount"}] = rc_decimal{12345, 2};
  dw.items[{1, "day"}] =
      rc_date{std::chrono::year{2024}, std::chrono::month{2}, std::chrono::day{29}};
  dw.items[{2, "amount"}] = std::monostate{};
  EXPECT_EQ(dw.GetItemDecimal(1, "amount"), (rc_decimal{12345, 2}));
  EXPECT_DOUBLE_EQ(*dw.GetItemNumber(1, "amount"), 123.45);
  EXPECT_EQ(dw.GetItemDecimal(2, "amount"), std::nullopt);
  // The cell exists but holds a decimal, so it is null as a date.
  EXPECT_EQ(dw.GetItemDate(1, "amount"), std::nullopt);
  EXPECT_TRUE(dw.GetItemDate(1, "day").has_value());
  EXPECT_EQ(dw.GetItemString(3, "x"), std::nullopt);
  dw.data[{1, 2}] = "abc";
  EXPECT_EQ(dw.GetObjectData(1, 2), "abc");
  EXPECT_EQ(dw.GetObjectData(1, 3), std::nullopt);
}

TEST(reportcontrol_fake, ModifyAndSyntaxAreRecorded) {
  reportcontrol_fake dw;
  dw.describe["Report.Syntax"] = "release 1;";
  EXPECT_EQ(dw.Modify("Report.Crosstab.StaticMode=Yes"), "");
  EXPECT_EQ(dw.Syntax(), "release 1;");
  EXPECT_EQ(dw.modifications(), std::vector<std::string>{"Report.Crosstab.StaticMode=Yes"});
  // Syntax answered from the describe table, yet it is recorded under its own name.
  EXPECT_EQ(dw.count("Syntax()"), 1u);
}

// The edit cycle and edit styles: typed text accepted through itemchanged, refused input,
// clicks, protect and tab order, code tables, radio buttons, check boxes and drop-down
// lists, and the rows and row states of insert and delete.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/report/report_control.h"
#include "runtime/result_codes.h"

namespace {

class report_control_edit_test : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(staff_.set_definition("dw_yyzl"), 1) << staff_.last_error();
    ASSERT_EQ(staff_.InsertRow(0), 1);
  }
  rt::report_control staff_;
};

TEST_F(report_control_edit_test, NewRowShowsInitialValueAndCodeTable) {
  EXPECT_EQ(staff_.GetItemString(1, "所属部门"), "财务部");
  auto table = staff_.code_table("所属部门");
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0], (std::pair<std::string, std::string>{"财务部", "财务部"}));
  EXPECT_EQ(table[1], (std::pair<std::string, std::string>{"公关部", "公关部"}));
  EXPECT_EQ(staff_.Describe("所属部门.DDLB.Required"), "no");
  EXPECT_EQ(staff_.Describe("所属部门.Tag"), "");
  EXPECT_EQ(staff_.Describe("编号.Tag"), "y");
  EXPECT_EQ(staff_.Describe("编号_t.text"), "编号");
  EXPECT_EQ(staff_.Describe("Object.Report.Column.Count"), "5");
}

TEST_F(report_control_edit_test, AcceptTextRaisesItemchangedThenStores) {
  std::vector<std::string> seen;
  staff_.on_itemchanged = [&](std::int32_t row, const std::string& col, const std::string& data) {
    seen.push_back(std::to_string(row) + ":" + col + "=" + data);
    // While the handler runs the value is still the text being typed, not yet in the row.
    EXPECT_EQ(staff_.GetText(), "王五");
    EXPECT_FALSE(staff_.GetItemString(1, "姓名"));
    return 0;
  };
  staff_.SetRow(1);
  staff_.SetColumn("姓名");
  staff_.SetText("王五");
  EXPECT_EQ(staff_.AcceptText(), 1);
  EXPECT_EQ(seen, std::vector<std::string>{"1:姓名=王五"});
  EXPECT_EQ(staff_.GetItemString(1, "姓名"), "王五");
  EXPECT_EQ(staff_.AcceptText(), 1);  // nothing pending
  EXPECT_EQ(seen.size(), 1u);
}

// The sign-in form accepts from inside its handler: the nested AcceptText finds the typed
// value, stores it and raises its own itemchanged; the value is readable right after it.
TEST_F(report_control_edit_test, AcceptTextInsideItemchangedFindsTheTypedValue) {
  std::vector<std::string> seen;
  std::optional<std::string> read_inside;
  int nested_rc = 0;
  staff_.on_itemchanged = [&](std::int32_t, const std::string&, const std::string& data) {
    seen.push_back(data);
    if (seen.size() == 1) {
      nested_rc = staff_.AcceptText();
      read_inside = staff_.GetItemString(1, "姓名");
    }
    return 0;
  };
  staff_.SetRow(1);
  staff_.SetColumn("姓名");
  staff_.SetText("王五");
  EXPECT_EQ(staff_.AcceptText(), 1);
  EXPECT_EQ(nested_rc, 1);
  EXPECT_EQ(read_inside, "王五");
  EXPECT_EQ(seen, (std::vector<std::string>{"王五", "王五"}));
  EXPECT_EQ(staff_.GetItemString(1, "姓名"), "王五");
  EXPECT_EQ(staff_.AcceptText(), 1);  // nothing pending any more
  EXPECT_EQ(seen.size(), 2u);
}

// Text typed into one row never lands in another row that becomes current, whether the
// row changes by SetRow or by ScrollToRow.
TEST_F(report_control_edit_test, TypedTextStaysWithItsRow) {
  staff_.SetRow(1);
  staff_.SetColumn("姓名");
  for (int by_scroll = 0; by_scroll <= 1; ++by_scroll) {
    staff_.SetRow(1);
    staff_.SetText("王五");
    int r = staff_.InsertRow(0);
    if (by_scroll) {
      staff_.ScrollToRow(r);
    } else {
      staff_.SetRow(r);
    }
    EXPECT_EQ(staff_.GetRow(), r);
    EXPECT_EQ(staff_.AcceptText(), 1);
    EXPECT_FALSE(staff_.GetItemString(r, "姓名")) << by_scroll;
    EXPECT_FALSE(staff_.GetItemString(1, "姓名")) << by_scroll;
  }
}

// Answer 1 refuses and keeps the typed text for correction; answer 2 refuses and drops it.
TEST_F(report_control_edit_test, HandlerAnswersKeepOrDropTheTypedText) {
  int answer = 1;
  staff_.on_itemchanged = [&](std::int32_t, const std::string&, const std::string&) {
    return answer;
  };
  staff_.SetRow(1);
  staff_.SetColumn("姓名");
  staff_.SetText("王五");
  EXPECT_EQ(staff_.AcceptText(), -1);
  EXPECT_EQ(staff_.GetText(), "王五");
  EXPECT_FALSE(staff_.GetItemString(1, "姓名"));
  answer = 2;
  EXPECT_EQ(staff_.AcceptText(), 1);
  EXPECT_FALSE(staff_.GetItemString(1, "姓名"));
  EXPECT_EQ(staff_.GetText(), "");
  answer = 0;
  EXPECT_EQ(staff_.AcceptText(), 1);  // nothing pending
  EXPECT_FALSE(staff_.GetItemString(1, "姓名"));
}

TEST_F(report_control_edit_test, RefusedByHandlerOrByType) {
  staff_.on_itemchanged = [](std::int32_t, const std::string&, const std::string& data) {
    return data == "拒绝" ? 1 : 0;
  };
  staff_.SetRow(1);
  staff_.SetColumn("姓名");
  staff_.SetText("拒绝");
  EXPECT_EQ(staff_.AcceptText(), -1);
  EXPECT_FALSE(staff_.GetItemString(1, "姓名"));
  std::string long_name(51, 'x');
  staff_.SetText(long_name);
  EXPECT_EQ(staff_.AcceptText(), -1);
  EXPECT_EQ(staff_.GetText(), long_name);  // the typed text stays for correction
}

TEST_F(report_control_edit_test, ProtectAndTabOrder) {
  EXPECT_TRUE(staff_.editable("姓名"));
  for (int i = 1; i <= 5; ++i) {
    std::string name = staff_.Describe("#" + std::to_string(i) + ".Name");
    EXPECT_EQ(staff_.Modify(name + ".protect=1"), "") << name;
  }
  EXPECT_FALSE(staff_.editable("姓名"));
  staff_.Modify("姓名.protect=0");
  EXPECT_TRUE(staff_.editable("姓名"));
  rt::report_control recon;
  ASSERT_EQ(recon.set_definition("dw_yhrjz"), 1);
  EXPECT_FALSE(recon.editable("勾对"));  // tab order 0
  EXPECT_EQ(recon.Describe("勾对.CheckBox.On"), "1");
  EXPECT_EQ(recon.Describe("勾对.CheckBox.Off"), "0");
}

TEST_F(report_control_edit_test, ClickRaisesClickedThenMovesTheCurrentRow) {
  staff_.InsertRow(0);
  std::vector<std::int32_t> rows;
  std::vector<std::int32_t> current;  // the current row while the handler runs
  staff_.on_clicked = [&](int, int, std::int32_t row, const std::string&) {
    rows.push_back(row);
    current.push_back(staff_.GetRow());
  };
  staff_.SetRow(1);
  staff_.click(10, 20, 2, "姓名");
  staff_.click(10, 20, 0, "");
  EXPECT_EQ(rows, (std::vector<std::int32_t>{2, 0}));
  EXPECT_EQ(current, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(staff_.GetRow(), 2);
  staff_.SelectRow(0, false);
  staff_.SelectRow(2, true);
  EXPECT_FALSE(staff_.IsSelected(1));
  EXPECT_TRUE(staff_.IsSelected(2));
}

// rowfocuschanged: raised once per change of the current row, by SetRow, ScrollToRow and
// clicks; not for the row that is already current, nor for a refused row.
TEST_F(report_control_edit_test, RowfocuschangedFollowsEveryMoveOfTheCurrentRow) {
  staff_.InsertRow(0);
  staff_.InsertRow(0);
  staff_.SetRow(1);
  std::vector<std::int32_t> moved;
  staff_.on_rowfocuschanged = [&](std::int32_t row) {
    EXPECT_EQ(staff_.GetRow(), row);
    moved.push_back(row);
  };
  staff_.SetRow(2);
  staff_.SetRow(2);
  staff_.SetRow(9);
  staff_.ScrollToRow(3);
  staff_.ScrollToRow(3);
  staff_.click(10, 20, 1, "姓名");
  staff_.click(10, 20, 0, "");
  EXPECT_EQ(moved, (std::vector<std::int32_t>{2, 3, 1}));
}

TEST_F(report_control_edit_test, InsertBeforeAndDeleteNewRow) {
  staff_.SetItemText(1, "编号", "A");
  EXPECT_EQ(staff_.InsertRow(1), 1);
  EXPECT_EQ(staff_.GetItemString(2, "编号"), "A");
  EXPECT_EQ(staff_.DeleteRow(1), 1);
  // A new row never reached the database, so nothing is pending for it.
  EXPECT_EQ(staff_.DeletedCount(), 0);
  EXPECT_EQ(staff_.RowCount(), 1);
  EXPECT_EQ(staff_.DeleteRow(5), -1);
}

TEST(report_control_edit, EntryFormRadioButtonsAndDropDowns) {
  rt::report_control form;
  ASSERT_EQ(form.set_definition("dw_yhckrjz"), 1) << form.last_error();
  int r = form.InsertRow(0);
  EXPECT_EQ(form.Describe("方向.RadioButtons.Columns"), "2");
  EXPECT_EQ(form.Describe("方向.Background.Color"), "553648127");
  EXPECT_EQ(form.Describe("经手人.DDDW.Name"), "d_user");
  EXPECT_EQ(form.Describe("对方单位.DDDW.Name"), "d_wldw");
  EXPECT_EQ(form.Describe("编号.tabsequence"), "0");
  EXPECT_EQ(form.Describe("类别.tabsequence"), "0");
  EXPECT_FALSE(form.editable("类别"));
  EXPECT_EQ(form.Describe("Report.Processing"), "0");
  EXPECT_EQ(form.Describe("report.detail.height"), "908");
  EXPECT_EQ(form.SetItemText(r, "方向", "贷"), 1);
  EXPECT_EQ(form.display_text(r, "方向"), "贷");
  // An amount typed as a sign or a point alone is refused, not taken as 0.
  EXPECT_EQ(form.SetItemText(r, "借方金额", "12.5"), 1);
  for (const char* bad : {"-", ".", "+", "e3"}) EXPECT_EQ(form.SetItemText(r, "借方金额", bad), -1);
  EXPECT_EQ(form.GetItemDecimal(r, "借方金额")->to_string(), "12.50");
  EXPECT_NE(form.child_report("制单人"), nullptr);
  EXPECT_EQ(form.child_report("摘要"), nullptr);
  // 日期 alone carries the required mark: a journal row needs its date.
  for (int i = 1; i <= 18; ++i) {
    std::string name = form.Describe("#" + std::to_string(i) + ".Name");
    std::string tag = form.Describe(name + ".Tag");
    EXPECT_EQ(tag.find('y') != std::string::npos && tag != "?", name == "日期") << name;
  }
}

}  // namespace

TEST(report_control_edit, ARefusedValueSaysWhyAndATakenOneClearsTheReason) {
  rt::report_control entry;
  ASSERT_EQ(entry.set_definition("dw_xjrjz"), 1) << entry.last_error();
  ASSERT_EQ(entry.InsertRow(0), 1);
  struct Case {
    const char* column;
    std::string typed;
    const char* reason;
  };
  const Case cases[] = {
      {"借方金额", "abc", "不是有效的数字"},
      {"当日序号", "1.5x", "不是有效的数字"},
      {"日期", "2026-11-31", "日期不正确"},
      {"摘要", std::string(51, 'x'), "最多 50 个字节"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    entry.SetRow(1);
    entry.SetColumn(c.column);
    entry.SetText(c.typed);
    EXPECT_EQ(entry.AcceptText(), -1);
    EXPECT_EQ(entry.refusal(), c.reason);
    EXPECT_EQ(entry.SetItemText(1, c.column, c.typed), -1);
    EXPECT_EQ(entry.refusal(), c.reason);
    entry.discard_text();
  }
  std::string chinese;
  for (int i = 0; i < 26; ++i) chinese += "现";
  EXPECT_EQ(entry.SetItemText(1, "摘要", chinese), -1) << "26 characters are 52 bytes";
  EXPECT_EQ(entry.refusal(), "最多 50 个字节");
  EXPECT_EQ(entry.SetItemText(1, "摘要", chinese.substr(3)), 1);
  EXPECT_EQ(entry.refusal(), "");
  EXPECT_EQ(entry.SetItem(1, "日期", rt::report_value::text("tomorrow")), -1);
  EXPECT_EQ(entry.refusal(), "日期不正确");
}

// The itemchanged handler may move rows before the typed text is stored: the text goes to the
// row it was typed for wherever that row went (in the filter buffer too); when the handler
// removed that row, the text is dropped and AcceptText says so.
TEST(report_control_accept_text, StoresTheTextInItsRowWhereverTheHandlerMovedIt) {
  struct Case {
    const char* what;
    std::function<void(rt::report_control&)> handler;
    int result;
    bool stored;
  };
  const Case cases[] = {
      {"insert before it", [](rt::report_control& c) { c.InsertRow(1); }, 1, true},
      {"delete before it", [](rt::report_control& c) { c.DeleteRow(1); }, 1, true},
      {"filter before it",
       [](rt::report_control& c) {
         c.SetFilter("编号 <> '1'");
         c.Filter();
       },
       1, true},
      {"sort",
       [](rt::report_control& c) {
         c.SetSort("住址 A");
         c.Sort();
       },
       1, true},
      {"filter it out",
       [](rt::report_control& c) {
         c.SetFilter("编号 <> '2'");
         c.Filter();
       },
       1, true},
      {"delete it", [](rt::report_control& c) { c.DeleteRow(2); }, -1, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    rt::report_control staff;
    ASSERT_EQ(staff.set_definition("dw_yyzl"), 1) << staff.last_error();
    const char* const addresses[] = {"c", "a", "b"};  // sorted: rows 2, 3, 1
    for (int i = 0; i < 3; ++i) {
      const std::int32_t r = staff.InsertRow(0);
      ASSERT_EQ(staff.SetItemText(r, "编号", std::to_string(i + 1)), 1);
      ASSERT_EQ(staff.SetItemText(r, "住址", addresses[i]), 1);
    }
    staff.on_itemchanged = [&](std::int32_t, const std::string&, const std::string&) {
      k.handler(staff);
      return rt::itemchanged::accept;
    };
    ASSERT_EQ(staff.SetRow(2), 1);
    ASSERT_EQ(staff.SetColumn("姓名"), 1);
    ASSERT_EQ(staff.SetText("typed"), 1);
    EXPECT_EQ(staff.AcceptText(), k.result);
    EXPECT_EQ(staff.refusal(), k.stored ? "" : "该行已不存在，输入的内容未保存");
    EXPECT_EQ(staff.GetText(), staff.GetItemString(staff.GetRow(), "姓名").value_or(""))
        << "nothing is left pending";
    // Where the text went, in the shown and the filtered rows.
    std::vector<std::string> holding;
    for (const auto buffer : {rt::report_buffer::primary, rt::report_buffer::filter}) {
      const std::int32_t count =
          buffer == rt::report_buffer::primary ? staff.RowCount() : staff.FilteredCount();
      for (std::int32_t r = 1; r <= count; ++r) {
        if (staff.GetItem(buffer, r, 2, false) == rt::report_value::text("typed"))
          holding.push_back(*staff.GetItem(buffer, r, 1, false).to_text());
      }
    }
    EXPECT_EQ(holding, k.stored ? std::vector<std::string>{"2"} : std::vector<std::string>{});
  }
}

// The itemchanged handler may move on and leave a text of its own pending for another cell:
// AcceptText stores the typed text in its own cell and leaves the handler's text pending,
// for the next AcceptText to store where the handler put it.
TEST(report_control_accept_text, KeepsATextTheHandlerLeftPendingForAnotherCell) {
  struct Case {
    const char* what;
    std::int32_t row;
    const char* column;
  };
  const Case cases[] = {{"another column of the row", 2, "住址"},
                        {"the same column of another row", 1, "姓名"},
                        {"another column of another row", 3, "办公电话"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    rt::report_control staff;
    ASSERT_EQ(staff.set_definition("dw_yyzl"), 1) << staff.last_error();
    for (int i = 0; i < 3; ++i) ASSERT_EQ(staff.InsertRow(0), i + 1);
    int calls = 0;
    staff.on_itemchanged = [&](std::int32_t, const std::string&, const std::string&) {
      if (calls++ == 0) {
        staff.SetRow(k.row);
        staff.SetColumn(k.column);
        staff.SetText("handler's");
      }
      return rt::itemchanged::accept;
    };
    ASSERT_EQ(staff.SetRow(2), 1);
    ASSERT_EQ(staff.SetColumn("姓名"), 1);
    ASSERT_EQ(staff.SetText("typed"), 1);
    EXPECT_EQ(staff.AcceptText(), 1);
    EXPECT_EQ(staff.GetItemString(2, "姓名"), "typed");
    EXPECT_EQ(staff.GetRow(), k.row);
    EXPECT_EQ(staff.GetColumnName(), k.column);
    EXPECT_EQ(staff.GetText(), "handler's") << "still pending";
    EXPECT_EQ(staff.AcceptText(), 1);
    EXPECT_EQ(staff.GetItemString(k.row, k.column), "handler's");
    EXPECT_EQ(calls, 2);
  }
}

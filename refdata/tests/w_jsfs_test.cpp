// The settlement methods sheet: adding (blank, duplicate, trimmed, refused by the
// database and rolled back, too long), deleting (confirmed, not, empty list, refused),
// and a method added here offered by the journal entry form's 结算方式 list.
#include "refdata/w_jsfs.h"

#include "refdata/tests/refdata_fixture.h"
#include "runtime/report/report_control.h"

namespace {

using rt_test::type_text;

class w_jsfs_test : public refdata_test::refdata_fixture {
 protected:
  refdata::w_jsfs* open() {
    auto* w = new refdata::w_jsfs;
    rt::Open(w);
    return w;
  }
  // Types a name into the edit field (replacing its text) and presses <<新增.
  static void add(refdata::w_jsfs* w, const char* name) {
    w->sle_1->clear();
    type_text(w->sle_1, name);
    press(w->cb_1);
  }
  // Report rows count from 1; a null name becomes "~" so that it cannot pass for an empty one.
  static std::vector<std::string> grid(refdata::w_jsfs* w) {
    std::vector<std::string> out;
    for (std::int32_t r = 1; r <= w->dw_1->RowCount(); ++r) {
      out.push_back(w->dw_1->GetItemString(r, "结算方式").value_or("~"));
    }
    return out;
  }
  // Ordering by rowid gives the order of insertion here, so the result can be compared with the
  // grid position by position.
  static std::vector<std::string> stored() {
    return committed("select 结算方式 from 结算方式 order by rowid");
  }
};

TEST_F(w_jsfs_test, AddListsTheNewMethodAtOnceWithoutMessage) {
  exec("insert into 结算方式 values ('现金')");
  auto* w = open();
  EXPECT_EQ(w->windowTitle().toStdString(), "结算方式");
  EXPECT_EQ(w->cb_1->text().toStdString(), "<<新增");
  add(w, "  支票 ");
  EXPECT_TRUE(dialogs.boxes.empty());
  EXPECT_EQ(stored(), (std::vector<std::string>{"现金", "支票"}));
  EXPECT_EQ(grid(w), (std::vector<std::string>{"现金", "支票"}));
  EXPECT_EQ(w->sle_1->text().toStdString(), "  支票 ");  // left as typed
  // The field still holds its blanks, so this press shows that the duplicate check uses the
  // trimmed name.
  press(w->cb_1);
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"已经存在此种结算方式"});
  EXPECT_EQ(stored(), (std::vector<std::string>{"现金", "支票"}));
  // Ten characters of two bytes each fill char(20) exactly.
  add(w, "一二三四五六七八九十");
  EXPECT_EQ(dialogs.texts().size(), 1u);
  EXPECT_EQ(stored(), (std::vector<std::string>{"现金", "支票", "一二三四五六七八九十"}));
}

TEST_F(w_jsfs_test, BlankOrExistingNamesAddNothing) {
  exec("insert into 结算方式 values ('电汇')");
  struct Case {
    const char* why;
    const char* typed;
    std::vector<std::string> messages;
  } cases[] = {
      {"empty", "", {}},
      {"blanks only", "    ", {}},
      {"exists", "电汇", {"已经存在此种结算方式"}},
      {"exists with blanks around", "  电汇  ", {"已经存在此种结算方式"}},
      {"longer than char(20) in code page 936: refused with the reason, nothing written",
       "一二三四五六七八九十一",
       {"结算方式: 最多 20 个字节"}},
  };
  // One sheet serves every case, so boxes are cleared before each add or an earlier message would
  // count against the next case. The last name is 11 characters of two bytes, 22 against the limit
  // of 20.
  auto* w = open();
  for (const auto& c : cases) {
    dialogs.boxes.clear();
    add(w, c.typed);
    EXPECT_EQ(dialogs.texts(), c.messages) << c.why;
    EXPECT_EQ(stored(), std::vector<std::string>{"电汇"}) << c.why;
    EXPECT_EQ(grid(w), std::vector<std::string>{"电汇"}) << c.why;
  }
}

TEST_F(w_jsfs_test, RefusedInsertIsRolledBackAndReported) {
  // In SQLite raise(abort) undoes just the failing insert and leaves the transaction open, so the
  // staff row added below disappears only if the sheet itself rolls back.
  exec(
      "create trigger no_insert before insert on 结算方式 begin select raise(abort, 'refused'); "
      "end");
  auto* w = open();
  // Work of sqlca not yet committed goes with the rollback: the transaction is not left open.
  ASSERT_EQ(rt::sqlca.execute("insert into 人员资料 (编号, 姓名) values ('x', 'y')", {}), 0);
  add(w, "汇票");
  // The database's reason, then the sheet's own text.
  ASSERT_EQ(dialogs.texts().size(), 2u);
  EXPECT_NE(dialogs.texts()[0].find("refused"), std::string::npos) << dialogs.texts()[0];
  EXPECT_EQ(dialogs.boxes[0].title, "提示");
  EXPECT_EQ(dialogs.texts()[1], "保存失败");
  // Read through sqlca, which would still see its own uncommitted row; a committed read could not
  // tell a rollback from work left open.
  EXPECT_TRUE(seen("select * from 人员资料").empty());
  EXPECT_TRUE(seen("select * from 结算方式").empty());
  EXPECT_TRUE(grid(w).empty());
}

TEST_F(w_jsfs_test, DeleteAsksAndRemovesTheCurrentRow) {
  exec("insert into 结算方式 values ('现金'), ('支票'), ('电汇')");
  auto* w = open();
  click_cell(w->dw_1, 2, "结算方式");
  EXPECT_TRUE(w->dw_1->IsSelected(2));
  // 2 is No, also the default button, and leaves all three rows; the later 1 is Yes and removes
  // row 2, 支票.
  dialogs.box_answers = {2};
  press(w->cb_2);
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"您确定要删除此记录?"});
  EXPECT_EQ(dialogs.boxes[0].default_button, 2);
  EXPECT_EQ(grid(w).size(), 3u);
  dialogs.boxes.clear();
  dialogs.box_answers = {1};
  press(w->cb_2);
  EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"您确定要删除此记录?", "删除成功"}));
  EXPECT_EQ(stored(), (std::vector<std::string>{"现金", "电汇"}));
  EXPECT_EQ(grid(w), (std::vector<std::string>{"现金", "电汇"}));
}

TEST_F(w_jsfs_test, DeleteOnAnEmptyListAsksNothing) {
  auto* w = open();
  press(w->cb_2);
  // One box in all: with no row to delete the sheet stops before the question, so no answer is
  // queued.
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"无可删除的记录"});
}

TEST_F(w_jsfs_test, RefusedDeleteStaysPending) {
  exec("insert into 结算方式 values ('现金'), ('支票')");
  // The trigger guards 现金 alone, which is the current row on opening; a delete of 支票 would pass.
  exec(
      "create trigger keep before delete on 结算方式 when old.结算方式 = '现金' "
      "begin select raise(abort, 'refused'); end");
  auto* w = open();
  dialogs.box_answers = {1};
  press(w->cb_2);
  EXPECT_EQ(dialogs.texts(),
            (std::vector<std::string>{"您确定要删除此记录?", w->dw_1->last_error(), "删除失败"}));
  EXPECT_NE(w->dw_1->last_error().find("refused"), std::string::npos) << w->dw_1->last_error();
  // The refused row has left the grid but waits among its deleted rows, while the table still
  // holds both.
  EXPECT_EQ(grid(w), std::vector<std::string>{"支票"});
  EXPECT_EQ(w->dw_1->DeletedCount(), 1);
  EXPECT_EQ(stored(), (std::vector<std::string>{"现金", "支票"}));
  exec("drop trigger keep");
  dialogs.box_answers = {1};
  // 支票 is now current. Deleting it sends the waiting 现金 along, so one press empties a table of two
  // rows.
  press(w->cb_2);
  EXPECT_EQ(dialogs.texts().back(), "删除成功");
  EXPECT_TRUE(stored().empty());
}

TEST_F(w_jsfs_test, GridEditIsWrittenByTheNextDeleteAndLostByAnAdd) {
  exec("insert into 结算方式 values ('现金'), ('支票'), ('电汇')");
  auto* w = open();
  type_cell(w->dw_1, 1, "结算方式", "现金券");
  add(w, "汇票");  // retrieves again: the edit is gone, also once the cell editor has gone
  QCoreApplication::processEvents();
  EXPECT_EQ(grid(w), (std::vector<std::string>{"现金", "支票", "电汇", "汇票"}));
  EXPECT_EQ(w->dw_1->ModifiedCount(), 0);
  type_cell(w->dw_1, 1, "结算方式", "现金券");
  // Moves the current row off the edited one: 电汇 in row 3 is deleted, and the same update writes
  // 现金券 in row 1.
  click_cell(w->dw_1, 3, "结算方式");
  dialogs.box_answers = {1};
  press(w->cb_2);
  EXPECT_EQ(dialogs.texts().back(), "删除成功");
  EXPECT_EQ(stored(), (std::vector<std::string>{"现金券", "支票", "汇票"}));
  QCoreApplication::processEvents();
  EXPECT_EQ(w->dw_1->ModifiedCount(), 0);
  EXPECT_EQ(grid(w), (std::vector<std::string>{"现金券", "支票", "汇票"}));
}

TEST_F(w_jsfs_test, AddedMethodIsOfferedByTheEntryFormsList) {
  auto* w = open();
  add(w, "网银");
  // The form is set up after the add and the test retrieves nothing itself, so the list must
  // already be filled when child_report returns it.
  rt::report_control form;
  ASSERT_EQ(form.set_definition("dw_yhckrjz"), 1) << form.last_error();
  form.SetTransObject(rt::sqlca);
  rt::report_control* list = form.child_report("结算方式");
  ASSERT_NE(list, nullptr);
  std::vector<std::string> offered;
  for (std::int32_t r = 1; r <= list->RowCount(); ++r) {
    offered.push_back(list->GetItemString(r, "结算方式").value_or(""));
  }
  EXPECT_EQ(offered, std::vector<std::string>{"网银"});
  // Picked in the form, the method is what the row stores.
  const std::int32_t row = form.InsertRow(0);
  EXPECT_EQ(form.SetItem(row, "结算方式", rt::report_value::text("网银")), 1);
  EXPECT_EQ(form.display_text(row, "结算方式"), "网银");
}

}  // namespace

// The master-data editor: its states as one table over every button in every state,
// saves and deletes checked against the committed rows, required-column messages, a
// duplicate key, 修改/取消, a failed delete left pending, and the highlight that is the
// row 删除 removes. One save and one delete for each of the other sheets.
#include "refdata/w_master_data.h"

#include <QTest>
#include <functional>

#include "refdata/refdata_sheets.h"
#include "refdata/tests/refdata_fixture.h"
#include "refdata/w_yhwh.h"

namespace {

using refdata::sheet_state;
using refdata::w_master_data;

// The states as the sheet must show them: 增加, 删除, cb_3, 确定, 关闭, cb_3's text, lock.
// clang-format off
const refdata::state_row kStates[] = {
    //  state               增加   删除   cb_3   确定   关闭  cb_3    locked
    {sheet_state::view,   true,  true,  true,  false, true, "修改", true},
    {sheet_state::entry,  true,  false, false, true,  true, "修改", false},
    {sheet_state::modify, false, false, true,  true,  true, "取消", false},
};
// clang-format on

class w_master_data_test : public refdata_test::refdata_fixture {
 protected:
  w_master_data* open(const sheetkit::sheet& sheet) {
    auto* w = new w_master_data(sheet);
    rt::Open(w);
    return w;
  }

  static bool locked(w_master_data* w) {
    bool any_editable = false;
    bool all_editable = true;
    for (const auto& c : w->dw_1->definition().columns()) {
      const bool e = w->dw_1->editable(c.name);
      any_editable = any_editable || e;
      all_editable = all_editable && e;
    }
    EXPECT_TRUE(!any_editable || all_editable) << "every column locked or every one editable";
    return !any_editable;
  }

  // The widgets show exactly the state's row of kStates.
  static void expect_state(w_master_data* w, sheet_state s, const std::string& why) {
    const auto& row = kStates[static_cast<int>(s)];
    EXPECT_EQ(w->state(), s) << why;
    EXPECT_EQ(w->cb_1->isEnabled(), row.cb_1) << why << ": 增加";
    EXPECT_EQ(w->cb_2->isEnabled(), row.cb_2) << why << ": 删除";
    EXPECT_EQ(w->cb_3->isEnabled(), row.cb_3) << why << ": cb_3";
    EXPECT_EQ(w->cb_4->isEnabled(), row.cb_4) << why << ": 确定";
    EXPECT_EQ(w->cb_5->isEnabled(), row.cb_5) << why << ": 关闭";
    EXPECT_EQ(w->cb_3->text().toStdString(), row.cb_3_text) << why;
    EXPECT_EQ(locked(w), row.locked) << why;
  }

  // 增加 and the required cells of a staff row.
  void add_staff(w_master_data* w, const std::string& id, const std::string& name) {
    press(w->cb_1);
    const std::int32_t row = w->dw_1->RowCount();
    type_cell(w->dw_1, row, "编号", id);
    type_cell(w->dw_1, row, "姓名", name);
  }

  void two_staff() {
    exec(
        "insert into 人员资料 (编号, 姓名, 所属部门) values ('001', '甲', '财务部'), "
        "('002', '乙', '公关部')");
  }

  // A staff sheet opened on the two staff rows alone, shown in view, then brought to `s`:
  // entry by 增加 with the key `id` (and the name 丙), modify by 修改.
  w_master_data* reach(sheet_state s, const std::string& why, const std::string& id = "003") {
    exec("delete from 人员资料");
    two_staff();
    w_master_data* w = open(refdata::sheets::w_yyzl);
    expect_state(w, sheet_state::view, why + " (opened)");
    if (s == sheet_state::entry) add_staff(w, id, "丙");
    if (s == sheet_state::modify) press(w->cb_3);
    return w;
  }
};

// What each state lets a person do, found by doing it: typing into a cell changes it only
// when the state's row says unlocked, and a click on each of the five buttons acts (the
// state, the rows, a question or the sheet changes) exactly when the row says enabled.
TEST_F(w_master_data_test, EachStateLetsAPersonDoWhatItsRowSays) {
  struct seen {
    sheet_state state;
    int rows;
    std::size_t boxes;
    bool open;
    std::string cb_3_text;
    bool operator==(const seen&) const = default;
  };
  const auto look = [this](w_master_data* w) {
    if (!w->is_open()) return seen{sheet_state::view, -1, dialogs.boxes.size(), false, ""};
    return seen{w->state(), w->dw_1->RowCount(), dialogs.boxes.size(), true,
                w->cb_3->text().toStdString()};
  };
  for (const auto& row : kStates) {
    const std::string why = row.cb_3_text + std::string(row.locked ? " locked" : " unlocked") +
                            " state " + std::to_string(static_cast<int>(row.state));
    // The lock, by typing into a read row and, in entry, into the new one.
    {
      w_master_data* w = reach(row.state, why);
      ASSERT_EQ(w->state(), row.state) << why;
      for (std::int32_t r = 1; r <= w->dw_1->RowCount(); r += 2) {
        const auto before = w->dw_1->GetItemString(r, "住址");
        click_cell(w->dw_1, r, "住址");
        if (QWidget* editor = w->dw_1->editor()) {
          rt_test::type_text(editor, "新址");
          QTest::keyClick(editor, Qt::Key_Return);
        }
        const bool changed = w->dw_1->GetItemString(r, "住址") != before;
        EXPECT_EQ(changed, !row.locked) << why << ", row " << r;
        EXPECT_TRUE(!row.locked || w->dw_1->editor() == nullptr) << why << ": no field opens";
      }
      w->Close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Each button on a sheet of its own in that state: Yes to any question.
    const bool enabled[] = {row.cb_1, row.cb_2, row.cb_3, row.cb_4, row.cb_5};
    for (int b = 0; b < 5; ++b) {
      dialogs.boxes.clear();
      w_master_data* w = reach(row.state, why);
      QPushButton* buttons[] = {w->cb_1, w->cb_2, w->cb_3, w->cb_4, w->cb_5};
      const seen before = look(w);
      dialogs.box_answers = {1, 1};
      press(buttons[b]);
      EXPECT_EQ(look(w) != before, enabled[b]) << why << ", button " << b + 1;
      if (w->is_open()) w->Close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
}

// Every button pressed in every state, and the 确定 outcomes that keep the state.
TEST_F(w_master_data_test, EveryButtonInEveryState) {
  enum class start { view, entry, entry_no_key, entry_duplicate, modify };
  enum class after { view, entry, modify, closed };
  struct Case {
    const char* why;
    start from;
    int button;  // 1..5
    std::vector<int> answers;
    after to;
  } cases[] = {
      {"view 增加 adds a row", start::view, 1, {}, after::entry},
      {"view 删除 answered yes", start::view, 2, {1}, after::view},
      {"view 删除 answered no", start::view, 2, {2}, after::view},
      {"view 修改", start::view, 3, {}, after::modify},
      {"view 确定 is disabled", start::view, 4, {1}, after::view},
      {"view 关闭", start::view, 5, {}, after::closed},
      {"entry 增加 adds one more", start::entry, 1, {}, after::entry},
      {"entry 删除 is disabled", start::entry, 2, {1}, after::entry},
      {"entry cb_3 is disabled", start::entry, 3, {}, after::entry},
      {"entry 确定 yes, written", start::entry, 4, {1}, after::view},
      {"entry 确定 answered no", start::entry, 4, {2}, after::entry},
      {"entry 确定 with an empty key", start::entry_no_key, 4, {1}, after::entry},
      {"entry 确定 refused by the table", start::entry_duplicate, 4, {1}, after::entry},
      {"entry 关闭", start::entry, 5, {}, after::closed},
      {"modify 增加 is disabled", start::modify, 1, {}, after::modify},
      {"modify 删除 is disabled", start::modify, 2, {1}, after::modify},
      {"modify 取消", start::modify, 3, {}, after::view},
      {"modify 确定 yes, written", start::modify, 4, {1}, after::view},
      {"modify 确定 answered no", start::modify, 4, {2}, after::modify},
      {"modify 关闭", start::modify, 5, {}, after::closed},
  };
  for (const auto& c : cases) {
    dialogs.boxes.clear();
    w_master_data* w = nullptr;
    switch (c.from) {
      case start::view:
        w = reach(sheet_state::view, c.why);
        break;
      case start::entry:
        w = reach(sheet_state::entry, c.why);
        break;
      case start::entry_no_key:
        w = reach(sheet_state::entry, c.why, "");
        break;
      case start::entry_duplicate:
        w = reach(sheet_state::entry, c.why, "001");
        break;
      case start::modify:
        w = reach(sheet_state::modify, c.why);
        type_cell(w->dw_1, 1, "姓名", "甲改");
        break;
    }
    const int rows_before = w->dw_1->RowCount();
    QPushButton* buttons[] = {w->cb_1, w->cb_2, w->cb_3, w->cb_4, w->cb_5};
    dialogs.box_answers.assign(c.answers.begin(), c.answers.end());
    press(buttons[c.button - 1]);
    switch (c.to) {
      case after::closed:
        EXPECT_FALSE(w->is_open()) << c.why;
        break;
      case after::view:
        expect_state(w, sheet_state::view, c.why);
        break;
      case after::entry:
        expect_state(w, sheet_state::entry, c.why);
        break;
      case after::modify:
        expect_state(w, sheet_state::modify, c.why);
        break;
    }
    if (c.to != after::closed && !buttons[c.button - 1]->isEnabled() && c.from != start::view) {
      EXPECT_EQ(w->dw_1->RowCount(), rows_before) << c.why;
    }
    if (w->is_open()) w->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(w_master_data_test, OpensLockedOnAnEmptyTable) {
  w_master_data* w = open(refdata::sheets::w_yyzl);
  EXPECT_EQ(w->windowTitle().toStdString(), "人员资料");
  EXPECT_EQ(w->dw_1->RowCount(), 0);
  expect_state(w, sheet_state::view, "open");
  press(w->cb_2);
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"当前无记录可删除"});
  EXPECT_EQ(dialogs.boxes[0].title, "提示");
}

TEST_F(w_master_data_test, ThreeAddsOneSaveWriteThreeRowsAfterOneQuestion) {
  w_master_data* w = open(refdata::sheets::w_yyzl);
  add_staff(w, "001", "张");
  EXPECT_EQ(w->dw_1->GetItemString(1, "所属部门"), "财务部");  // before anything is typed there
  add_staff(w, "002", "王");
  add_staff(w, "003", "李");
  EXPECT_TRUE(committed("select 编号 from 人员资料").empty());
  dialogs.box_answers = {1};
  press(w->cb_4);
  EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"您确定要保存当前信息吗?", "保存成功"}));
  EXPECT_EQ(dialogs.boxes[0].set, rt::buttons::yes_no);
  EXPECT_EQ(dialogs.boxes[0].default_button, 2);
  EXPECT_EQ(committed("select 编号, 姓名, 所属部门, 办公电话 from 人员资料 order by 编号"),
            (std::vector<std::string>{"001|张|财务部|~", "002|王|财务部|~", "003|李|财务部|~"}));
  EXPECT_EQ(w->dw_1->RowCount(), 3);
  EXPECT_EQ(w->dw_1->GetItemString(3, "编号"), "003");
  EXPECT_EQ(w->dw_1->ModifiedCount(), 0);
  expect_state(w, sheet_state::view, "saved");
}

TEST_F(w_master_data_test, RequiredColumnMessageNamesRowAndHeader) {
  struct Case {
    const char* why;
    const sheetkit::sheet* sheet;
    std::vector<std::vector<std::pair<const char*, const char*>>> rows;
    const char* message;
  } cases[] = {
      {"staff: 姓名 left empty",
       &refdata::sheets::w_yyzl,
       {{{"编号", "001"}}},
       "第1行,   项目“姓名”  \r\n\r\n没有输入数据,不能保存!"},
      {"staff: the key left empty",
       &refdata::sheets::w_yyzl,
       {{{"编号", "001"}, {"姓名", "甲"}}, {{"姓名", "乙"}}},
       "第2行,   项目“编号”  \r\n\r\n没有输入数据,不能保存!"},
      {"partners: column order beats row order",
       &refdata::sheets::w_wldw,
       {{{"序号", "1"}, {"地区", "北京"}}, {{"地区", "上海"}, {"单位名称", "乙公司"}}},
       "第2行,   项目“序号”  \r\n\r\n没有输入数据,不能保存!"},
      {"banks: blanks only are empty",
       &refdata::sheets::w_yhzl,
       {{{"开户行名称", "工行"}, {"账号", "1"}, {"对应账号", "   "}}},
       "第1行,   项目“对应账号”  \r\n\r\n没有输入数据,不能保存!"},
  };
  for (const auto& c : cases) {
    dialogs.boxes.clear();
    w_master_data* w = open(*c.sheet);
    for (const auto& cells : c.rows) {
      press(w->cb_1);
      for (const auto& [column, text] : cells)
        type_cell(w->dw_1, w->dw_1->RowCount(), column, text);
    }
    dialogs.box_answers = {1};
    press(w->cb_4);
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{c.message}) << c.why;
    expect_state(w, sheet_state::entry, c.why);
    EXPECT_EQ(w->dw_1->RowCount(), static_cast<int>(c.rows.size())) << c.why;
    w->Close();
  }
  EXPECT_TRUE(committed("select * from 人员资料").empty());
  EXPECT_TRUE(committed("select * from 往来单位").empty());
  EXPECT_TRUE(committed("select * from 银行资料").empty());
}

TEST_F(w_master_data_test, DuplicateKeyFailsKeepsRowsAndMendedKeyWritesThemOnce) {
  two_staff();
  w_master_data* w = open(refdata::sheets::w_yyzl);
  add_staff(w, "003", "丙");
  add_staff(w, "001", "丁");  // the table holds 001 already
  dialogs.box_answers = {1};
  press(w->cb_4);
  // The question, the grid's reason for the refused key (the key named as taken), the
  // sheet's own text.
  EXPECT_EQ(dialogs.texts(),
            (std::vector<std::string>{"您确定要保存当前信息吗?", "编号 “001” 已存在", "保存失败"}));
  EXPECT_EQ(w->dw_1->last_error(), "编号 “001” 已存在");
  // Rolled back: not even sqlca's own connection sees 003.
  EXPECT_EQ(seen("select 编号, 姓名 from 人员资料 order by 编号"),
            (std::vector<std::string>{"001|甲", "002|乙"}));
  EXPECT_EQ(committed("select 编号, 姓名 from 人员资料 order by 编号"),
            (std::vector<std::string>{"001|甲", "002|乙"}));
  EXPECT_EQ(w->dw_1->RowCount(), 4);
  EXPECT_EQ(w->dw_1->ModifiedCount(), 2);
  EXPECT_EQ(w->dw_1->GetItemString(4, "姓名"), "丁");
  expect_state(w, sheet_state::entry, "failed save");

  type_cell(w->dw_1, 4, "编号", "004");
  dialogs.boxes.clear();
  dialogs.box_answers = {1};
  press(w->cb_4);
  EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"您确定要保存当前信息吗?", "保存成功"}));
  EXPECT_EQ(committed("select 编号, 姓名 from 人员资料 order by 编号"),
            (std::vector<std::string>{"001|甲", "002|乙", "003|丙", "004|丁"}));
  expect_state(w, sheet_state::view, "saved");
}

// A deferred foreign key that every new staff row breaks: the database refuses the COMMIT,
// not the INSERT, so an update that succeeded must not count as saved.
TEST_F(w_master_data_test, RefusedCommitRollsBackAndKeepsTheRowsPending) {
  rt::sqlca.disconnect();
  rt::sqlca.DBParm = "ConnectString='DSN=wlbj;FKSupport=1'";
  ASSERT_EQ(rt::sqlca.connect(), 0) << rt::sqlca.SQLErrText;
  for (const char* sql :
       {"create table 测试父 (id integer primary key)",
        "create table 测试子 (pid integer references 测试父(id) deferrable initially deferred)",
        "create trigger refuse_commit after insert on 人员资料 begin "
        "insert into 测试子 values (999); end"}) {
    ASSERT_EQ(rt::sqlca.execute(sql, {}), 0) << sql << ": " << rt::sqlca.SQLErrText;
  }
  ASSERT_EQ(rt::sqlca.commit(), 0) << rt::sqlca.SQLErrText;
  w_master_data* w = open(refdata::sheets::w_yyzl);
  add_staff(w, "003", "丙");
  dialogs.box_answers = {1};
  press(w->cb_4);
  // The question, the database's reason for refusing the COMMIT, the sheet's own text.
  ASSERT_EQ(dialogs.texts().size(), 3u);
  EXPECT_EQ(dialogs.texts()[0], "您确定要保存当前信息吗?");
  EXPECT_NE(dialogs.texts()[1].find("FOREIGN KEY"), std::string::npos) << dialogs.texts()[1];
  EXPECT_EQ(dialogs.texts()[2], "保存失败");
  EXPECT_EQ(committed("select 编号, 姓名 from 人员资料 order by 编号"), std::vector<std::string>{});
  EXPECT_EQ(w->dw_1->ModifiedCount(), 1);
  expect_state(w, sheet_state::entry, "refused commit");

  ASSERT_EQ(rt::sqlca.execute("insert into 测试父 values (999)", {}), 0);
  ASSERT_EQ(rt::sqlca.commit(), 0);
  dialogs.boxes.clear();
  dialogs.box_answers = {1};
  press(w->cb_4);
  EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"您确定要保存当前信息吗?", "保存成功"}));
  EXPECT_EQ(committed("select 编号, 姓名 from 人员资料 order by 编号"),
            (std::vector<std::string>{"003|丙"}));
  EXPECT_EQ(w->dw_1->ModifiedCount(), 0);
}

// 确定 while a cell is still being typed: its field ends with the text taken before the
// question, the text is saved, and no field stays open over the locked grid afterwards.
TEST_F(w_master_data_test, SaveEndsTheFieldStillBeingTyped) {
  w_master_data* w = open(refdata::sheets::w_yyzl);
  press(w->cb_1);
  type_cell(w->dw_1, 1, "编号", "001");
  click_cell(w->dw_1, 1, "姓名");
  ASSERT_NE(w->dw_1->editor(), nullptr);
  rt_test::type_text(w->dw_1->editor(), "甲");
  dialogs.box_answers = {1};
  press(w->cb_4);
  EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"您确定要保存当前信息吗?", "保存成功"}));
  EXPECT_EQ(committed("select 编号, 姓名 from 人员资料"), std::vector<std::string>{"001|甲"});
  EXPECT_EQ(w->dw_1->editor(), nullptr) << "no field open over the saved, locked grid";
  EXPECT_EQ(w->dw_1->edit_column(), "");
  expect_state(w, sheet_state::view, "saved");
  EXPECT_EQ(w->dw_1->ModifiedCount(), 0);
}

TEST_F(w_master_data_test, TextLongerThanItsColumnFailsTheSave) {
  w_master_data* w = open(refdata::sheets::w_yyzl);
  add_staff(w, "001", "甲");
  // 26 characters of two bytes each: 52 bytes for char(50). The view says why at Enter and
  // again at 确定 (its message takes a queued answer too).
  type_cell(w->dw_1, 1, "住址", "北京市海淀区中关村大街一号院二号楼三单元四层五室六号");
  const std::string refused = "第1行 住址: 最多 50 个字节";
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{refused});
  dialogs.boxes.clear();
  dialogs.box_answers = {1, 1};
  press(w->cb_4);
  // The grid refuses the typed text and keeps it in its field, saying why once more: the
  // save stops before the question.
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{refused});
  EXPECT_EQ(w->dw_1->edit_column(), "住址");
  EXPECT_TRUE(committed("select * from 人员资料").empty());
  EXPECT_TRUE(seen("select * from 人员资料").empty());
  expect_state(w, sheet_state::entry, "refused text");
}

TEST_F(w_master_data_test, ModifyThenCancelDropsTheChange) {
  two_staff();
  w_master_data* w = open(refdata::sheets::w_yyzl);
  press(w->cb_3);
  type_cell(w->dw_1, 1, "姓名", "甲改");
  EXPECT_EQ(w->dw_1->GetItemString(1, "姓名"), "甲改");
  press(w->cb_3);
  EXPECT_TRUE(dialogs.boxes.empty());
  EXPECT_EQ(w->dw_1->GetItemString(1, "姓名"), "甲");
  EXPECT_EQ(w->dw_1->ModifiedCount(), 0);
  EXPECT_EQ(committed("select 姓名 from 人员资料 where 编号 = '001'"),
            std::vector<std::string>{"甲"});
  expect_state(w, sheet_state::view, "cancelled");
}

TEST_F(w_master_data_test, ModifySavesCorrectionsOfTheKeyToo) {
  two_staff();
  w_master_data* w = open(refdata::sheets::w_yyzl);
  press(w->cb_3);
  type_cell(w->dw_1, 1, "编号", "009");  // found by the key as read, 001
  type_cell(w->dw_1, 2, "办公电话", "6688");
  dialogs.box_answers = {1};
  press(w->cb_4);
  EXPECT_EQ(dialogs.texts().back(), "保存成功");
  EXPECT_EQ(committed("select 编号, 姓名, 办公电话 from 人员资料 order by 编号"),
            (std::vector<std::string>{"002|乙|6688", "009|甲|~"}));
  expect_state(w, sheet_state::view, "saved");
}

TEST_F(w_master_data_test, FailedDeleteStaysPendingUntilTheNextSuccessfulUpdate) {
  two_staff();
  exec(
      "create trigger keep_001 before delete on 人员资料 when old.编号 = '001' "
      "begin select raise(abort, 'refused'); end");
  w_master_data* w = open(refdata::sheets::w_yyzl);
  click_cell(w->dw_1, 1, "姓名");
  dialogs.box_answers = {1};
  press(w->cb_2);
  EXPECT_EQ(dialogs.texts(),
            (std::vector<std::string>{"您确定要删除所选记录?", w->dw_1->last_error(), "删除失败"}));
  EXPECT_NE(w->dw_1->last_error().find("refused"), std::string::npos) << w->dw_1->last_error();
  EXPECT_EQ(w->dw_1->RowCount(), 1);
  EXPECT_EQ(w->dw_1->DeletedCount(), 1);
  EXPECT_EQ(committed("select 编号 from 人员资料 order by 编号"),
            (std::vector<std::string>{"001", "002"}));
  expect_state(w, sheet_state::view, "failed delete");

  exec("drop trigger keep_001");
  add_staff(w, "003", "丙");
  dialogs.boxes.clear();
  dialogs.box_answers = {1};
  press(w->cb_4);
  EXPECT_EQ(dialogs.texts().back(), "保存成功");
  EXPECT_EQ(committed("select 编号 from 人员资料 order by 编号"),
            (std::vector<std::string>{"002", "003"}));
  EXPECT_EQ(w->dw_1->DeletedCount(), 0);
}

TEST_F(w_master_data_test, TheHighlightedRowIsTheRowDeleted) {
  two_staff();
  w_master_data* w = open(refdata::sheets::w_yyzl);
  auto highlighted = [w] {
    std::vector<int> rows;
    for (std::int32_t r = 1; r <= w->dw_1->RowCount(); ++r) {
      if (w->dw_1->IsSelected(r)) rows.push_back(r);
    }
    return rows;
  };
  EXPECT_EQ(highlighted(), std::vector<int>{1});  // the current row after opening
  click_cell(w->dw_1, 2, "编号");
  EXPECT_EQ(highlighted(), std::vector<int>{2});
  EXPECT_EQ(w->dw_1->GetRow(), 2);
  // A click on the header leaves it.
  QTest::mouseClick(w->dw_1->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 3));
  EXPECT_EQ(highlighted(), std::vector<int>{2});

  add_staff(w, "003", "丙");
  EXPECT_EQ(highlighted(), std::vector<int>{3});
  dialogs.box_answers = {1};
  press(w->cb_4);
  EXPECT_EQ(highlighted(), std::vector<int>{3});
  EXPECT_EQ(w->dw_1->GetRow(), 3);

  // The arrow keys move both.
  w->dw_1->setFocus();
  QTest::keyClick(w->dw_1, Qt::Key_Up);
  EXPECT_EQ(highlighted(), std::vector<int>{2});
  QTest::keyClick(w->dw_1, Qt::Key_Down);
  EXPECT_EQ(highlighted(), std::vector<int>{3});
  QTest::keyClick(w->dw_1, Qt::Key_Up);

  dialogs.boxes.clear();
  dialogs.box_answers = {1};
  press(w->cb_2);
  EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"您确定要删除所选记录?", "删除成功"}));
  EXPECT_EQ(committed("select 编号 from 人员资料 order by 编号"),
            (std::vector<std::string>{"001", "003"}));
  // What is current now is highlighted, and only that.
  EXPECT_EQ(highlighted(), std::vector<int>{w->dw_1->GetRow()});
}

TEST_F(w_master_data_test, CloseDropsTypedRowsWithoutAQuestion) {
  w_master_data* w = open(refdata::sheets::w_wldw);
  press(w->cb_1);
  type_cell(w->dw_1, 1, "序号", "1");
  press(w->cb_5);
  EXPECT_FALSE(w->is_open());
  EXPECT_TRUE(dialogs.boxes.empty());
  EXPECT_TRUE(seen("select * from 往来单位").empty());
}

// The other sheets: one save and one delete each.
TEST_F(w_master_data_test, EachOtherSheetSavesAndDeletes) {
  struct Case {
    const sheetkit::sheet* sheet;
    const char* table;
    std::vector<std::pair<const char*, const char*>> cells;
    const char* saved;
  } cases[] = {
      {&refdata::sheets::w_wldw,
       "往来单位",
       {{"序号", "1"}, {"地区", "北京"}, {"单位名称", "甲公司"}, {"备注", "老客户"}},
       "1|北京|甲公司|~|~|~|~|~|老客户"},
      {&refdata::sheets::w_yhzl,
       "银行资料",
       {{"开户行名称", "工商银行"}, {"账号", "6222"}, {"对应账号", "1002"}},
       "工商银行|6222|1002|~|~"},
  };
  for (const auto& c : cases) {
    dialogs.boxes.clear();
    w_master_data* w = open(*c.sheet);
    EXPECT_EQ(w->windowTitle().toStdString(), c.sheet->title);
    press(w->cb_1);
    for (const auto& [column, text] : c.cells) type_cell(w->dw_1, 1, column, text);
    dialogs.box_answers = {1};
    press(w->cb_4);
    EXPECT_EQ(committed(std::string("select * from ") + c.table),
              std::vector<std::string>{c.saved});
    dialogs.box_answers = {1};
    press(w->cb_2);
    EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"您确定要保存当前信息吗?", "保存成功",
                                                         "您确定要删除所选记录?", "删除成功"}))
        << c.table;
    EXPECT_TRUE(committed(std::string("select * from ") + c.table).empty()) << c.table;
    EXPECT_EQ(w->dw_1->RowCount(), 0);
    w->Close();
  }
}

}  // namespace

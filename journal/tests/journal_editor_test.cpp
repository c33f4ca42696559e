// The entry editors opened by 增加 of the lists, driven through their buttons and fields:
// opening states, a row stored with the definition's initial values and its generated
// number, three rows in one update, No, a missing date, refused input, and a write the
// database refuses (rolled back, rows kept pending, stored once on the next 确定).
#include "journal/journal_editor.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <optional>

#include "journal/journal_sheets.h"
#include "journal/tests/journal_fixture.h"

namespace {

class journal_editor_test : public journal_test::journal_fixture {
 protected:
  static void type(rt::report_view* dw, std::int32_t row, const char* column, const char* text) {
    journal_test::type_into(dw, row, column, text);
  }

  static std::int64_t count(const char* where) {
    std::optional<std::int64_t> n;
    rt::sqlca.select_into(std::string("select count(*) from 收入支出明细表 where ") + where, {},
                          {&n});
    return n.value_or(-1);
  }

  // A stored row by its memo: 编号, 日期, 借方金额, 贷方金额, 方向, 结算日期, 类别, 勾对.
  static std::vector<std::optional<std::string>> stored(const char* memo) {
    std::vector<std::optional<std::string>> v(8);
    rt::sqlca.select_into(
        "select 编号, 日期, 借方金额, 贷方金额, 方向, 结算日期, 类别, 勾对 from 收入支出明细表 "
        "where 摘要 = ?",
        {rt::sql_text(memo)}, {&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]});
    return v;
  }
};

TEST_F(journal_editor_test, EachListOpensItsEditorInItsOpeningState) {
  struct Case {
    const char* why;
    QAction* app::m_main::*item;
    const char* editor_class;
    const char* title;
    int rows;
    int current;
    bool add_enabled;
  };
  const Case cases[] = {
      {"cash: browse the four cash rows", &app::m_main::m_现金日记账, "w_xjrjz_add", "现金日记账",
       4, 1, true},
      {"bank: the two bank rows and a new current one", &app::m_main::m_银行存款日记账,
       "w_yhdz_add", "银行存款日记账", 3, 3, false},
  };
  for (const auto& c : cases) {
    auto* list = open_from_menu(frame->menu()->*c.item);
    ASSERT_NE(list, nullptr);
    with_editor(list, [&](journal::journal_editor& e) {
      EXPECT_EQ(e.objectName().toStdString(), c.editor_class) << c.why;
      EXPECT_EQ(e.windowTitle().toStdString(), c.title) << c.why;
      EXPECT_EQ(e.dw_1->RowCount(), c.rows) << c.why;
      EXPECT_EQ(e.dw_1->GetRow(), c.current) << c.why;
      EXPECT_EQ(e.cb_1->isEnabled(), c.add_enabled) << c.why;
      EXPECT_EQ(e.cb_4->isEnabled(), !c.add_enabled) << c.why;
      EXPECT_TRUE(e.cb_5->isEnabled()) << c.why;
      if (c.add_enabled) {
        QTest::mouseClick(e.cb_1, Qt::LeftButton);
        EXPECT_EQ(e.dw_1->RowCount(), c.rows + 1) << c.why;
        EXPECT_EQ(e.dw_1->GetRow(), c.rows + 1) << c.why;
        EXPECT_TRUE(e.cb_4->isEnabled()) << c.why;
      }
      // Typed, then closed without a question: nothing stored.
      type(e.dw_1, e.dw_1->GetRow(), "摘要", "未保存");
    });
    EXPECT_TRUE(dialogs.boxes.empty()) << c.why;
    EXPECT_EQ(count("摘要 = '未保存'"), 0) << c.why;
  }
}

TEST_F(journal_editor_test, SavedRowHasInitialValuesItsNumberAndShowsInTheList) {
  struct Case {
    const char* why;
    QAction* app::m_main::*item;
    const char* kind;
    int rows_before;
  };
  const Case cases[] = {
      {"cash editor makes cash rows", &app::m_main::m_现金日记账, "现金", 4},
      {"bank editor makes bank rows", &app::m_main::m_银行存款日记账, "银行", 2},
  };
  for (const auto& c : cases) {
    auto* list = open_from_menu(frame->menu()->*c.item);
    ASSERT_NE(list, nullptr);
    const std::string memo = std::string("新增") + c.kind;
    std::optional<std::string> number;
    dialogs.boxes.clear();
    dialogs.box_answers = {1};
    with_editor(list, [&](journal::journal_editor& e) {
      if (e.cb_1->isEnabled()) QTest::mouseClick(e.cb_1, Qt::LeftButton);
      const std::int32_t row = e.dw_1->GetRow();
      type(e.dw_1, row, "摘要", memo.c_str());
      type(e.dw_1, row, "借方金额", "88.8");
      QTest::mouseClick(e.cb_4, Qt::LeftButton);  // 确定, answered Yes
      EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"您确定要保存当前信息吗?", "保存成功"}))
          << c.why;
      ASSERT_EQ(dialogs.boxes.size(), 2u);
      EXPECT_EQ(dialogs.boxes[0].set, rt::buttons::yes_no);
      EXPECT_EQ(dialogs.boxes[0].default_button, 2);
      number = e.dw_1->GetItemString(row, "编号");
      EXPECT_TRUE(number.has_value()) << c.why << ": the generated number comes back";
      EXPECT_EQ(e.dw_1->ModifiedCount(), 0);
      // Saved: every column locked, 确定 off, 增加 on.
      EXPECT_FALSE(e.dw_1->editable("摘要")) << c.why;
      EXPECT_FALSE(e.dw_1->begin_edit(row, "摘要")) << c.why;
      EXPECT_FALSE(e.cb_4->isEnabled()) << c.why;
      EXPECT_TRUE(e.cb_1->isEnabled()) << c.why;
    });
    const auto row = stored(memo.c_str());
    EXPECT_EQ(row[0], number) << c.why;
    EXPECT_EQ(row[1], journal_test::today_text()) << c.why;
    EXPECT_EQ(row[2], "88.8") << c.why;
    EXPECT_EQ(row[3], "0") << c.why;
    EXPECT_EQ(row[4], "借") << c.why;
    EXPECT_EQ(row[5], journal_test::today_text()) << c.why;
    EXPECT_EQ(row[6], c.kind) << c.why;
    EXPECT_EQ(row[7], "0") << c.why;
    // The list shows the row as soon as the editor has closed.
    ASSERT_EQ(list->dw_1->RowCount(), c.rows_before + 1) << c.why;
    EXPECT_EQ(list->dw_1->GetItemString(c.rows_before + 1, "摘要"), memo) << c.why;
  }
}

TEST_F(journal_editor_test, ThreeAddsAreStoredInOneUpdateAndNoStoresNothing) {
  auto* list = open_from_menu(frame->menu()->m_现金日记账, "w_xjrjzxg");
  ASSERT_NE(list, nullptr);
  dialogs.box_answers = {2, 1};  // No, then Yes
  with_editor(list, [&](journal::journal_editor& e) {
    const char* memos[] = {"第一笔", "第二笔", "第三笔"};
    for (const char* memo : memos) {
      QTest::mouseClick(e.cb_1, Qt::LeftButton);
      type(e.dw_1, e.dw_1->GetRow(), "摘要", memo);
    }
    EXPECT_EQ(e.dw_1->RowCount(), 7);
    QTest::mouseClick(e.cb_4, Qt::LeftButton);  // No
    EXPECT_EQ(count("摘要 like '第_笔'"), 0);
    EXPECT_EQ(e.dw_1->GetItemString(7, "摘要"), "第三笔");
    EXPECT_TRUE(e.cb_4->isEnabled());
    QTest::mouseClick(e.cb_4, Qt::LeftButton);  // Yes
  });
  EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"您确定要保存当前信息吗?",
                                                       "您确定要保存当前信息吗?", "保存成功"}));
  EXPECT_EQ(count("摘要 like '第_笔' and 类别 = '现金'"), 3);
  EXPECT_EQ(list->dw_1->RowCount(), 7);
}

// After a save the form is locked; 增加 unlocks it and the new row takes what is typed,
// which the next 确定 stores (with a correction typed into the saved row).
TEST_F(journal_editor_test, AddAfterASaveTakesTypingInTheNewRow) {
  auto* list = open_from_menu(frame->menu()->m_银行存款日记账, "w_yhckxg");
  ASSERT_NE(list, nullptr);
  dialogs.box_answers = {1, 1, 1, 1};
  with_editor(list, [&](journal::journal_editor& e) {
    type(e.dw_1, 3, "摘要", "第一笔");
    QTest::mouseClick(e.cb_4, Qt::LeftButton);
    ASSERT_EQ(dialogs.texts().back(), "保存成功");
    // Saved: a click opens no field, and typing goes nowhere.
    QTest::mouseClick(e.dw_1->viewport(), Qt::LeftButton, Qt::NoModifier,
                      e.dw_1->cell_rect(3, "摘要").center());
    EXPECT_EQ(e.dw_1->editor(), nullptr);
    journal_test::type_text(e.dw_1, "x");
    EXPECT_EQ(e.dw_1->GetItemString(3, "摘要"), "第一笔");
    QTest::mouseClick(e.cb_1, Qt::LeftButton);
    ASSERT_EQ(e.dw_1->RowCount(), 4);
    EXPECT_EQ(e.dw_1->GetRow(), 4);
    type(e.dw_1, 4, "摘要", "第二笔");
    type(e.dw_1, 4, "借方金额", "7.5");
    type(e.dw_1, 3, "摘要", "第一笔改");
    QTest::keyClick(e.dw_1->editor(), Qt::Key_Return);
    EXPECT_EQ(e.dw_1->GetItemString(4, "摘要"), "第二笔");
    EXPECT_EQ(e.dw_1->GetItemString(3, "摘要"), "第一笔改");
    QTest::mouseClick(e.cb_4, Qt::LeftButton);
  });
  EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"您确定要保存当前信息吗?", "保存成功",
                                                       "您确定要保存当前信息吗?", "保存成功"}));
  EXPECT_EQ(count("摘要 = '第二笔' and 借方金额 = 7.5 and 类别 = '银行'"), 1);
  EXPECT_EQ(count("摘要 = '第一笔改'"), 1);
  EXPECT_EQ(count("摘要 like '第一笔%'"), 1);
}

TEST_F(journal_editor_test, MissingDateIsNamedAndNothingIsStored) {
  auto* list = open_from_menu(frame->menu()->m_银行存款日记账, "w_yhckxg");
  ASSERT_NE(list, nullptr);
  with_editor(list, [&](journal::journal_editor& e) {
    const std::int32_t row = e.dw_1->GetRow();
    type(e.dw_1, row, "摘要", "无日期");
    ASSERT_EQ(e.dw_1->SetItem(row, "日期", rt::report_value()), 1);
    QTest::mouseClick(e.cb_4, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(),
              std::vector<std::string>{"第3行,   项目“日期:”  \r\n\r\n没有输入数据,不能保存!"});
    EXPECT_TRUE(e.cb_4->isEnabled());
    // The focus is in the field the message names, not on 确定.
    EXPECT_EQ(e.dw_1->GetRow(), row);
    EXPECT_EQ(e.dw_1->edit_column(), "日期");
    ASSERT_NE(e.dw_1->editor(), nullptr);
    EXPECT_EQ(e.focusWidget(), e.dw_1->editor());
  });
  EXPECT_EQ(count("摘要 = '无日期'"), 0);
}

TEST_F(journal_editor_test, RefusedInputKeepsTheFieldAndStoresNothing) {
  struct Case {
    const char* why;
    const char* column;
    const char* typed;
  };
  const Case cases[] = {
      {"text in an amount", "借方金额", "12x"},
      {"more than char(50) holds in code page 936 bytes", "摘要",
       "一二三四五六七八九十一二三四五六七八九十一二三四五六"},
  };
  auto* list = open_from_menu(frame->menu()->m_银行存款日记账, "w_yhckxg");
  ASSERT_NE(list, nullptr);
  for (const auto& c : cases) {
    dialogs.boxes.clear();
    with_editor(list, [&](journal::journal_editor& e) {
      const std::int32_t row = e.dw_1->GetRow();
      type(e.dw_1, row, c.column, c.typed);
      QTest::mouseClick(e.cb_4, Qt::LeftButton);
      // No question: the form refused the value and kept its field.
      for (const auto& text : dialogs.texts()) EXPECT_NE(text, "您确定要保存当前信息吗?") << c.why;
      EXPECT_EQ(e.dw_1->edit_column(), c.column) << c.why;
      EXPECT_TRUE(e.cb_4->isEnabled()) << c.why;
    });
    EXPECT_EQ(count("类别 = '银行'"), 2) << c.why;
  }
}

TEST_F(journal_editor_test, RefusedWriteRollsBackKeepsRowsAndStoresThemOnceLater) {
  auto* list = open_from_menu(frame->menu()->m_现金日记账, "w_xjrjzxg");
  ASSERT_NE(list, nullptr);
  // The database refuses the second new row only: the first must not stay written.
  ASSERT_EQ(rt::sqlca.execute("create trigger refuse before insert on 收入支出明细表 "
                              "when new.摘要 = '乙' begin select raise(abort, 'disk full'); end",
                              {}),
            0)
      << rt::sqlca.SQLErrText;
  ASSERT_EQ(rt::sqlca.commit(), 0);
  dialogs.box_answers = {1, 1, 1, 1};
  with_editor(list, [&](journal::journal_editor& e) {
    for (const char* memo : {"甲", "乙"}) {
      QTest::mouseClick(e.cb_1, Qt::LeftButton);
      type(e.dw_1, e.dw_1->GetRow(), "摘要", memo);
    }
    QTest::mouseClick(e.cb_4, Qt::LeftButton);
    // The database's reason as the form gives it, once, then the editor's own text.
    ASSERT_EQ(dialogs.texts().size(), 3u);
    EXPECT_EQ(dialogs.boxes[1].title, "提示");
    EXPECT_FALSE(dialogs.texts()[1].empty());
    EXPECT_EQ(dialogs.texts()[1], e.dw_1->last_error());
    EXPECT_NE(dialogs.texts()[1].find("disk full"), std::string::npos) << dialogs.texts()[1];
    EXPECT_EQ(dialogs.texts().back(), "保存失败");
    EXPECT_EQ(count("1 = 1"), 6);
    EXPECT_EQ(e.dw_1->RowCount(), 6);
    EXPECT_EQ(e.dw_1->GetItemString(5, "摘要"), "甲");
    EXPECT_EQ(e.dw_1->GetItemString(6, "摘要"), "乙");
    EXPECT_EQ(e.dw_1->ModifiedCount(), 2);
    EXPECT_TRUE(e.cb_4->isEnabled());
    EXPECT_TRUE(e.dw_1->editable("摘要"));

    // The cause removed, 确定 again stores both rows once.
    ASSERT_EQ(rt::sqlca.execute("drop trigger refuse", {}), 0) << rt::sqlca.SQLErrText;
    ASSERT_EQ(rt::sqlca.commit(), 0);
    QTest::mouseClick(e.cb_4, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts().back(), "保存成功");
  });
  EXPECT_EQ(count("摘要 = '甲'"), 1);
  EXPECT_EQ(count("摘要 = '乙'"), 1);
  EXPECT_EQ(count("1 = 1"), 8);
  EXPECT_EQ(list->dw_1->RowCount(), 6);
}

TEST_F(journal_editor_test, RefusedCommitRollsBackAndKeepsTheRowsPending) {
  // A deferred foreign key that every new journal row breaks: the database refuses the
  // COMMIT, not the INSERT, so an update that succeeded must not count as saved.
  rt::sqlca.disconnect();
  rt::sqlca.DBParm = "ConnectString='DSN=wlbj;FKSupport=1'";
  ASSERT_EQ(rt::sqlca.connect(), 0) << rt::sqlca.SQLErrText;
  for (const char* sql :
       {"create table 测试父 (id integer primary key)",
        "create table 测试子 (pid integer references 测试父(id) deferrable initially deferred)",
        "create trigger refuse_commit after insert on 收入支出明细表 begin "
        "insert into 测试子 values (999); end"}) {
    ASSERT_EQ(rt::sqlca.execute(sql, {}), 0) << sql << ": " << rt::sqlca.SQLErrText;
  }
  ASSERT_EQ(rt::sqlca.commit(), 0) << rt::sqlca.SQLErrText;
  auto* list = open_from_menu(frame->menu()->m_银行存款日记账, "w_yhckxg");
  ASSERT_NE(list, nullptr);
  dialogs.box_answers = {1, 1, 1, 1};
  with_editor(list, [&](journal::journal_editor& e) {
    type(e.dw_1, 3, "摘要", "待提交");
    QTest::mouseClick(e.cb_4, Qt::LeftButton);
    // The reason the database gave for refusing the COMMIT, then the editor's own text.
    ASSERT_EQ(dialogs.texts().size(), 3u);
    EXPECT_NE(dialogs.texts()[1].find("FOREIGN KEY"), std::string::npos) << dialogs.texts()[1];
    EXPECT_EQ(dialogs.texts().back(), "保存失败");
    EXPECT_EQ(e.dw_1->ModifiedCount(), 1);
    EXPECT_TRUE(e.cb_4->isEnabled());
    EXPECT_EQ(count("摘要 = '待提交'"), 0);

    ASSERT_EQ(rt::sqlca.execute("insert into 测试父 values (999)", {}), 0);
    ASSERT_EQ(rt::sqlca.commit(), 0);
    QTest::mouseClick(e.cb_4, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts().back(), "保存成功");
    EXPECT_EQ(e.dw_1->ModifiedCount(), 0);
  });
  EXPECT_EQ(count("摘要 = '待提交'"), 1);
}

// Every value of every row of the form, column by column.
std::vector<std::string> all_values(rt::report_view& v) {
  std::vector<std::string> out;
  for (std::int32_t r = 1; r <= v.RowCount(); ++r) {
    for (const char* c : {"日期", "凭证字号", "摘要", "借方金额", "贷方金额", "方向", "经手人",
                          "结算方式", "结算日期", "制单人", "对方单位"})
      out.push_back(v.GetItemString(r, c).value_or("~"));
  }
  return out;
}

// Moves into a field of a row as the person does: a click (a drop-down's list the click
// opened is closed again with Escape, the field keeping the focus); radio buttons, which a
// click would set, by Tab from the field before them (贷方金额).
void click_into(rt::report_view* dw, std::int32_t row, const char* column) {
  const bool radio = std::string(column) == "方向";
  const char* clicked = radio ? "贷方金额" : column;
  dw->ScrollToRow(row);
  dw->SetRow(row);
  const QRect cell = dw->cell_rect(row, clicked);
  ASSERT_FALSE(cell.isEmpty()) << column;
  QTest::mouseClick(dw->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
  if (radio) QTest::keyClick(dw->window()->focusWidget(), Qt::Key_Tab);
  ASSERT_NE(dw->editor(), nullptr) << column;
  ASSERT_EQ(dw->edit_column(), column);
}

TEST_F(journal_editor_test, EntryKeysMoveBetweenEntriesInEveryFieldAndChangeNoValue) {
  for (const char* method : {"现金", "支票", "电汇"}) {
    ASSERT_EQ(
        rt::sqlca.execute("insert into 结算方式 (结算方式) values (?)", {rt::sql_text(method)}), 0);
  }
  ASSERT_EQ(rt::sqlca.commit(), 0);
  auto* list = open_from_menu(frame->menu()->m_现金日记账, "w_xjrjzxg");
  ASSERT_NE(list, nullptr);
  with_editor(list, [&](journal::journal_editor& e) {
    QTest::mouseClick(e.cb_1, Qt::LeftButton);  // 增加: five entries, every field open
    rt::report_view& dw = *e.dw_1;
    ASSERT_EQ(dw.RowCount(), 5);
    const std::vector<std::string> before = all_values(dw);
    struct Key {
      const char* why;
      Qt::Key key;
      Qt::KeyboardModifiers mods;
      std::int32_t from;
      std::int32_t to;
    } keys[] = {
        {"PageDown: the next entry", Qt::Key_PageDown, Qt::NoModifier, 2, 3},
        {"PageUp: the entry before", Qt::Key_PageUp, Qt::NoModifier, 4, 3},
        {"Ctrl+Home: the first entry", Qt::Key_Home, Qt::ControlModifier, 3, 1},
        {"Ctrl+End: the last entry", Qt::Key_End, Qt::ControlModifier, 3, 5},
        {"PageDown on the last entry stays", Qt::Key_PageDown, Qt::NoModifier, 5, 5},
    };
    // One field of each kind: a date, text, an amount, radio buttons, drop-down lists
    // (one whose stored value the list holds, one whose list lacks it).
    for (const char* field :
         {"日期", "摘要", "借方金额", "方向", "经手人", "结算方式", "对方单位"}) {
      for (const auto& k : keys) {
        SCOPED_TRACE(std::string(field) + ", " + k.why);
        ASSERT_NO_FATAL_FAILURE(click_into(&dw, k.from, field));
        QTest::keyClick(e.focusWidget(), k.key, k.mods);
        QCoreApplication::processEvents();
        EXPECT_EQ(dw.GetRow(), k.to);
        EXPECT_EQ(dw.edit_column(), field);
        EXPECT_EQ(all_values(dw), before);
      }
      // Home and End alone leave a drop-down's value as it is too.
      for (Qt::Key key : {Qt::Key_Home, Qt::Key_End}) {
        ASSERT_NO_FATAL_FAILURE(click_into(&dw, 2, field));
        QTest::keyClick(e.focusWidget(), key);
        QCoreApplication::processEvents();
        EXPECT_EQ(all_values(dw), before) << field << " " << key;
      }
    }
    EXPECT_TRUE(dialogs.boxes.empty()) << dialogs.texts().front();
  });
}

TEST_F(journal_editor_test, AStoredValueTheListLacksIsShownAndKeptThroughASave) {
  for (const char* method : {"现金", "支票"}) {
    ASSERT_EQ(
        rt::sqlca.execute("insert into 结算方式 (结算方式) values (?)", {rt::sql_text(method)}), 0);
  }
  // The second cash row was stored with a method since removed from the list.
  ASSERT_EQ(rt::sqlca.execute(
                "update 收入支出明细表 set 结算方式 = '旧汇票' where 摘要 = '办公用品'", {}),
            0);
  ASSERT_EQ(rt::sqlca.commit(), 0);
  auto* list = open_from_menu(frame->menu()->m_现金日记账, "w_xjrjzxg");
  ASSERT_NE(list, nullptr);
  dialogs.box_answers = {1};
  with_editor(list, [&](journal::journal_editor& e) {
    QTest::mouseClick(e.cb_1, Qt::LeftButton);
    rt::report_view& dw = *e.dw_1;
    ASSERT_EQ(dw.GetItemString(2, "结算方式"), "旧汇票");
    ASSERT_NO_FATAL_FAILURE(click_into(&dw, 2, "结算方式"));
    // With the focus in it the field shows the stored method, not a blank.
    auto* box = qobject_cast<QComboBox*>(dw.editor());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentIndex(), -1);
    EXPECT_EQ(
        (box->currentText().isEmpty() ? box->placeholderText() : box->currentText()).toStdString(),
        "旧汇票");
    // Enter, Tab and the page keys take no other method.
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(e.focusWidget(), Qt::Key_PageDown);
    QTest::keyClick(e.focusWidget(), Qt::Key_PageUp);
    ASSERT_EQ(dw.GetRow(), 2);
    QTest::keyClick(e.focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(dw.GetItemString(2, "结算方式"), "旧汇票");
    // The entry is changed elsewhere and saved with the new one.
    type(&dw, 2, "摘要", "办公用品改");
    type(&dw, 5, "摘要", "新的一笔");
    type(&dw, 5, "借方金额", "12");
    QTest::mouseClick(e.cb_4, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"您确定要保存当前信息吗?", "保存成功"}));
  });
  EXPECT_EQ(stored("办公用品改")[0].has_value(), true);
  EXPECT_EQ(committed("select 结算方式 from 收入支出明细表 where 摘要 = '办公用品改'"),
            std::vector<std::string>{"旧汇票"});
}

TEST_F(journal_editor_test, AddStartsTheNewEntryAtItsDate) {
  auto* list = open_from_menu(frame->menu()->m_现金日记账, "w_xjrjzxg");
  ASSERT_NE(list, nullptr);
  with_editor(list, [&](journal::journal_editor& e) {
    rt::report_view& dw = *e.dw_1;
    for (const char* last : {"借方金额", "对方单位", "摘要"}) {
      SCOPED_TRACE(last);
      QTest::mouseClick(e.cb_1, Qt::LeftButton);  // 增加
      const std::int32_t row = dw.GetRow();
      ASSERT_EQ(row, dw.RowCount());
      EXPECT_EQ(dw.edit_column(), "日期");
      EXPECT_EQ(e.focusWidget(), dw.editor());
      // An entry typed as far as `last`; the next 增加 starts at 日期 again.
      type(&dw, row, "摘要", "一笔");
      ASSERT_NO_FATAL_FAILURE(click_into(&dw, row, last));
    }
    QTest::mouseClick(e.cb_1, Qt::LeftButton);
    EXPECT_EQ(dw.GetRow(), dw.RowCount());
    EXPECT_EQ(dw.edit_column(), "日期");
    EXPECT_EQ(e.focusWidget(), dw.editor());
  });
}

}  // namespace

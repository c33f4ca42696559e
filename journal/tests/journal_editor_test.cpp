// The entry editors opened by 增加 of the lists, driven through their buttons and fields:
// opening states, a row stored with the definition's initial values and its generated
// number, three rows in one update, No, a missing date, refused input, and a write the
// database refuses (rolled back, rows kept pending, stored once on the next 确定).
#include "journal/journal_editor.h"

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

}  // namespace

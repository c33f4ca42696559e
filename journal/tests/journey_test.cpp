// One operator's journey through the real windows: sign in, open the cash journal from the
// menu, add an entry in the editor and save it, close the editor, narrow the list to
// today, export it, and find the new row with its amount and the day's total in the file.
#include <QComboBox>
#include <QLineEdit>
#include <filesystem>

#include "app/w_login.h"
#include "export/test_support/sheet_dump.h"
#include "journal/journal_editor.h"
#include "journal/journal_list.h"
#include "journal/tests/journal_fixture.h"

namespace {

namespace fs = std::filesystem;

class w_xjrjzxg_journey_test : public app_test::sign_in_fixture {
 protected:
  void SetUp() override {
    journal::register_journal_sheets();
    app_test::sign_in_fixture::SetUp();
  }
  rt::scripted_dialogs dialogs;
};

TEST_F(w_xjrjzxg_journey_test, SignInAddAnEntryNarrowExportAndReadItBack) {
  // Sign in as 张三.
  app::w_login* login_window = login();
  ASSERT_NE(login_window, nullptr);
  rt::report_view* form = login_window->dw_1;
  QTest::mouseClick(form->viewport(), Qt::LeftButton, Qt::NoModifier,
                    form->cell_rect(1, "name").center());
  auto* users = qobject_cast<QComboBox*>(form->editor());
  ASSERT_NE(users, nullptr);
  const int zhang = users->findText(QString::fromUtf8("张三"));
  ASSERT_GE(zhang, 0);
  users->setCurrentIndex(zhang);
  emit users->activated(zhang);
  journal_test::type_into(form, 1, "pwd", "abc");
  QTest::mouseClick(login_window->cb_1, Qt::LeftButton);
  app::w_mdi* frame = app::w_mdi::current();
  ASSERT_NE(frame, nullptr);

  // The cash journal from the menu; the journal holds no cash row yet.
  ASSERT_TRUE(frame->menu()->m_现金日记账->isEnabled());
  frame->menu()->m_现金日记账->trigger();
  auto* list = dynamic_cast<journal::journal_list*>(frame->mdi_1()->currentSubWindow()->widget());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->objectName().toStdString(), "w_xjrjzxg");
  EXPECT_EQ(list->dw_1->RowCount(), 0);

  // 增加: the editor opens on a new row; type the entry, 确定, Yes, then 关闭.
  dialogs.box_answers = {1};
  dialogs.response_handlers.push_back([](rt::window& w) {
    auto& editor = dynamic_cast<journal::journal_editor&>(w);
    editor.show();
    const std::int32_t row = editor.dw_1->GetRow();
    ASSERT_EQ(row, 1);
    journal_test::type_into(editor.dw_1, row, "摘要", "旅程收入");
    journal_test::type_into(editor.dw_1, row, "借方金额", "123.45");
    QTest::mouseClick(editor.cb_4, Qt::LeftButton);
    QTest::mouseClick(editor.cb_5, Qt::LeftButton);
  });
  QTest::mouseClick(list->cb_4, Qt::LeftButton);
  EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"您确定要保存当前信息吗?", "保存成功"}));
  ASSERT_EQ(list->dw_1->RowCount(), 1);

  // Narrow to today and export.
  const std::string today = QDate::currentDate().toString("yyyyMMdd").toStdString();
  journal_test::answer_range(dialogs, today.c_str(), today.c_str());
  QTest::mouseClick(list->cb_1, Qt::LeftButton);
  ASSERT_EQ(list->dw_1->RowCount(), 1);
  const fs::path out = dir_ / "journey.xls";
  dialogs.save_answers.push_back({1, out.string(), out.filename().string()});
  QTest::mouseClick(list->cb_2, Qt::LeftButton);
  ASSERT_TRUE(fs::exists(out));

  const export_test_support::sheet_dump sheet = export_test_support::read_sheet(out);
  ASSERT_TRUE(sheet.read_ok) << sheet.reader_errors;
  int memo_row = -1;
  int total_row = -1;
  for (const auto& [at, cell] : sheet.cells) {
    if (cell.value == "旅程收入") memo_row = at.first;
    if (cell.value == "本日合计") total_row = at.first;
  }
  ASSERT_GE(memo_row, 0);
  ASSERT_GT(total_row, memo_row);
  auto row_holds = [&sheet](int row, const std::string& value) {
    for (const auto& [at, cell] : sheet.cells) {
      if (at.first == row && cell.type == "number" && std::stod(cell.value) == std::stod(value)) {
        return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(row_holds(memo_row, "123.45"));
  EXPECT_TRUE(row_holds(total_row, "123.45"));
  bool dated = false;
  for (const auto& [at, cell] : sheet.cells) {
    if (at.first == memo_row && cell.value.find(journal_test::today_text()) != std::string::npos) {
      dated = true;
    }
  }
  EXPECT_TRUE(dated) << "the row's date";
}

}  // namespace

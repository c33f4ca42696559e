// The journal lists on the fixture database, driven through their buttons: each list shows
// its own category with day trailers and running balances, 查询 narrows both ends inclusive
// and the range survives the retrieval of a later activation, the date-range dialog's
// checks, and 导出 of what is shown (a cancelled dialog and an empty list write nothing).
#include <QMdiSubWindow>
#include <QPointer>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "export/test_support/refused_to_open.h"
#include "export/test_support/sheet_dump.h"
#include "journal/journal_sheets.h"
#include "journal/tests/journal_fixture.h"
#include "runtime/message/tests/recorded_sign.h"
#include "runtime/message/wait_sign.h"
#include "runtime/text/codepage.h"
#include "runtime/ui/tests/read_only_cells.h"
#include "runtime/ui/window_controls.h"

namespace {

namespace fs = std::filesystem;
using journal_test::shown_line;
using rt_test::try_to_change;

class journal_list_test : public journal_test::journal_fixture {};

TEST_F(journal_list_test, EachListShowsItsCategoryWithDayTotalsAndBalances) {
  struct Case {
    const char* why;
    QAction* app::m_main::*item;
    const char* title;
    std::vector<shown_line> lines;
  };
  const std::vector<shown_line> bank = {{"2011-04-01", "收到货款", "1000.00", ""},
                                        {"本日合计", "1000", "0", "1000"},
                                        {"2011-04-03", "支付房租", "600.00", ""},
                                        {"本日合计", "0", "400", "-400"}};
  const Case cases[] = {
      {"cash list: cash rows only",
       &app::m_main::m_现金日记账,
       "现金日记账",
       {{"2011-04-01", "现金收入", "100.00", ""},
        {"2011-04-01", "办公用品", "69.50", ""},
        {"本日合计", "100", "30.5", "69.5"},
        {"2011-04-02", "差旅报销", "49.50", ""},
        {"本日合计", "0", "20", "-20"},
        {"2011-04-05", "零售收入", "299.50", ""},
        {"本日合计", "250", "0", "250"}}},
      {"bank list: bank rows only", &app::m_main::m_银行存款日记账, "银行存款日记账", bank},
      {"the bank statement item opens the bank list", &app::m_main::m_银行对账单, "银行存款日记账",
       bank},
  };
  for (const auto& c : cases) {
    auto* list = open_from_menu(frame->menu()->*c.item);
    ASSERT_NE(list, nullptr) << c.why;
    EXPECT_EQ(list->windowTitle().toStdString(), c.title) << c.why;
    EXPECT_EQ(shown(list), c.lines) << c.why;
    const QPointer<journal::journal_list> watched(list);  // the closed sheet is deleted
    QTest::mouseClick(list->cb_3, Qt::LeftButton);        // 关闭
    QCoreApplication::processEvents();
    EXPECT_TRUE(watched.isNull() || !watched->is_open()) << c.why;
  }
}

TEST_F(journal_list_test, RangeNarrowsInclusiveRestartsTheBalanceAndSurvivesActivation) {
  auto* cash = open_from_menu(frame->menu()->m_现金日记账, "w_xjrjzxg");
  ASSERT_NE(cash, nullptr);
  answer_range("20110402", "20110405");
  QTest::mouseClick(cash->cb_1, Qt::LeftButton);  // 查询
  EXPECT_TRUE(dialogs.boxes.empty());
  ASSERT_TRUE(cash->str_tjrq.has_value());
  const std::vector<shown_line> narrowed = {{"2011-04-02", "差旅报销", "-20.00", ""},
                                            {"本日合计", "0", "20", "-20"},
                                            {"2011-04-05", "零售收入", "230.00", ""},
                                            {"本日合计", "250", "0", "250"}};
  EXPECT_EQ(shown(cash), narrowed);

  // A row saved elsewhere meanwhile: the next activation retrieves it, still in the range.
  add("2011-04-05", "补记收入", "10.00", "0", "现金");
  add("2011-04-06", "次日收入", "5.00", "0", "现金");
  ASSERT_EQ(rt::sqlca.commit(), 0);
  auto* bank = open_from_menu(frame->menu()->m_银行存款日记账, "w_yhckxg");
  ASSERT_NE(bank, nullptr);
  EXPECT_EQ(bank->dw_1->RowCount(), 2);  // each sheet has its own range: none here
  open_from_menu(frame->menu()->m_现金日记账, "w_xjrjzxg");
  EXPECT_EQ(frame->mdi_1()->currentSubWindow()->widget(), cash);
  const std::vector<shown_line> again = {{"2011-04-02", "差旅报销", "-20.00", ""},
                                         {"本日合计", "0", "20", "-20"},
                                         {"2011-04-05", "零售收入", "230.00", ""},
                                         {"2011-04-05", "补记收入", "240.00", ""},
                                         {"本日合计", "260", "0", "260"}};
  EXPECT_EQ(shown(cash), again);

  // A one-day range on the start date; the bank list narrows the same way.
  answer_range("20110401", "20110401");
  QTest::mouseClick(bank->cb_1, Qt::LeftButton);
  EXPECT_EQ(shown(bank), (std::vector<shown_line>{{"2011-04-01", "收到货款", "1000.00", ""},
                                                  {"本日合计", "1000", "0", "1000"}}));
}

TEST_F(journal_list_test, RangeDialogOpensOnThisMonthAndRefusesAStartAfterTheEnd) {
  auto* cash = open_from_menu(frame->menu()->m_现金日记账, "w_xjrjzxg");
  ASSERT_NE(cash, nullptr);
  const QDate today = QDate::currentDate();
  std::vector<std::pair<rt::date_value, rt::date_value>> opened;
  auto remember = [&opened](rt::window& w) {
    auto& dlg = dynamic_cast<journal::w_count&>(w);
    opened.emplace_back(dlg.em_1->date(), dlg.em_2->date());
  };
  // 确定 at once: this month so far.
  dialogs.response_handlers.push_back([&](rt::window& w) {
    remember(w);
    QTest::mouseClick(dynamic_cast<journal::w_count&>(w).cb_1, Qt::LeftButton);
  });
  QTest::mouseClick(cash->cb_1, Qt::LeftButton);
  ASSERT_TRUE(cash->str_tjrq.has_value());
  EXPECT_EQ(cash->str_tjrq->ks, rt::Date(today.year(), today.month(), 1));
  EXPECT_EQ(cash->str_tjrq->js, rt::Date(today.year(), today.month(), today.day()));
  EXPECT_EQ(cash->dw_1->RowCount(), 0);
  EXPECT_EQ(cash->dw_1->FilteredCount(), 4);

  // Start after end: the message, the dialog stays open; mending the start passes.
  bool stayed_open = false;
  dialogs.response_handlers.push_back([&](rt::window& w) {
    remember(w);
    auto& dlg = dynamic_cast<journal::w_count&>(w);
    journal_test::type_date(dlg.em_1, "20110501");
    journal_test::type_date(dlg.em_2, "20110430");
    QTest::mouseClick(dlg.cb_1, Qt::LeftButton);
    stayed_open = dlg.is_open();
    EXPECT_EQ(dlg.em_1->text().toStdString(), "2011-05-01");
    journal_test::type_date(dlg.em_1, "20110430");
    QTest::mouseClick(dlg.cb_1, Qt::LeftButton);
  });
  QTest::mouseClick(cash->cb_1, Qt::LeftButton);
  EXPECT_TRUE(stayed_open);
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"开始日期应小于或等于结束日期"});
  EXPECT_EQ(dialogs.boxes[0].title, "提示");
  EXPECT_EQ(cash->str_tjrq->ks, rt::Date(2011, 4, 30));
  // A second 查询 opens on this month again, not on the range chosen before.
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1], opened[0]);
  EXPECT_EQ(opened[0].first, rt::Date(today.year(), today.month(), 1));
  EXPECT_EQ(opened[0].second, rt::Date(today.year(), today.month(), today.day()));

  // An impossible date is never taken: the field holds a valid date, the text stays as
  // typed and the message names the field and the date.
  dialogs.response_handlers.push_back([&](rt::window& w) {
    auto& dlg = dynamic_cast<journal::w_count&>(w);
    dialogs.boxes.clear();
    journal_test::type_date(dlg.em_1, "20110231");
    EXPECT_TRUE(dlg.em_1->date().ok());
    EXPECT_EQ(dlg.em_1->text().toStdString(), "2011-02-31");
    EXPECT_EQ(dlg.em_1->date(), rt::first_of_month());
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"开始日期: 日期不正确: 2011-02-31"});
    dlg.Close();  // closed without 确定: no range, nothing changes
  });
  answer_range("20110401", "20110430");
  QTest::mouseClick(cash->cb_1, Qt::LeftButton);
  EXPECT_EQ(cash->str_tjrq->ks, rt::Date(2011, 4, 30));
  EXPECT_EQ(cash->dw_1->RowCount(), 0);
}

TEST_F(journal_list_test, ExportWritesExactlyTheShownRows) {
  auto* cash = open_from_menu(frame->menu()->m_现金日记账, "w_xjrjzxg");
  ASSERT_NE(cash, nullptr);
  answer_range("20110402", "20110405");
  QTest::mouseClick(cash->cb_1, Qt::LeftButton);

  const fs::path out = dir_ / "导出" / "现金.xls";
  fs::create_directories(out.parent_path());
  const fs::path cwd = fs::current_path();
  dialogs.save_answers.push_back({1, out.string(), out.filename().string()});
  QTest::mouseClick(cash->cb_2, Qt::LeftButton);  // 导出
  ASSERT_EQ(dialogs.save_requests.size(), 1u);
  const rt::save_request& asked = dialogs.save_requests[0];
  EXPECT_EQ(asked.title, "选择保存文件");
  EXPECT_EQ(asked.filter, "电子表格 (*.XLS),*.XLS");
  EXPECT_EQ(asked.extension, "xls");
  EXPECT_EQ(asked.folder, QDir::homePath().toStdString());
  EXPECT_EQ(asked.flags, 32770);
  EXPECT_TRUE(dialogs.boxes.empty()) << dialogs.texts()[0];
  EXPECT_EQ(fs::current_path(), cwd);
  ASSERT_TRUE(fs::exists(out));

  const export_test_support::sheet_dump sheet = export_test_support::read_sheet(out);
  EXPECT_TRUE(sheet.read_ok) << sheet.reader_errors;
  EXPECT_TRUE(sheet.ssconvert_ok) << sheet.ssconvert_errors;
  std::vector<std::string> texts;
  for (const auto& [at, cell] : sheet.cells) {
    if (cell.type == "text") texts.push_back(cell.value);
  }
  auto count = [&texts](const std::string& t) { return std::count(texts.begin(), texts.end(), t); };
  EXPECT_EQ(count("差旅报销"), 1);
  EXPECT_EQ(count("零售收入"), 1);
  EXPECT_EQ(count("现金收入"), 0);
  EXPECT_EQ(count("办公用品"), 0);
  EXPECT_EQ(count("本日合计"), 2);

  // The next dialog starts in that folder; a cancelled one writes nothing.
  fs::remove(out);
  QTest::mouseClick(cash->cb_2, Qt::LeftButton);
  ASSERT_EQ(dialogs.save_requests.size(), 2u);
  EXPECT_EQ(dialogs.save_requests[1].folder, out.parent_path().string());
  EXPECT_FALSE(fs::exists(out));
  EXPECT_TRUE(dialogs.boxes.empty());

  // A range without rows: no dialog at all.
  answer_range("20200101", "20200131");
  QTest::mouseClick(cash->cb_1, Qt::LeftButton);
  EXPECT_EQ(cash->dw_1->RowCount(), 0);
  QTest::mouseClick(cash->cb_2, Qt::LeftButton);
  EXPECT_EQ(dialogs.save_requests.size(), 2u);
  EXPECT_TRUE(dialogs.boxes.empty());
}

// A list never writes, so no key changes what it shows: typing over a memo, an amount or a
// date, erasing it or pasting over it leaves every value, the running balances and the day
// totals as retrieved, and the export writes what it wrote before (the database's values).
TEST_F(journal_list_test, TypingAndPastingChangeNoCellOfEitherList) {
  struct Case {
    QAction* app::m_main::*item;
    const char* class_name;
  };
  const Case cases[] = {{&app::m_main::m_现金日记账, "w_xjrjzxg"},
                        {&app::m_main::m_银行存款日记账, "w_yhckxg"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.class_name);
    auto* list = open_from_menu(frame->menu()->*c.item, c.class_name);
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->dw_1->RowCount(), 1);
    ASSERT_NO_FATAL_FAILURE(rt_test::activate(list));
    const auto export_cells = [&](const char* name) {
      const fs::path out = dir_ / (std::string(c.class_name) + name + ".xls");
      dialogs.save_answers.push_back({1, out.string(), out.filename().string()});
      QTest::mouseClick(list->cb_2, Qt::LeftButton);  // 导出
      const export_test_support::sheet_dump sheet = export_test_support::read_sheet(out);
      EXPECT_TRUE(sheet.read_ok) << sheet.reader_errors;
      std::vector<std::string> cells;
      for (const auto& [at, cell] : sheet.cells) cells.push_back(cell.type + ":" + cell.value);
      return cells;
    };
    const auto values = rt_test::all_values(*list->dw_1);
    const auto lines = shown(list);
    const auto exported = export_cells("-before");
    ASSERT_FALSE(exported.empty());

    try_to_change(list->dw_1, 1, "摘要", "xyz", QString::fromUtf8("粘贴的摘要"));
    try_to_change(list->dw_1, 1, "借方金额", "99999", "77777");
    try_to_change(list->dw_1, 1, "日期", "20200101", "2020-01-02");
    EXPECT_EQ(rt_test::all_values(*list->dw_1), values);
    EXPECT_EQ(shown(list), lines);
    EXPECT_EQ(list->dw_1->ModifiedCount(), 0);
    EXPECT_EQ(export_cells("-after"), exported);
    EXPECT_TRUE(dialogs.boxes.empty()) << dialogs.texts().front();
    QTest::mouseClick(list->cb_3, Qt::LeftButton);  // 关闭
  }
}

// The wait sign stands over the export once a file is chosen, never over the dialog: a
// cancelled dialog shows none.
TEST_F(journal_list_test, ExportRunsUnderTheWaitSign) {
  auto* cash = open_from_menu(frame->menu()->m_现金日记账, "w_xjrjzxg");
  ASSERT_NE(cash, nullptr);
  const fs::path out = dir_ / "等待.xls";
  std::string changes;
  {
    const rt_test::recorded_sign sign;
    QTest::mouseClick(cash->cb_2, Qt::LeftButton);  // cancelled
    EXPECT_EQ(sign.changes, "");
    dialogs.save_answers.push_back({1, out.string(), out.filename().string()});
    QTest::mouseClick(cash->cb_2, Qt::LeftButton);
    changes = sign.changes;
  }
  EXPECT_TRUE(fs::exists(out));
  EXPECT_EQ(changes, "+-");
  EXPECT_EQ(dialogs.save_waiting, (std::vector<bool>{false, false}));
  EXPECT_FALSE(rt::wait_sign_shown());
}

// Every name the file system takes is a name the export writes: the export's code page
// holds every character, also those code page 936 lacks.
TEST_F(journal_list_test, ExportWritesANameBeyondCodePage936) {
  auto* cash = open_from_menu(frame->menu()->m_现金日记账, "w_xjrjzxg");
  ASSERT_NE(cash, nullptr);
  const fs::path out = dir_ / "账😀.xls";
  dialogs.save_answers.push_back({1, out.string(), out.filename().string()});
  QTest::mouseClick(cash->cb_2, Qt::LeftButton);
  EXPECT_TRUE(dialogs.texts().empty());
  EXPECT_TRUE(fs::exists(out));
  EXPECT_FALSE(fs::exists(dir_ / "账?.xls"));
}

// The refusal of a file the export cannot open: the file and the cause on a line of its own.
std::string refused_to_open(const fs::path& file, int error) {
  return export_test_support::refused_to_open(file.string(), std::strerror(error));
}

// The file name goes to the disk as the dialog gave it, never through the code page: with a
// code page chosen that cannot spell the name, the workbook is still written under exactly it.
TEST_F(journal_list_test, ExportWritesANameTheCodePageCannotHold) {
  auto* cash = open_from_menu(frame->menu()->m_现金日记账, "w_xjrjzxg");
  ASSERT_NE(cash, nullptr);
  const rt::scoped_ansi_codepage latin(1252);
  const fs::path out = dir_ / "账.xls";
  dialogs.save_answers.push_back({1, out.string(), out.filename().string()});
  QTest::mouseClick(cash->cb_2, Qt::LeftButton);
  EXPECT_TRUE(dialogs.texts().empty());
  EXPECT_TRUE(fs::exists(out));
  EXPECT_FALSE(fs::exists(dir_ / "?.xls"));
}

// The program's own database chosen as the workbook (it has an extension the dialog takes):
// writing over it would destroy every saved row, so it is refused as a file in use.
TEST_F(journal_list_test, ExportRefusesTheDatabaseTheProgramHoldsOpen) {
  auto* cash = open_from_menu(frame->menu()->m_现金日记账, "w_xjrjzxg");
  ASSERT_NE(cash, nullptr);
  const fs::path db = dir_ / "wlbj.db";
  const auto size = fs::file_size(db);
  const std::int32_t rows = cash->dw_1->RowCount();
  dialogs.save_answers.push_back({1, db.string(), db.filename().string()});
  QTest::mouseClick(cash->cb_2, Qt::LeftButton);
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{refused_to_open(db, EBUSY)});
  EXPECT_EQ(fs::file_size(db), size);
  cash->dw_1->Retrieve();
  EXPECT_EQ(cash->dw_1->RowCount(), rows);
}

}  // namespace

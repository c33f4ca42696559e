// The period reports on a fixture database: 查询 shows the rows of the range with day
// totals equal to plain-SQL sums (cash only, bank only, both), a start after the end shows
// nothing and 导出 then does nothing, the export of each reads back with the same values, and
// 查询 shows the wait cursor while it retrieves.
#include "reconcile/w_period_report.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QTest>
#include <filesystem>
#include <map>

#include "export/test_support/sheet_dump.h"
#include "reconcile/reconcile_sheets.h"
#include "reconcile/tests/period_fixture.h"
#include "runtime/message/tests/recorded_sign.h"
#include "runtime/message/wait_sign.h"
#include "runtime/text/rt_functions.h"
#include "runtime/ui/tests/read_only_cells.h"
#include "runtime/ui/wait_cursor.h"
#include "runtime/ui/window_controls.h"

namespace {

using reconcile::w_period_report;
using rt_test::type_date;

struct report_case {
  const sheetkit::sheet* sheet;
  const char* where;       // the rows the report shows, in plain SQL
  const char* order;       // their order
  const char* day_debit;   // the day trailer's total money in
  const char* day_credit;  // and out
};

// The program's wait cursor as a sign, the installed sign left as it was.
rt::wait_sign wait_cursor_sign() {
  rt::wait_sign kept = rt::set_wait_sign({});
  rt::install_wait_cursor();
  return rt::set_wait_sign(std::move(kept));
}

const report_case kCases[] = {
    {&reconcile::sheets::w_xjrjztj, "类别 = '现金'", "编号", "compute_3", "compute_4"},
    {&reconcile::sheets::w_yhckrjztj, "类别 = '银行'", "编号", "compute_3", "compute_4"},
    {&reconcile::sheets::w_szmxb, "1 = 1", "日期, 当日序号", "compute_2", "compute_3"},
};

rt::decimal dec(const std::string& text) {
  return rt::decimal::parse(text).value_or(rt::decimal(-1, 0));
}

class w_period_report_test : public reconcile_test::period_fixture {
 protected:
  // Opens the sheet, types the range and presses 查询.
  w_period_report* open(const sheetkit::sheet& m, const char* ks, const char* js) {
    auto* w = new w_period_report(m);
    rt::Open(w);
    w->show();
    type_date(w->em_1, ks);
    type_date(w->em_2, js);
    QTest::mouseClick(w->cb_1, Qt::LeftButton);
    return w;
  }
};

TEST_F(w_period_report_test, RowsAndDayTotalsEqualPlainSqlAndTheExportReadsBackTheSame) {
  for (const report_case& c : kCases) {
    SCOPED_TRACE(c.sheet->class_name);
    w_period_report* w = open(*c.sheet, "2011-04-01", "2011-04-30");
    EXPECT_EQ(w->windowTitle().toStdString(), c.sheet->title);
    const std::string range =
        std::string(" where ") + c.where + " and 日期 >= '2011-04-01' and 日期 <= '2011-04-30'";
    const auto expected = rows("select 日期, 借方金额, 贷方金额 from 收入支出明细表" + range +
                               " order by " + c.order);
    std::map<std::string, std::pair<std::string, std::string>> day_sums;
    for (const auto& line : rows("select 日期, sum(借方金额), sum(贷方金额) from 收入支出明细表" +
                                 range + " group by 日期")) {
      const auto a = line.find('|'), b = line.rfind('|');
      day_sums[line.substr(0, a)] = {line.substr(a + 1, b - a - 1), line.substr(b + 1)};
    }
    ASSERT_EQ(w->dw_1->RowCount(), static_cast<std::int32_t>(expected.size()));
    // The amount columns as the export should show them: each day's rows, then its totals.
    std::vector<rt::decimal> debit_column;
    std::vector<rt::decimal> credit_column;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const auto r = static_cast<std::int32_t>(i + 1);
      const std::string& line = expected[i];
      const std::string date = line.substr(0, 10);
      const std::string debit = line.substr(11, line.rfind('|') - 11);
      const std::string credit = line.substr(line.rfind('|') + 1);
      EXPECT_EQ(w->dw_1->GetItemString(r, "日期"), date);
      EXPECT_EQ(w->dw_1->GetItemDecimal(r, "借方金额"), dec(debit));
      EXPECT_EQ(w->dw_1->GetItemDecimal(r, "贷方金额"), dec(credit));
      debit_column.push_back(dec(debit));
      credit_column.push_back(dec(credit));
      const bool last_of_day = i + 1 == expected.size() || expected[i + 1].substr(0, 10) != date;
      if (last_of_day) {
        EXPECT_EQ(w->dw_1->GetItemDecimal(r, c.day_debit), dec(day_sums[date].first)) << date;
        EXPECT_EQ(w->dw_1->GetItemDecimal(r, c.day_credit), dec(day_sums[date].second)) << date;
        debit_column.push_back(dec(day_sums[date].first));
        credit_column.push_back(dec(day_sums[date].second));
      }
    }

    const std::filesystem::path file = dir_ / (std::string(c.sheet->class_name) + ".xls");
    const std::filesystem::path cwd = std::filesystem::current_path();
    dialogs.save_answers.push_back({1, file.string(), file.filename().string()});
    QTest::mouseClick(w->cb_2, Qt::LeftButton);
    ASSERT_EQ(dialogs.save_requests.size(), 1u);
    EXPECT_EQ(dialogs.save_requests[0].title, "选择保存文件");
    EXPECT_EQ(dialogs.save_requests[0].extension, "xls");
    dialogs.save_requests.clear();
    EXPECT_EQ(std::filesystem::current_path(), cwd);
    const export_test_support::sheet_dump sheet = export_test_support::read_sheet(file);
    EXPECT_TRUE(sheet.read_ok) << sheet.reader_errors;
    EXPECT_TRUE(sheet.ssconvert_ok) << sheet.ssconvert_errors;
    // The numbers under a header text, top to bottom.
    const auto column = [&sheet](const std::string& header) {
      int col = -1;
      for (const auto& [at, cell] : sheet.cells) {
        if (at.first == 0 && cell.value == header) col = at.second;
      }
      std::vector<rt::decimal> numbers;
      for (int r = 1; col >= 0 && r <= sheet.last_row(); ++r) {
        if (const auto* cell = sheet.at(r, col); cell && cell->type == "number")
          numbers.push_back(dec(cell->value));
      }
      return numbers;
    };
    EXPECT_EQ(column("借方金额"), debit_column);
    EXPECT_EQ(column("贷方金额"), credit_column);
    EXPECT_TRUE(dialogs.boxes.empty()) << dialogs.texts().front();
    w->Close();
  }
}

// No report writes, so no key changes what it shows: typing over a memo, an amount or a date,
// erasing it or pasting over it leaves every value and total as retrieved, and the export
// writes what it wrote before (the database's values).
TEST_F(w_period_report_test, TypingAndPastingChangeNoCellOfAnyReport) {
  for (const report_case& c : kCases) {
    SCOPED_TRACE(c.sheet->class_name);
    w_period_report* w = open(*c.sheet, "2011-04-01", "2011-04-30");
    ASSERT_GE(w->dw_1->RowCount(), 2);
    const auto export_cells = [&](const char* name) {
      const std::filesystem::path file = dir_ / (std::string(c.sheet->class_name) + name + ".xls");
      dialogs.save_answers.push_back({1, file.string(), file.filename().string()});
      QTest::mouseClick(w->cb_2, Qt::LeftButton);  // 导出
      const export_test_support::sheet_dump sheet = export_test_support::read_sheet(file);
      EXPECT_TRUE(sheet.read_ok) << sheet.reader_errors;
      std::vector<std::string> cells;
      for (const auto& [at, cell] : sheet.cells) cells.push_back(cell.type + ":" + cell.value);
      return cells;
    };
    const auto values = rt_test::all_values(*w->dw_1);
    const auto day_debit = w->dw_1->GetItemString(1, c.day_debit);
    const auto exported = export_cells("-before");
    ASSERT_FALSE(exported.empty());

    rt_test::try_to_change(w->dw_1, 1, "摘要", "xyz", QString::fromUtf8("粘贴的摘要"));
    rt_test::try_to_change(w->dw_1, 2, "借方金额", "99999", "77777");
    rt_test::try_to_change(w->dw_1, 1, "日期", "20200101", "2020-01-02");
    EXPECT_EQ(rt_test::all_values(*w->dw_1), values);
    EXPECT_EQ(w->dw_1->GetItemString(1, c.day_debit), day_debit);
    EXPECT_EQ(w->dw_1->ModifiedCount(), 0);
    EXPECT_EQ(export_cells("-after"), exported);
    EXPECT_TRUE(dialogs.boxes.empty()) << dialogs.texts().front();
    w->Close();
  }
}

TEST_F(w_period_report_test, OneDayRangeAndStartAfterEnd) {
  for (const report_case& c : kCases) {
    SCOPED_TRACE(c.sheet->class_name);
    w_period_report* w = open(*c.sheet, "2011-04-02", "2011-04-02");
    const auto one_day = rows(std::string("select 编号 from 收入支出明细表 where ") + c.where +
                              " and 日期 = '2011-04-02'");
    EXPECT_EQ(w->dw_1->RowCount(), static_cast<std::int32_t>(one_day.size()));
    type_date(w->em_1, "2011-04-03");
    QTest::mouseClick(w->cb_1, Qt::LeftButton);
    EXPECT_EQ(w->dw_1->RowCount(), 0);
    QTest::mouseClick(w->cb_2, Qt::LeftButton);
    EXPECT_TRUE(dialogs.save_requests.empty());
    EXPECT_TRUE(dialogs.boxes.empty());
    w->Close();
  }
}

TEST_F(w_period_report_test, OpensWithTheMonthSoFarAndExportBeforeAQueryDoesNothing) {
  auto* w = new w_period_report(reconcile::sheets::w_szmxb);
  rt::Open(w);
  EXPECT_EQ(w->objectName().toStdString(), "w_szmxb");
  EXPECT_EQ(w->em_1->date(), rt::first_of_month());
  EXPECT_EQ(w->em_2->date(), rt::Today());
  EXPECT_EQ(w->dw_1->RowCount(), 0);
  QTest::mouseClick(w->cb_2, Qt::LeftButton);
  EXPECT_TRUE(dialogs.save_requests.empty());
}

// 收入支出明细表 opened and shown, its range April 2011 (the fixture's rows), not yet queried.
w_period_report* open_detail_for_april() {
  auto* w = new w_period_report(reconcile::sheets::w_szmxb);
  rt::Open(w);
  w->show();
  type_date(w->em_1, "2011-04-01");
  type_date(w->em_2, "2011-04-30");
  return w;
}

// 查询 with the program's wait cursor: the cursor is the wait cursor inside the retrieve
// (seen whenever the rows change) and the normal one after, also when the retrieve fails.
TEST_F(w_period_report_test, QueryShowsTheWaitCursorWhileItRetrievesAlsoWhenItFails) {
  // The Qt sign, wrapped so that each change is seen with the cursor it leaves.
  rt_test::recorded_sign sign(wait_cursor_sign());
  std::string& changes = sign.changes;
  w_period_report* w = open_detail_for_april();
  std::vector<bool> waiting_inside;
  const auto redraw = w->dw_1->on_changed;
  w->dw_1->on_changed = [&, redraw] {
    const QCursor* cursor = QApplication::overrideCursor();
    waiting_inside.push_back(cursor && cursor->shape() == Qt::WaitCursor);
    if (redraw) redraw();
  };
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "a failed retrieve" : "a retrieve");
    if (fails) {
      ASSERT_EQ(rt::sqlca.execute("alter table 收入支出明细表 rename to 旧表", {}), 0)
          << rt::sqlca.SQLErrText;
      commit();
    }
    changes.clear();
    waiting_inside.clear();
    QTest::mouseClick(w->cb_1, Qt::LeftButton);
    EXPECT_EQ(w->dw_1->RowCount() > 0, !fails);
    EXPECT_EQ(changes, "+-");
    ASSERT_FALSE(waiting_inside.empty());
    EXPECT_EQ(waiting_inside, std::vector<bool>(waiting_inside.size(), true));
    // The cursor goes with the first paint after the wait.
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::overrideCursor() == nullptr; }));
  }
  w->Close();
}

// Records each paint of a widget into `changes`: "w" painted under the wait cursor, "n" under
// the normal one.
struct paint_recorder : QObject {
  std::string& changes;
  explicit paint_recorder(std::string& c) : changes(c) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      const QCursor* cursor = QApplication::overrideCursor();
      changes += cursor && cursor->shape() == Qt::WaitCursor ? 'w' : 'n';
    }
    return false;
  }
};

// The wait cursor stays from the start of 查询's retrieve to the first paint of the rows it
// read (day totals and balances included), and goes right after that paint.
TEST_F(w_period_report_test, TheWaitCursorStaysUntilTheFirstPaintAfterARetrieve) {
  rt_test::recorded_sign sign(wait_cursor_sign());
  std::string& changes = sign.changes;
  w_period_report* w = open_detail_for_april();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  paint_recorder painted(changes);
  w->dw_1->viewport()->installEventFilter(&painted);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "the first 查询" : "查询 again");
    changes.clear();
    QTest::mouseClick(w->cb_1, Qt::LeftButton);
    ASSERT_EQ(w->dw_1->RowCount(), 7);
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes.find('w') != std::string::npos; }));
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::overrideCursor() == nullptr; }));
    // Shown at the click, taken away by the wait's end, painted once under it; nothing was
    // painted before the wait ended (the paint is the one after it).
    EXPECT_EQ(changes, "+-w");
    w->dw_1->viewport()->repaint();
    EXPECT_EQ(changes, "+-wn");
  }
  w->dw_1->viewport()->removeEventFilter(&painted);
  w->Close();
}

}  // namespace

// A fixture database for the journal windows, built by the setup tool, with a few cash
// and bank rows over three days, the data source connected and the frame open with the
// journal sheets registered; helpers that read a list as it is drawn and that answer the
// date-range dialog through its real fields.
#pragma once

#include <QMdiSubWindow>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "app/m_main.h"
#include "app/tests/app_fixture.h"
#include "app/w_mdi.h"
#include "journal/journal_editor.h"
#include "journal/journal_list.h"
#include "journal/journal_sheets.h"
#include "journal/w_count.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/message_box.h"
#include "runtime/ui/scripted_dialogs.h"
#include "runtime/ui/tests/operator_keys.h"

namespace journal_test {

// One band line of a list as drawn: a detail row (memo, running balance) or a day
// trailer ("本日合计", money in, money out, the day's net).
struct shown_line {
  std::string first;
  std::string second;
  std::string third;
  std::string fourth;
  bool operator==(const shown_line&) const = default;
};

inline void PrintTo(const shown_line& l, std::ostream* os) {
  *os << "{" << l.first << " | " << l.second << " | " << l.third << " | " << l.fourth << "}";
}

// Dates ("yyyymmdd"; the entry steps over its dashes) and text typed as keys.
using rt_test::type_date;
using rt_test::type_text;

// Answers the next date-range dialog: types both dates into its fields and clicks 确定.
inline void answer_range(rt::scripted_dialogs& dialogs, const char* start, const char* end) {
  dialogs.response_handlers.push_back([start, end](rt::window& w) {
    auto& dlg = dynamic_cast<journal::w_count&>(w);
    dlg.show();
    type_date(dlg.em_1, start);
    type_date(dlg.em_2, end);
    QTest::mouseClick(dlg.cb_1, Qt::LeftButton);
  });
}

// Clicks into a field of a row and types `text` over what it holds.
inline void type_into(rt::report_view* dw, std::int32_t row, const char* column, const char* text) {
  dw->ScrollToRow(row);
  const QRect cell = dw->cell_rect(row, column);
  ASSERT_FALSE(cell.isEmpty()) << column;
  QTest::mouseClick(dw->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  QWidget* editor = dw->editor();
  ASSERT_NE(editor, nullptr) << column;
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  type_text(editor, QString::fromUtf8(text));
}

// Today as the lists write dates.
inline std::string today_text() {
  return QDate::currentDate().toString("yyyy-MM-dd").toStdString();
}

class journal_fixture : public app_test::app_fixture {
 protected:
  void SetUp() override {
    app_test::app_fixture::SetUp();
    journal::register_journal_sheets();
    rt::install_message_sink();
    start([] {});
    // Cash: three days; bank: two days. Dates are not in insertion order on purpose for
    // none of them: the list keeps the retrieval order.
    add("2011-04-01", "现金收入", "100.00", "0", "现金");
    add("2011-04-01", "办公用品", "0", "30.50", "现金");
    add("2011-04-02", "差旅报销", "0", "20.00", "现金");
    add("2011-04-05", "零售收入", "250.00", "0", "现金");
    add("2011-04-01", "收到货款", "1000.00", "0", "银行");
    add("2011-04-03", "支付房租", "0", "400.00", "银行");
    ASSERT_EQ(rt::sqlca.commit(), 0);
    frame = new app::w_mdi;
    rt::Open(frame);
  }

  static void add(const char* date, const char* memo, const char* debit, const char* credit,
                  const char* kind) {
    ASSERT_EQ(rt::sqlca.execute(
                  "insert into 收入支出明细表 (日期, 当日序号, 凭证字号, 账户, 摘要, 借方金额, "
                  "贷方金额, 方向, 经手人, 类别, 勾对) values (?, 1, '记-1', '1001', ?, ?, ?, "
                  "'借', '张三', ?, '0')",
                  {rt::sql_text(date), rt::sql_text(memo), rt::sql_text(debit),
                   rt::sql_text(credit), rt::sql_text(kind)}),
              0)
        << rt::sqlca.SQLErrText;
  }

  // Opens a list from its menu item; null unless the sheet in front is a list (of the class
  // `class_name`, when given).
  journal::journal_list* open_from_menu(QAction* item, const char* class_name = nullptr) {
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    QCoreApplication::processEvents();
    auto* active = frame->mdi_1()->currentSubWindow();
    auto* list = active ? dynamic_cast<journal::journal_list*>(active->widget()) : nullptr;
    if (list && class_name && list->objectName().toStdString() != class_name) return nullptr;
    return list;
  }

  // The list's band lines in sight, as drawn.
  static std::vector<shown_line> shown(journal::journal_list* list) {
    std::vector<shown_line> out;
    rt::report_view* v = list->dw_1;
    for (const auto& line : v->visible_lines()) {
      if (line.band == "detail") {
        out.push_back({v->shown_text(line, "日期"), v->shown_text(line, "摘要"),
                       v->shown_text(line, "compute_1"), ""});
      } else if (line.band == "trailer.1") {
        out.push_back({v->shown_text(line, "t_1"), v->shown_text(line, "compute_3"),
                       v->shown_text(line, "compute_4"), v->shown_text(line, "compute_5")});
      }
    }
    return out;
  }

  void answer_range(const char* start, const char* end) {
    journal_test::answer_range(dialogs, start, end);
  }

  // Opens the entry form of a list by its 增加 button, shown and active; `drive` works the
  // form, which closes afterwards (as 关闭 would) unless `drive` closed it.
  void with_editor(journal::journal_list* list,
                   std::function<void(journal::journal_editor&)> drive) {
    dialogs.response_handlers.push_back([drive](rt::window& w) {
      auto& editor = dynamic_cast<journal::journal_editor&>(w);
      ASSERT_NO_FATAL_FAILURE(rt_test::activate(&editor));
      drive(editor);
      if (editor.is_open()) QTest::mouseClick(editor.cb_5, Qt::LeftButton);
    });
    QTest::mouseClick(list->cb_4, Qt::LeftButton);
  }

  rt::scripted_dialogs dialogs;
  app::w_mdi* frame = nullptr;
};

}  // namespace journal_test

// Window tests of the reference-data sheets: the fixture database of the setup tool
// (three users) connected as the program connects, dialogs answered by a script, and
// the operator's mouse clicks and typing sent as real input events. `committed` reads
// the table through a second connection, so it sees only what was committed.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "app/tests/app_fixture.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/report_view.h"
#include "runtime/ui/scripted_dialogs.h"
#include "runtime/ui/tests/operator_keys.h"

namespace refdata_test {

class refdata_fixture : public app_test::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    start([] {});
  }

  // Runs a statement on sqlca and commits it (a DELETE may find no row).
  static void exec(const std::string& sql) {
    const int rc = rt::sqlca.execute(sql, {});
    ASSERT_TRUE(rc == 0 || rc == 100) << sql << ": " << rt::sqlca.SQLErrText;
    ASSERT_EQ(rt::sqlca.commit(), 0);
  }

  // The rows of a select as sqlca sees them (its own work not yet committed included);
  // `committed` gives them as committed.
  static std::vector<std::string> seen(const std::string& sql) {
    return query_rows(rt::sqlca, sql, "~");
  }

  // Clicks a button as the operator does (a disabled button does nothing).
  static void press(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

  // Clicks the cell of `column` in `row` of the view.
  static void click_cell(rt::report_view* dw, std::int32_t row, const char* column) {
    const QRect cell = dw->cell_rect(row, column);
    ASSERT_FALSE(cell.isEmpty()) << row << " " << column;
    QTest::mouseClick(dw->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  }
  // Clicks into a cell, replaces its text by typing and ends with Return.
  static void type_cell(rt::report_view* dw, std::int32_t row, const char* column,
                        const std::string& text) {
    click_cell(dw, row, column);
    auto* edit = qobject_cast<QLineEdit*>(dw->editor());
    ASSERT_NE(edit, nullptr) << column;
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.empty()) {
      QTest::keyClick(edit, Qt::Key_Delete);
    } else {
      rt_test::type_text(edit, QString::fromStdString(text));
    }
    QTest::keyClick(edit, Qt::Key_Return);
  }

  rt::scripted_dialogs dialogs;
};

}  // namespace refdata_test

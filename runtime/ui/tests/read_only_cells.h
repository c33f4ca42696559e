// For window tests of the controls no window saves: every value a control holds, and the
// ways an operator tries to change a cell (typing over it, erasing it, pasting over it),
// each sent as real key presses into the cell's editor.
#pragma once

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "runtime/ui/report_cells.h"
#include "runtime/ui/report_view.h"
#include "runtime/ui/tests/operator_keys.h"

namespace rt_test {

// Every value of every row and column, as text ("~" for null).
inline std::vector<std::string> all_values(rt::report_control& control) {
  std::vector<std::string> out;
  const int columns = static_cast<int>(control.definition().columns().size());
  for (std::int32_t r = 1; r <= control.RowCount(); ++r) {
    for (int c = 1; c <= columns; ++c) out.push_back(control.GetItem(r, c).to_text().value_or("~"));
  }
  return out;
}

// Clicks into `column` of `row` (the cell is reached: its editor shows the value), then types
// `typed` over the text and presses Return, erases it with Delete and Backspace, pastes
// `pasted` from the clipboard with Ctrl+V and leaves with Tab.
inline void try_to_change(rt::report_view* dw, std::int32_t row, const std::string& column,
                          const QString& typed, const QString& pasted) {
  dw->ScrollToRow(row);
  const QRect cell = dw->cell_rect(row, rt::report_cells::detail_object(*dw, column));
  ASSERT_FALSE(cell.isEmpty()) << column;
  QTest::mouseClick(dw->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  auto* edit = qobject_cast<QLineEdit*>(dw->editor());
  ASSERT_NE(edit, nullptr) << column << ": the cell cannot be reached";
  const QString shown = edit->text();
  EXPECT_FALSE(shown.isEmpty()) << column << ": the editor shows nothing to read";
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  type_text(edit, typed);
  QTest::keyClick(edit, Qt::Key_Return);
  if ((edit = qobject_cast<QLineEdit*>(dw->editor()))) {
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text().toStdString(), shown.toStdString()) << column;
    QTest::keyClick(edit, Qt::Key_Tab);
  }
}

}  // namespace rt_test

// The sheets that show a report for a date range, the period reports and the trend chart:
// 开始日期 (em_1, opened on the first of the month) and 结束日期 (em_2, today) over the
// report control, the sheet's first command button (cb_1) beside them and 关闭 (cb_3).
// Each sheet places 关闭 and its other buttons and links them into the tab order after
// cb_1; the entries come first.
#pragma once

#include <QLabel>
#include <QPushButton>

#include "runtime/ui/date_mask.h"
#include "runtime/ui/report_view.h"
#include "runtime/ui/window.h"
#include "sheetkit/sheet.h"

namespace reconcile {

class date_range_sheet : public rt::window {
 public:
  void open_event() override;
  void cb_3_clicked();  // 关闭

  QPushButton* cb_3;
  QPushButton* cb_1;
  rt::date_mask* em_2;  // 结束日期
  rt::date_mask* em_1;  // 开始日期
  QLabel* st_2;
  QLabel* st_1;
  rt::report_view* dw_1;

 protected:
  // The sheet of the description, its first button reading `cb_1_text`.
  date_range_sheet(const sheetkit::sheet& sheet, const char* cb_1_text);
};

}  // namespace reconcile

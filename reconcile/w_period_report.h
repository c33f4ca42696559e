// The period report sheets "现金日记账统计表" (w_xjrjztj), "银行存款日记账统计表"
// (w_yhckrjztj) and "收入支出明细表" (w_szmxb): one design that differs only in title, report
// definition and width, as their descriptions give them (reconcile_sheets.h). 查询 retrieves the
// journal rows from the start to the end date, both included (a start after the end gives no rows);
// 导出 saves what is shown as a workbook. Nothing is written to the database.
#pragma once

#include <QPushButton>

#include "reconcile/date_range_sheet.h"

namespace reconcile {

class w_period_report : public date_range_sheet {
 public:
  explicit w_period_report(const sheetkit::sheet& sheet);

  void cb_1_clicked();  // 查询
  void cb_2_clicked();  // 导出

  QPushButton* cb_2;
};

}  // namespace reconcile

// The bank reconciliation sheet "银行存款对账": the bank rows of the journal (dw_1) above the
// statement lines (dw_2), both filtered from a start date on, open rows only unless the box
// asks for ticked rows too. 自动对账 ticks pairs of equal amounts one to one, 全部勾对 ticks
// every shown row (both under the wait cursor); rows already ticked keep their 勾对日期.
// 确定 writes the ticks of both sides in one save of the kit's save rule: all or nothing.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "reconcile/reconcile_sheets.h"
#include "runtime/report/report_value.h"
#include "runtime/ui/date_mask.h"
#include "runtime/ui/report_view.h"
#include "runtime/ui/window.h"

namespace reconcile {

class w_yhckdz : public rt::window {
 public:
  explicit w_yhckdz(const sheetkit::sheet& sheet = sheets::w_yhckdz);

  void open_event() override;
  void u_post();
  // cbx_1.clicked and em_2.modified: filters the rows held again, in place.
  void ue_filter();
  void cb_6_clicked();  // 自动对账
  void cb_2_clicked();  // 全部勾对
  void cb_5_clicked();  // 刷新 and 全部取消
  void cb_1_clicked();  // 确定
  void cb_3_clicked();  // 关闭

  QPushButton* cb_6;
  QPushButton* cb_5;
  QPushButton* cb_4;
  QPushButton* cb_2;
  QCheckBox* cbx_1;
  rt::report_view* dw_2;
  QPushButton* cb_3;
  QPushButton* cb_1;
  rt::date_mask* em_2;  // 对账起始日期
  rt::date_mask* em_1;  // 本次对账日期
  QLabel* st_2;
  QLabel* st_1;
  rt::report_view* dw_1;
  QGroupBox* gb_1;
  QGroupBox* gb_2;

 private:
  std::string filter_text() const;

  rt::date_value filtered_from_;
};

}  // namespace reconcile

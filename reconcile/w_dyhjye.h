// The daily balance trend chart "资金流动趋势图": 统计 checks that the start date is not
// after the end date, retrieves one point per day of the range that has journal rows,
// valued at the balance of every journal row (cash and bank) up to the end of that day, and
// names the range in the graph's title. It writes nothing to the database.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <string>

#include "runtime/report/report_value.h"
#include "runtime/ui/date_mask.h"
#include "runtime/ui/report_view.h"
#include "runtime/ui/window.h"

namespace reconcile {

class w_dyhjye : public rt::window {
 public:
  w_dyhjye();

  void open_event() override;
  void cb_1_clicked();  // 统计
  void cb_3_clicked();  // 关闭

  // The graph title for a range: "2011年04月01日至2011年04月30日 当日合计余额".
  static std::string range_title(const rt::date_value& ks, const rt::date_value& js);

  QPushButton* cb_3;
  QPushButton* cb_1;
  rt::date_mask* em_2;  // 结束日期
  rt::date_mask* em_1;  // 开始日期
  QLabel* st_2;
  QLabel* st_1;
  rt::report_view* dw_1;
};

}  // namespace reconcile

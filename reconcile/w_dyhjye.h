// The daily balance trend chart "资金流动趋势图": 统计 checks that the start date is not
// after the end date, retrieves one point per day of the range that has journal rows,
// valued at the balance of every journal row (cash and bank) up to the end of that day, and
// names the range in the graph's title. It writes nothing to the database.
#pragma once

#include <string>

#include "reconcile/date_range_sheet.h"
#include "reconcile/reconcile_sheets.h"
#include "runtime/report/report_value.h"

namespace reconcile {

class w_dyhjye : public date_range_sheet {
 public:
  explicit w_dyhjye(const sheetkit::sheet& sheet = sheets::w_dyhjye);

  void cb_1_clicked();  // 统计

  // The graph title for a range: "2011年04月01日至2011年04月30日 当日合计余额".
  static std::string range_title(const rt::date_value& ks, const rt::date_value& js);
};

}  // namespace reconcile

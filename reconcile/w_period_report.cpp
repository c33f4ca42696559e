// The period report sheets; see w_period_report.h.
#include "reconcile/w_period_report.h"

#include "runtime/ui/window_controls.h"
#include "sheetkit/export_with_dialog.h"

namespace reconcile {

// Retrieves a report for the two entered dates and exports it; the sheet passed in decides which
// report that is, so the handlers hold nothing specific to one.
w_period_report::w_period_report(const sheetkit::sheet& sheet)
    : date_range_sheet(sheet, "查询"), cb_2(rt::command_button(this, "导出")) {
  place(cb_2, 1719, 88, 302, 92);
  // The inherited button moves right by the width of cb_2: 1719 + 302 = 2021.
  place(cb_3, 2021, 88, 302, 92);
  rt::set_tab_order({cb_1, cb_2, cb_3, dw_1});
  connect(cb_1, &QPushButton::clicked, this, [this] { cb_1_clicked(); });
  connect(cb_2, &QPushButton::clicked, this, [this] { cb_2_clicked(); });
}

void w_period_report::cb_1_clicked() {
  dw_1->Retrieve(
      {rt::report_value::of_date(em_1->date()), rt::report_value::of_date(em_2->date())});
}

void w_period_report::cb_2_clicked() { sheetkit::export_with_dialog(*dw_1); }

}  // namespace reconcile

// The date range sheets; see date_range_sheet.h.
#include "reconcile/date_range_sheet.h"

#include "runtime/sql/transaction.h"
#include "runtime/text/rt_functions.h"
#include "runtime/ui/window_controls.h"

namespace reconcile {

// Only 关闭 is connected here; cb_1 gets its text and place but no click handler, so a sheet has to
// connect its own.
date_range_sheet::date_range_sheet(const sheetkit::sheet& sheet, const char* cb_1_text)
    : rt::window(rt::window_type::main),
      cb_3(rt::command_button(this, "关闭")),
      cb_1(rt::command_button(this, cb_1_text)),
      em_2(new rt::date_mask(this, rt::Today())),
      em_1(new rt::date_mask(this, rt::first_of_month())),
      st_2(rt::static_text(this, "结束日期")),
      st_1(rt::static_text(this, "开始日期")),
      dw_1(new rt::report_view(this)) {
  setObjectName(QString::fromUtf8(sheet.class_name));
  setWindowTitle(QString::fromUtf8(sheet.title));
  rt::lay_out_window(*this, sheet.window_width, 1936);
  place(st_1, 87, 116, 265, 52);
  place(em_1, 352, 96, 370, 92);
  place(st_2, 754, 112, 265, 52);
  place(em_2, 1038, 92, 370, 92);
  place(cb_1, 1422, 88, 302, 92);
  // With a report width of 2747 the control ends at 32 + 2747 = 2779, inside a window 2825 wide.
  place(dw_1, 32, 248, sheet.report_width, 1576);
  dw_1->set_dataobject(sheet.dataobject);
  // No sheet of this family writes: what it shows is what the database holds.
  dw_1->set_read_only(true);
  // Qt's default tab order follows creation, and the members create em_2 before em_1, so without
  // this the end date would come first.
  rt::set_tab_order({em_1, em_2, cb_1});
  connect(cb_3, &QPushButton::clicked, this, [this] { cb_3_clicked(); });
}

void date_range_sheet::open_event() { dw_1->SetTransObject(rt::sqlca); }

void date_range_sheet::cb_3_clicked() { Close(); }

}  // namespace reconcile

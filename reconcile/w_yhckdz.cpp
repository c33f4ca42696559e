// The bank reconciliation; see w_yhckdz.h.
#include "reconcile/w_yhckdz.h"

#include "reconcile/auto_match.h"
#include "runtime/message/wait_sign.h"
#include "runtime/result_codes.h"
#include "runtime/sql/transaction.h"
#include "runtime/text/rt_functions.h"
#include "runtime/ui/message_box.h"
#include "runtime/ui/window_controls.h"
#include "sheetkit/ask_to_save.h"
#include "sheetkit/save_step.h"

namespace reconcile {

// Reconciles two lists by ticking rows in the report controls, where ticks stay pending until
// cb_1_clicked saves both sides. Opening connects the controls to the transaction and posts
// u_post, which sets the filter and retrieves. After that em_2 and cbx_1 only change which of the
// rows held are shown, while em_1 supplies the date for new ticks.
w_yhckdz::w_yhckdz(const sheetkit::sheet& sheet)
    : rt::window(rt::window_type::main),
      cb_6(rt::command_button(this, "自动对账")),
      cb_5(rt::command_button(this, "刷新")),
      cb_4(rt::command_button(this, "全部取消")),
      cb_2(rt::command_button(this, "全部勾对")),
      cbx_1(new QCheckBox(QString::fromUtf8("包含已勾对记录"), this)),
      dw_2(new rt::report_view(this)),
      cb_3(rt::command_button(this, "关闭")),
      cb_1(rt::command_button(this, "确定")),
      em_2(new rt::date_mask(
          this, rt::date_value{rt::Today().year(), std::chrono::January, std::chrono::day(1)})),
      em_1(new rt::date_mask(this, rt::Today())),
      st_2(rt::static_text(this, "对账起始日期")),
      st_1(rt::static_text(this, "本次对账日期")),
      dw_1(new rt::report_view(this)),
      gb_1(rt::frame_box(this, "银行日记账")),
      gb_2(rt::frame_box(this, "银行对账单")) {
  setObjectName(QString::fromUtf8(sheet.class_name));
  setWindowTitle(QString::fromUtf8(sheet.title));
  rt::lay_out_window(*this, 3579, 2540);
  place(st_1, 91, 84, 370, 52);
  place(em_1, 466, 60, 370, 92);
  place(st_2, 1001, 84, 370, 52);
  place(em_2, 1376, 60, 370, 92);
  place(cbx_1, 1874, 84, 512, 64);
  place(cb_1, 2793, 60, 302, 92);
  place(cb_3, 3095, 60, 302, 92);
  place(gb_1, 14, 220, 3525, 872);
  place(dw_1, 73, 284, 3415, 764);
  place(gb_2, 18, 1108, 3515, 1176);
  place(dw_2, 78, 1188, 3406, 1052);
  place(cb_2, 41, 2320, 457, 92);
  place(cb_4, 494, 2320, 457, 92);
  place(cb_5, 946, 2320, 457, 92);
  place(cb_6, 1403, 2320, 457, 92);
  dw_1->set_dataobject("dw_yhrjz");
  dw_2->set_dataobject("dw_yhdzdgd");
  // Starts equal to the entry, so that leaving it unchanged does not filter.
  filtered_from_ = em_2->date();

  rt::set_tab_order({em_1, em_2, cbx_1, cb_1, cb_3, dw_1, dw_2, cb_2, cb_4, cb_5, cb_6});

  // A statement line ticked by hand gets the tick date, so that no tick is written without
  // its date.
  dw_2->on_itemchanged = [this](std::int32_t row, const std::string& column,
                                const std::string& data) {
    // Unticking leaves the date in place, so a line dated 2011-03-31 that is unticked and ticked
    // again keeps 2011-03-31.
    if (column == "勾对" && data == "1" && !dw_2->GetItemDate(row, "勾对日期")) {
      dw_2->SetItem(row, "勾对日期", rt::report_value::of_date(em_1->date()));
    }
    return rt::itemchanged::accept;
  };
  connect(cbx_1, &QCheckBox::clicked, this, [this] { ue_filter(); });
  // em_2.modified: the start date was changed and the entry left (Enter, Tab, a click).
  connect(em_2, &rt::date_mask::editingFinished, this, [this] {
    // An impossible date such as 2011-02-30 does not filter either, because date() still returns
    // the last valid one.
    if (em_2->date() != filtered_from_) ue_filter();
  });
  connect(cb_6, &QPushButton::clicked, this, [this] { cb_6_clicked(); });
  connect(cb_2, &QPushButton::clicked, this, [this] { cb_2_clicked(); });
  connect(cb_5, &QPushButton::clicked, this, [this] { cb_5_clicked(); });
  // Cancelling is the same retrieval as refreshing: it drops pending ticks but does not untick
  // rows saved as ticked.
  connect(cb_4, &QPushButton::clicked, this, [this] { cb_5_clicked(); });
  connect(cb_1, &QPushButton::clicked, this, [this] { cb_1_clicked(); });
  connect(cb_3, &QPushButton::clicked, this, [this] { cb_3_clicked(); });
}

void w_yhckdz::open_event() {
  dw_1->SetTransObject(rt::sqlca);
  dw_2->SetTransObject(rt::sqlca);
  // The posted call runs after this handler has returned, when both controls have their
  // transaction.
  PostEvent([this] { u_post(); });
}

// Dates are compared as text, which works because year-first text of fixed width sorts in date
// order. With 2011-04-01 entered, a row of that day passes and one of 2011-03-31 does not.
std::string w_yhckdz::filter_text() const {
  // The date edit holds only valid dates, so the text is always "yyyy-mm-dd".
  const std::string rq = rt::String(em_2->date()).value_or("");
  if (cbx_1->isChecked()) return "string(日期,'yyyy-mm-dd')>='" + rq + "' ";
  return "string(日期,'yyyy-mm-dd')>='" + rq + "' and 勾对 ='0'";
}

void w_yhckdz::u_post() {
  // The filter first, so that the retrieved rows come in filtered.
  ue_filter();
  dw_1->Retrieve();
  dw_2->Retrieve();
}

void w_yhckdz::ue_filter() {
  // Recorded on every filter run, including those from the box, so that the check in the em_2
  // handler compares with the date really in use.
  filtered_from_ = em_2->date();
  const std::string f = filter_text();
  dw_2->SetFilter(f);
  dw_1->SetFilter(f);
  dw_1->Filter();
  dw_2->Filter();
}

void w_yhckdz::cb_6_clicked() {
  const rt::wait_scope matching;
  // With open receipts 2 and 5 of 100.00 and a single open credit of 100.00, only receipt 2 is
  // ticked and 5 stays open.
  auto_match(*dw_1, *dw_2, rt::report_value::of_date(em_1->date()));
}

void w_yhckdz::cb_2_clicked() {
  const rt::wait_scope ticking;
  const rt::report_value rq = rt::report_value::of_date(em_1->date());
  tick_all(*dw_1, rq);
  tick_all(*dw_2, rq);
}

// The rows held are replaced without a question, so unsaved ticks on both sides are lost.
void w_yhckdz::cb_5_clicked() {
  dw_1->Retrieve();
  dw_2->Retrieve();
}

void w_yhckdz::cb_1_clicked() {
  if (!sheetkit::ask_to_save({dw_1, dw_2}, "您确定要保存勾对信息吗?")) return;
  // Both controls go into one call: if the statement side is refused, the journal side is rolled
  // back too and every tick stays pending, so the save can be tried again.
  if (!sheetkit::save({.controls = {dw_1, dw_2}}, "保存失败")) return;
  rt::MessageBox("提示", "保存成功");
}

void w_yhckdz::cb_3_clicked() { Close(); }

}  // namespace reconcile

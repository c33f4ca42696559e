// A journal list sheet; see journal_list.h.
#include "journal/journal_list.h"

#include <any>

#include "journal/journal_editor.h"
#include "journal/w_count.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/message_object.h"
#include "runtime/ui/window_controls.h"
#include "sheetkit/export_with_dialog.h"

namespace journal {

// sheet_ is a reference that cb_4_clicked() still reads later, so the description must outlive the
// window; the registered ones are namespace-scope constants.
journal_list::journal_list(const sheetkit::sheet& sheet)
    : rt::window(rt::window_type::main),
      cb_4(rt::command_button(this, "增加")),
      cb_1(rt::command_button(this, "查询")),
      cb_2(rt::command_button(this, "导出")),
      cb_3(rt::command_button(this, "关闭")),
      dw_1(new rt::report_view(this)),
      sheet_(sheet) {
  setObjectName(QString::fromUtf8(sheet.class_name));
  setWindowTitle(QString::fromUtf8(sheet.title));
  rt::lay_out_window(*this, sheet.window_width, 1936);
  place(cb_4, 82, 92, 302, 92);
  place(cb_1, 384, 92, 302, 92);
  place(cb_2, 681, 92, 302, 92);
  place(cb_3, 983, 92, 302, 92);
  place(dw_1, 32, 248, sheet.report_width, 1576);
  dw_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  dw_1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  rt::set_tab_order({dw_1, cb_1, cb_2, cb_3, cb_4});
  dw_1->set_dataobject(sheet.dataobject);
  // The list never writes: what it shows is what the database holds.
  dw_1->set_read_only(true);
  connect(cb_1, &QPushButton::clicked, this, [this] { cb_1_clicked(); });
  connect(cb_2, &QPushButton::clicked, this, [this] { cb_2_clicked(); });
  connect(cb_3, &QPushButton::clicked, this, [this] { cb_3_clicked(); });
  connect(cb_4, &QPushButton::clicked, this, [this] { cb_4_clicked(); });
}

// Only the transaction is set here; the rows come from activate_event(), which needs it in place.
void journal_list::open_event() { dw_1->SetTransObject(rt::sqlca); }

void journal_list::activate_event() { dw_1->Retrieve(); }

// Both sides are compared as text, which follows date order because yyyy-mm-dd is zero-padded with
// the year first. With ks 2011-04-02, a row of 2011-04-02 passes and one of 2011-04-01 does not.
std::string journal_list::range_filter(const str_rq& range) {
  return "string(日期,'yyyy-mm-dd') >='" + rt::String(range.ks, "yyyy-mm-dd").value_or("") +
         "' and string(日期,'yyyy-mm-dd') <='" + rt::String(range.js, "yyyy-mm-dd").value_or("") +
         "'";
}

void journal_list::cb_1_clicked() {
  w_count dialog;
  rt::Open(dialog, this);
  const std::any& returned = rt::Message().ObjectParm;
  // The pointer form of any_cast gives null when the dialog handed back no str_rq; the filter and
  // the last range then stay as they were.
  const auto* range = std::any_cast<str_rq>(&returned);
  if (!range) return;
  // Copied out of the shared message object, so the range no longer depends on what a later window
  // leaves there.
  str_tjrq = *range;
  dw_1->SetFilter(range_filter(*str_tjrq));
  dw_1->Filter();
}

void journal_list::cb_2_clicked() { sheetkit::export_with_dialog(*dw_1); }

void journal_list::cb_3_clicked() { Close(); }

void journal_list::cb_4_clicked() {
  // The description must name an editor, as both registered lists do. The editor can be a local
  // because Open() returns only after this modal window has closed.
  journal_editor editor(*sheet_.editor);
  rt::Open(editor, this);
}

}  // namespace journal

// A journal list sheet; see journal_list.h.
#include "journal/journal_list.h"

#include <any>

#include "app/window_fonts.h"
#include "journal/export_with_dialog.h"
#include "journal/w_count.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/message_object.h"

namespace journal {

journal_list::journal_list(const char* title, const char* dataobject)
    : rt::window(rt::window_type::main),
      cb_4(new QPushButton(QString::fromUtf8("增加"), this)),
      cb_1(new QPushButton(QString::fromUtf8("查询"), this)),
      cb_2(new QPushButton(QString::fromUtf8("导出"), this)),
      cb_3(new QPushButton(QString::fromUtf8("关闭"), this)),
      dw_1(new rt::report_view(this)) {
  setWindowTitle(QString::fromUtf8(title));
  setFont(app::window_fonts::song_10());
  set_design_size(2825, 1936);
  place(cb_4, 82, 92, 302, 92);
  place(cb_1, 384, 92, 302, 92);
  place(cb_2, 681, 92, 302, 92);
  place(cb_3, 983, 92, 302, 92);
  place(dw_1, 32, 248, 2747, 1576);
  dw_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  dw_1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  for (QPushButton* b : {cb_4, cb_1, cb_2, cb_3}) b->setAutoDefault(false);
  setTabOrder(dw_1, cb_1);
  setTabOrder(cb_1, cb_2);
  setTabOrder(cb_2, cb_3);
  setTabOrder(cb_3, cb_4);
  dw_1->set_dataobject(dataobject);
  connect(cb_1, &QPushButton::clicked, this, [this] { cb_1_clicked(); });
  connect(cb_2, &QPushButton::clicked, this, [this] { cb_2_clicked(); });
  connect(cb_3, &QPushButton::clicked, this, [this] { cb_3_clicked(); });
  connect(cb_4, &QPushButton::clicked, this, [this] { cb_4_clicked(); });
}

void journal_list::open_event() { dw_1->SetTransObject(rt::sqlca); }

void journal_list::activate_event() { dw_1->Retrieve(); }

std::string journal_list::range_filter(const str_rq& range) {
  return "string(日期,'yyyy-mm-dd') >='" + rt::String(range.ks, "yyyy-mm-dd").value_or("") +
         "' and string(日期,'yyyy-mm-dd') <='" + rt::String(range.js, "yyyy-mm-dd").value_or("") +
         "'";
}

void journal_list::cb_1_clicked() {
  w_count dialog;
  rt::Open(dialog, this);
  const std::any& returned = rt::Message().ObjectParm;
  const auto* range = std::any_cast<str_rq>(&returned);
  if (!range) return;
  str_tjrq = *range;
  dw_1->SetFilter(range_filter(*str_tjrq));
  dw_1->Filter();
}

void journal_list::cb_2_clicked() { export_with_dialog(*dw_1); }

void journal_list::cb_3_clicked() { Close(); }

void journal_list::cb_4_clicked() { open_editor(); }

}  // namespace journal

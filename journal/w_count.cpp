// The date-range dialog; see w_count.h.
#include "journal/w_count.h"

#include <QGuiApplication>
#include <QScreen>
#include <string>

#include "app/window_fonts.h"
#include "runtime/ui/message_box.h"

namespace journal {
namespace {

QDateEdit* date_edit(QWidget* parent, const std::string& text) {
  auto* edit = new QDateEdit(parent);
  edit->setDisplayFormat("yyyy-MM-dd");
  edit->setCalendarPopup(true);
  edit->setDate(QDate::fromString(QString::fromStdString(text), "yyyy-MM-dd"));
  return edit;
}

}  // namespace

w_count::w_count()
    : rt::window(rt::window_type::response),
      st_1(new QLabel(QString::fromUtf8("开始日期"), this)),
      em_1(date_edit(this, rt::String(rt::Today(), "yyyy-mm").value_or("") + "-01")),
      st_2(new QLabel(QString::fromUtf8("结束日期"), this)),
      em_2(date_edit(this, rt::String(rt::Today(), "yyyy-mm-dd").value_or(""))),
      cb_1(new QPushButton(QString::fromUtf8("确定"), this)) {
  setObjectName("w_count");
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setFont(app::window_fonts::song_10());
  set_design_size(1765, 204);
  setFixedSize(size());
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  place(st_1, 41, 80, 293, 56);
  place(em_1, 320, 56, 402, 92);
  place(st_2, 750, 72, 293, 56);
  place(em_2, 1010, 48, 402, 92);
  place(cb_1, 1440, 48, 261, 88);
  cb_1->setAutoDefault(false);
  setTabOrder(em_1, em_2);
  setTabOrder(em_2, cb_1);
  connect(cb_1, &QPushButton::clicked, this, [this] { cb_1_clicked(); });
}

void w_count::cb_1_clicked() {
  // Both fields hold valid dates in "yyyy-mm-dd", so text order is date order.
  const std::string ks = em_1->date().toString("yyyy-MM-dd").toStdString();
  const std::string js = em_2->date().toString("yyyy-MM-dd").toStdString();
  if (ks.empty() || js.empty() || ks > js) {
    rt::MessageBox("提示", "开始日期应小于或等于结束日期");
    return;
  }
  rq.ks = *rt::Date(ks);
  rq.js = *rt::Date(js);
  CloseWithReturn(rq);
}

}  // namespace journal

// The date-range dialog of the journal lists: a modal window without title bar holding a
// start and an end date (valid dates only), opened on the first day of the current month
// and today. 确定 hands the range back through Message.ObjectParm (a str_rq) when the start
// is not after the end; otherwise it says so and stays open.
#pragma once

#include <QLabel>
#include <QPushButton>

#include "journal/str_rq.h"
#include "runtime/ui/date_mask.h"
#include "runtime/ui/window.h"

namespace journal {

class w_count : public rt::window {
 public:
  w_count();

  void cb_1_clicked();

  QLabel* st_1;
  rt::date_mask* em_1;
  QLabel* st_2;
  rt::date_mask* em_2;
  QPushButton* cb_1;
  str_rq rq{};
};

}  // namespace journal

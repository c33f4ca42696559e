// The bank journal list ("银行存款日记账"): the 银行 rows of dw_yhckrjzxg; 增加 opens w_yhdz_add.
#pragma once

#include "journal/journal_list.h"

namespace journal {

class w_yhckxg : public journal_list {
 public:
  w_yhckxg();

 protected:
  void open_editor() override;
};

}  // namespace journal

// The cash journal list ("现金日记账"): the 现金 rows of dw_xjrjzxg; 增加 opens w_xjrjz_add.
#pragma once

#include "journal/journal_list.h"

namespace journal {

class w_xjrjzxg : public journal_list {
 public:
  w_xjrjzxg();

 protected:
  void open_editor() override;
};

}  // namespace journal

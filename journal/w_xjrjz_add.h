// The cash journal entry editor ("现金日记账", dw_xjrjz): makes 现金 rows. Opened by 增加
// from the cash list; it starts with a new row only when the journal holds no cash row.
#pragma once

#include "journal/journal_editor.h"

namespace journal {

class w_xjrjz_add : public journal_editor {
 public:
  w_xjrjz_add() : journal_editor("现金日记账", "dw_xjrjz", false) { setObjectName("w_xjrjz_add"); }
};

}  // namespace journal

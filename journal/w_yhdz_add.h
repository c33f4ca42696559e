// The bank journal entry editor ("银行存款日记账", dw_yhckrjz): makes 银行 rows. Opened by 增加
// from the bank list; it always starts with a new row.
#pragma once

#include "journal/journal_editor.h"

namespace journal {

class w_yhdz_add : public journal_editor {
 public:
  w_yhdz_add() : journal_editor("银行存款日记账", "dw_yhckrjz", true) {
    setObjectName("w_yhdz_add");
  }
};

}  // namespace journal

// The bank journal list; see w_yhckxg.h.
#include "journal/w_yhckxg.h"

#include "journal/w_yhdz_add.h"

namespace journal {

w_yhckxg::w_yhckxg() : journal_list("银行存款日记账", "dw_yhckrjzxg") { setObjectName("w_yhckxg"); }

void w_yhckxg::open_editor() {
  w_yhdz_add editor;
  rt::Open(editor, this);
}

}  // namespace journal

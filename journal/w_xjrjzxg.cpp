// The cash journal list; see w_xjrjzxg.h.
#include "journal/w_xjrjzxg.h"

#include "journal/w_xjrjz_add.h"

namespace journal {

w_xjrjzxg::w_xjrjzxg() : journal_list("现金日记账", "dw_xjrjzxg") { setObjectName("w_xjrjzxg"); }

void w_xjrjzxg::open_editor() {
  w_xjrjz_add editor;
  rt::Open(editor, this);
}

}  // namespace journal

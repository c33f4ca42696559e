// The journal sheets; see journal_sheets.h. The lists share one layout (journal_list), the
// editors another (journal_editor); what differs is here.
#include "journal/journal_sheets.h"

#include "journal/journal_list.h"

namespace journal::sheets {

using sheetkit::sheet;

// Class name, title, definition, window and report widths, editor, always a new row: see
// sheetkit::sheet. The cash editor starts with a new row only when it finds no row.
constexpr sheet w_xjrjz_add{"w_xjrjz_add", "现金日记账", "dw_xjrjz", 2405, 2331};
constexpr sheet w_yhdz_add{"w_yhdz_add", "银行存款日记账", "dw_yhckrjz", 2405, 2331, nullptr, true};
constexpr sheet w_xjrjzxg{"w_xjrjzxg", "现金日记账", "dw_xjrjzxg", 2825, 2747, &w_xjrjz_add};
constexpr sheet w_yhckxg{"w_yhckxg", "银行存款日记账", "dw_yhckrjzxg", 2825, 2747, &w_yhdz_add};

}  // namespace journal::sheets

namespace journal {

void register_journal_sheets() {
  sheetkit::register_sheets<journal_list>({&sheets::w_xjrjzxg, &sheets::w_yhckxg});
}

}  // namespace journal

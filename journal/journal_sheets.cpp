// The journal sheets; see journal_sheets.h. The lists share one layout (journal_list), the
// editors another (journal_editor); what differs is here.
#include "journal/journal_sheets.h"

#include "journal/journal_list.h"

namespace journal::sheets {

using sheetkit::sheet;

// See sheetkit::sheet. The cash editor starts with a new row only when it finds no row.
constexpr sheet w_xjrjz_add{.class_name = "w_xjrjz_add",
                            .title = "现金日记账",
                            .dataobject = "dw_xjrjz",
                            .window_width = 2405,
                            .report_width = 2331};
constexpr sheet w_yhdz_add{.class_name = "w_yhdz_add",
                           .title = "银行存款日记账",
                           .dataobject = "dw_yhckrjz",
                           .window_width = 2405,
                           .report_width = 2331,
                           .always_new_row = true};
constexpr sheet w_xjrjzxg{.class_name = "w_xjrjzxg",
                          .title = "现金日记账",
                          .dataobject = "dw_xjrjzxg",
                          .window_width = 2825,
                          .report_width = 2747,
                          .editor = &w_xjrjz_add};
constexpr sheet w_yhckxg{.class_name = "w_yhckxg",
                         .title = "银行存款日记账",
                         .dataobject = "dw_yhckrjzxg",
                         .window_width = 2825,
                         .report_width = 2747,
                         .editor = &w_yhdz_add};

}  // namespace journal::sheets

namespace journal {

void register_journal_sheets() {
  sheetkit::register_sheets<journal_list>({&sheets::w_xjrjzxg, &sheets::w_yhckxg});
}

}  // namespace journal

// The journal's sheets, each declared once: the cash and bank journal lists that the menu
// opens, and the entry editors that their 增加 opens (modal, never from the menu).
#pragma once

#include "sheetkit/sheet.h"

namespace journal {
namespace sheets {

extern const sheetkit::sheet w_xjrjzxg;    // 现金日记账: the cash journal list
extern const sheetkit::sheet w_yhckxg;     // 银行存款日记账: the bank journal list
extern const sheetkit::sheet w_xjrjz_add;  // the cash entry editor
extern const sheetkit::sheet w_yhdz_add;   // the bank entry editor

}  // namespace sheets

// Registers the lists with the menu's sheet registry.
void register_journal_sheets();

}  // namespace journal

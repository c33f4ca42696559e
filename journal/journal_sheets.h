// Registers the journal sheets with the menu's sheet registry.
#pragma once

namespace journal {

// w_xjrjzxg (cash journal) and w_yhckxg (bank journal, also the bank statement item).
void register_journal_sheets();

}  // namespace journal

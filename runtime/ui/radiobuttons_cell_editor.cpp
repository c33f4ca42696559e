// The radio button editor; see radiobuttons_cell_editor.h.
#include "runtime/ui/radiobuttons_cell_editor.h"

#include <algorithm>

#include "runtime/report/report_control.h"

namespace rt {

// Gives a radio button column its drop-down editor, filled on construction, and finds the value a
// click or key press stores. The two static lookups need no editor object: each reads the code
// table afresh through the cell's control and returns an entry's second half, or nullopt for an
// empty table.
radiobuttons_cell_editor::radiobuttons_cell_editor(QObject* owner, QWidget* parent,
                                                   edited_cell cell)
    : combo_cell_editor(owner, parent, std::move(cell)) {
  fill_from_code_table();
}

std::optional<std::string> radiobuttons_cell_editor::value_at(const edited_cell& cell,
                                                              std::size_t index) {
  const auto table = cell.control->code_table(cell.column);
  if (table.empty()) return std::nullopt;
  // The empty table has returned already; otherwise size() - 1 would wrap round.
  return table[std::min(index, table.size() - 1)].second;
}

std::optional<std::string> radiobuttons_cell_editor::next_value(const edited_cell& cell) {
  const auto table = cell.control->code_table(cell.column);
  if (table.empty()) return std::nullopt;
  const auto now = cell.control->GetItemString(cell.row, cell.column);
  const auto on = std::find_if(table.begin(), table.end(),
                               [&](const auto& entry) { return now && entry.second == *now; });
  // Of three entries, the second on gives (1 + 1) % 3 = 2, the third 3 % 3 = 0.
  const std::size_t index =
      on == table.end() ? 0 : static_cast<std::size_t>(on - table.begin() + 1) % table.size();
  return table[index].second;
}

}  // namespace rt

// The drop-down child report editor; see dddw_cell_editor.h.
#include "runtime/ui/dddw_cell_editor.h"

#include "runtime/report/report_control.h"

namespace rt {

// Builds the drop-down's list once the base holds the cell: each child report row gives a pair of
// displayed text and stored text.
dddw_cell_editor::dddw_cell_editor(QObject* owner, QWidget* parent, edited_cell cell)
    : combo_cell_editor(owner, parent, std::move(cell)) {
  report_control& control = *this->cell().control;
  std::vector<std::pair<std::string, std::string>> entries;
  // Without a child report the list is filled empty.
  if (report_control* child = control.child_report(this->cell().column)) {
    const std::string display = control.property(this->cell().object, "dddw.displaycolumn");
    const std::string data = control.property(this->cell().object, "dddw.datacolumn");
    // Rows count from 1; a null item becomes empty text.
    for (std::int32_t r = 1; r <= child->RowCount(); ++r) {
      entries.emplace_back(child->GetItemString(r, display).value_or(""),
                           child->GetItemString(r, data).value_or(""));
    }
  }
  fill(entries);
}

}  // namespace rt

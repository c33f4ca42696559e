// The drop-down list editor; see ddlb_cell_editor.h.
#include "runtime/ui/ddlb_cell_editor.h"

namespace rt {

ddlb_cell_editor::ddlb_cell_editor(QObject* owner, QWidget* parent, edited_cell cell)
    : combo_cell_editor(owner, parent, std::move(cell)) {
  fill_from_code_table();
}

}  // namespace rt

// Makes the in-place editor for a cell from its column's edit style: "dddw", "ddlb",
// "radiobuttons", "checkbox", "password", a date column's date editor, else a line edit.
#pragma once

#include "runtime/ui/cell_editor.h"

namespace rt {

// The editor of `cell`, owned by `owner`, its widget a child of `parent`.
cell_editor* make_cell_editor(QObject* owner, QWidget* parent, const edited_cell& cell);

}  // namespace rt

// Makes the in-place editor for a cell from its column's edit style: "dddw", "ddlb",
// "radiobuttons", "checkbox", "password", a date column's date editor, else a line edit.
// A read-only cell gets a line edit that shows what the cell shows and takes no typing.
#pragma once

#include "runtime/ui/cell_editor.h"

namespace rt {

// The editor of `cell`, owned by `owner`, its widget a child of `parent`.
cell_editor* make_cell_editor(QObject* owner, QWidget* parent, const edited_cell& cell);

}  // namespace rt

// The editor of edit style "ddlb" (drop-down list): the column's code table, showing
// display values and storing data values.
#pragma once

#include "runtime/ui/combo_cell_editor.h"

namespace rt {

class ddlb_cell_editor : public combo_cell_editor {
 public:
  ddlb_cell_editor(QObject* owner, QWidget* parent, edited_cell cell);
};

}  // namespace rt

// The editor of edit style "dddw" (drop-down child report): one entry per row of the
// column's child report, showing its display column and storing its data column.
#pragma once

#include "runtime/ui/combo_cell_editor.h"

namespace rt {

class dddw_cell_editor : public combo_cell_editor {
 public:
  dddw_cell_editor(QObject* owner, QWidget* parent, edited_cell cell);
};

}  // namespace rt

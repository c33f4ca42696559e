// The editor of edit style "password": a line editor that shows its text masked.
#pragma once

#include "runtime/ui/edit_cell_editor.h"

namespace rt {

class password_cell_editor : public edit_cell_editor {
 public:
  password_cell_editor(QObject* owner, QWidget* parent, edited_cell cell);
};

}  // namespace rt

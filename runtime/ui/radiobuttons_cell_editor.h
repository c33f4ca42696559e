// The editor of edit style "radiobuttons": the cell draws one button per entry of the
// column's code table; while edited it is a drop-down of the same entries. A click on a
// button or Space on the cell stores a value without the editor (value_at, next_value).
#pragma once

#include <optional>
#include <string>

#include "runtime/ui/combo_cell_editor.h"

namespace rt {

class radiobuttons_cell_editor : public combo_cell_editor {
 public:
  radiobuttons_cell_editor(QObject* owner, QWidget* parent, edited_cell cell);

  // The data value of button `index` (0 first, past the last the last); none without buttons.
  static std::optional<std::string> value_at(const edited_cell& cell, std::size_t index);
  // The data value of the button after the one that is on (the first when none is).
  static std::optional<std::string> next_value(const edited_cell& cell);
};

}  // namespace rt

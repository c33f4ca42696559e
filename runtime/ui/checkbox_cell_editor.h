// The editor of edit style "checkbox": a check box that stores the column's on or off
// value as soon as it is toggled, by a click anywhere in its cell or Space. Passed
// through untouched, the cell keeps its value, also one that is neither on nor off.
#pragma once

#include <QCheckBox>
#include <string>

#include "runtime/ui/cell_editor.h"

namespace rt {

class checkbox_cell_editor : public cell_editor {
 public:
  checkbox_cell_editor(QObject* owner, QWidget* parent, edited_cell cell);

  std::string text() const override;
  bool click(QMouseEvent* mouse) override;
  void revert() override;

  // The value a toggle of the cell stores: off when it is on, else on.
  static std::string toggled_value(const edited_cell& cell);

 private:
  std::string on_value() const;
  QCheckBox* box_;
};

}  // namespace rt

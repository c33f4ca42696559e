// The command buttons of the reference-data sheets: none is a default button, so Enter
// in the grid or an edit field never presses one.
#pragma once

#include <QPushButton>

namespace refdata {

QPushButton* sheet_button(const char* text, QWidget* parent);

}  // namespace refdata

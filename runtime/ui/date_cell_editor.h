// The editor of a date column: a line editor with the input mask of the column's display
// format, the whole date selected, so that a date typed whole (with or without its
// dashes) replaces it. Keys never step the date: it changes only by typing. Blank, it
// gives no date (null); a text that names no date goes to the control as it stands, which
// refuses it.
#pragma once

#include <QString>

#include "runtime/ui/edit_cell_editor.h"

namespace rt {

class date_cell_editor : public edit_cell_editor {
 public:
  date_cell_editor(QObject* owner, QWidget* parent, edited_cell cell);

  std::string text() const override;

 private:
  QString format_;
};

}  // namespace rt

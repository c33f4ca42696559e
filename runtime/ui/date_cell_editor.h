// The editor of a date column: a date entry in the column's display format. A date
// without a value shows blank; the first digit or arrow starts from today's date with its
// first part selected, so that the typed date replaces it.
#pragma once

#include <QDateEdit>

#include "runtime/ui/cell_editor.h"

namespace rt {

class date_cell_editor : public cell_editor {
 public:
  date_cell_editor(QObject* owner, QWidget* parent, edited_cell cell);

  std::string text() const override;
  bool key(QKeyEvent* key) override;

 private:
  QDateEdit* date_;
};

}  // namespace rt

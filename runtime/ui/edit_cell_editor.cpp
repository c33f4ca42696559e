// The line editor; see edit_cell_editor.h.
#include "runtime/ui/edit_cell_editor.h"

#include <QMouseEvent>

namespace rt {

edit_cell_editor::edit_cell_editor(QObject* owner, QWidget* parent, edited_cell cell)
    : cell_editor(owner, std::move(cell)), line_(new QLineEdit(parent)) {
  line_->setFrame(false);
  line_->setText(QString::fromStdString(value().value_or("")));
  line_->selectAll();
  connect(line_, &QLineEdit::textEdited, this, [this] { typed(); });
  set_widget(line_);
}

std::string edit_cell_editor::text() const { return line_->text().toStdString(); }

bool edit_cell_editor::click(QMouseEvent*) {
  if (line_->hasFocus() && !select_on_click_) return false;
  select_on_click_ = false;
  line_->setFocus(Qt::MouseFocusReason);
  line_->selectAll();
  return true;
}

void edit_cell_editor::select_all() { line_->selectAll(); }

void edit_cell_editor::make_read_only(const std::optional<std::string>& shown) {
  // A text shown in place of the value is shown as it stands, not reshaped by a mask.
  if (shown) {
    line_->setInputMask({});
    line_->setText(QString::fromStdString(*shown));
  }
  line_->setReadOnly(true);
  line_->selectAll();
}

}  // namespace rt

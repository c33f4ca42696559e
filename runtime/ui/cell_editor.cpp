// The editor interface's shared part; see cell_editor.h.
#include "runtime/ui/cell_editor.h"

#include "runtime/report/report_control.h"

namespace rt {

cell_editor::cell_editor(QObject* owner, edited_cell cell)
    : QObject(owner), cell_(std::move(cell)) {}

cell_editor::~cell_editor() { delete widget_.data(); }

void cell_editor::end() {
  if (widget_) widget_->hide();
  on_typed = nullptr;
  on_picked = nullptr;
  deleteLater();
}

void cell_editor::set_widget(QWidget* w) {
  widget_ = w;
  w->setObjectName(QString::fromStdString(cell_.column));
  w->setFocusPolicy(Qt::StrongFocus);
}

std::optional<std::string> cell_editor::value() const {
  return cell_.control->GetItemString(cell_.row, cell_.column);
}

// A copy is called: the view may end the edit (and so clear the handlers) inside it.
void cell_editor::typed() const {
  if (const auto handler = on_typed) handler();
}

void cell_editor::picked() const {
  if (const auto handler = on_picked) handler();
}

}  // namespace rt

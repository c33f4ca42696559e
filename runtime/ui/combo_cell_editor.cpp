// The drop-down editors' shared part; see combo_cell_editor.h.
#include "runtime/ui/combo_cell_editor.h"

#include <QEvent>
#include <QPalette>

#include "runtime/report/report_control.h"

namespace rt {

combo_cell_editor::combo_cell_editor(QObject* owner, QWidget* parent, edited_cell cell)
    : cell_editor(owner, std::move(cell)), combo_(new QComboBox(parent)) {
  connect(combo_, &QComboBox::activated, this, [this] { picked(); });
  // The stored value shown when the list lacks it reads as a value, not as a hint.
  QPalette palette = combo_->palette();
  palette.setColor(QPalette::PlaceholderText, palette.color(QPalette::Text));
  combo_->setPalette(palette);
  // The wheel would step the value unasked as the pointer passes over the box.
  combo_->installEventFilter(this);
  set_widget(combo_);
}

bool combo_cell_editor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == combo_ && event->type() == QEvent::Wheel) {
    event->ignore();
    return true;
  }
  return cell_editor::eventFilter(watched, event);
}

void combo_cell_editor::fill(const std::vector<std::pair<std::string, std::string>>& entries) {
  for (const auto& [shown, data] : entries) {
    combo_->addItem(QString::fromStdString(shown), QString::fromStdString(data));
  }
  revert();
}

void combo_cell_editor::revert() {
  const auto now = value();
  const int index = now ? combo_->findData(QString::fromStdString(*now)) : -1;
  // A stored value that the list does not hold is shown as it is stored, in the face of the
  // box only: it stays the cell's value until another entry is chosen.
  combo_->setPlaceholderText(index < 0 && now ? QString::fromStdString(*now) : QString());
  combo_->setCurrentIndex(index);
}

void combo_cell_editor::fill_from_code_table() { fill(cell().control->code_table(cell().column)); }

std::string combo_cell_editor::text() const {
  // No entry picked (also a value that the list does not hold): the cell keeps its value.
  if (combo_->currentIndex() < 0) return value().value_or("");
  return combo_->currentData().toString().toStdString();
}

bool combo_cell_editor::open_list() {
  if (!combo_->isVisible()) return false;
  combo_->setFocus(Qt::OtherFocusReason);
  combo_->showPopup();
  return true;
}

void combo_cell_editor::close_list() { combo_->hidePopup(); }

}  // namespace rt

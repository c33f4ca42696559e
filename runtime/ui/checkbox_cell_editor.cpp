// The check box editor; see checkbox_cell_editor.h.
#include "runtime/ui/checkbox_cell_editor.h"

#include <QSignalBlocker>

#include "runtime/report/report_control.h"

namespace rt {

checkbox_cell_editor::checkbox_cell_editor(QObject* owner, QWidget* parent, edited_cell cell)
    : cell_editor(owner, std::move(cell)), box_(new QCheckBox(parent)) {
  const auto now = value();
  box_->setChecked(now && *now == on_value());
  connect(box_, &QCheckBox::toggled, this, [this] { picked(); });
  set_widget(box_);
}

std::string checkbox_cell_editor::on_value() const {
  return cell().control->property(cell().object, "checkbox.on", cell().row);
}

std::string checkbox_cell_editor::text() const {
  // A box left as the cell shows it keeps the cell's value, also one that is neither
  // the on nor the off value.
  const auto now = value();
  const std::string on = on_value();
  if (box_->isChecked() == (now && *now == on)) return now.value_or("");
  return box_->isChecked() ? on
                           : cell().control->property(cell().object, "checkbox.off", cell().row);
}

void checkbox_cell_editor::revert() {
  const QSignalBlocker quiet(box_);
  const auto now = value();
  box_->setChecked(now && *now == on_value());
}

bool checkbox_cell_editor::click(QMouseEvent*) {
  // Anywhere in a check box's cell toggles it, not only on its indicator.
  box_->setFocus(Qt::MouseFocusReason);
  box_->toggle();
  return true;
}

std::string checkbox_cell_editor::toggled_value(const edited_cell& cell) {
  report_control& c = *cell.control;
  const std::string on = c.property(cell.object, "checkbox.on", cell.row);
  const auto now = c.GetItemString(cell.row, cell.column);
  return now && *now == on ? c.property(cell.object, "checkbox.off", cell.row) : on;
}

}  // namespace rt

// The date editor; see date_cell_editor.h.
#include "runtime/ui/date_cell_editor.h"

#include <QKeyEvent>

#include "runtime/report/report_control.h"
#include "runtime/report/report_paths.h"

namespace rt {
namespace {

// Display format letters to Qt's: mm (month) -> MM.
QString qt_date_format(const std::string& format) {
  QString f = QString::fromStdString(format);
  if (f.isEmpty() || f.startsWith('[')) return "yyyy-MM-dd";
  f.replace("mm", "MM");
  return f;
}

// The date editor's value that stands for no date: the earliest it can hold, so that every
// real date shows as itself.
const QDate kNullDate(100, 1, 1);

}  // namespace

date_cell_editor::date_cell_editor(QObject* owner, QWidget* parent, edited_cell cell)
    : cell_editor(owner, std::move(cell)), date_(new QDateEdit(parent)) {
  date_->setMinimumDate(kNullDate);
  date_->setSpecialValueText(" ");
  date_->setDisplayFormat(qt_date_format(this->cell().control->property(
      this->cell().object, report_paths::kFormat, this->cell().row)));
  const auto now = value();
  const QDate d = now ? QDate::fromString(QString::fromStdString(*now), "yyyy-MM-dd") : QDate();
  date_->setDate(d.isValid() ? d : kNullDate);
  connect(date_, &QDateEdit::dateChanged, this, [this] { typed(); });
  set_widget(date_);
}

std::string date_cell_editor::text() const {
  return date_->date() == kNullDate ? "" : date_->date().toString("yyyy-MM-dd").toStdString();
}

bool date_cell_editor::key(QKeyEvent* key) {
  const bool arrow = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
  if (date_->date() != kNullDate) return false;
  if (!arrow && (key->text().isEmpty() || !key->text()[0].isDigit())) return false;
  date_->setDate(QDate::currentDate());
  date_->setCurrentSectionIndex(0);
  date_->setSelectedSection(date_->sectionAt(0));
  return arrow;
}

}  // namespace rt

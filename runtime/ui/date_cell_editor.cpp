// The date editor; see date_cell_editor.h.
#include "runtime/ui/date_cell_editor.h"

#include <QDate>

#include "runtime/report/report_control.h"
#include "runtime/report/report_paths.h"
#include "runtime/ui/masked_date.h"

namespace rt {

namespace {
const char* const kValueFormat = "yyyy-MM-dd";  // how the control takes a date as text
}

date_cell_editor::date_cell_editor(QObject* owner, QWidget* parent, edited_cell cell)
    : edit_cell_editor(owner, parent, std::move(cell)),
      format_(masked_date::qt_format(this->cell().control->property(
          this->cell().object, report_paths::kFormat, this->cell().row))) {
  line()->setInputMask(masked_date::input_mask(format_));
  new masked_date::selection_steps(line());
  const auto now = value();
  const QDate d = now ? QDate::fromString(QString::fromStdString(*now), kValueFormat) : QDate();
  line()->setText(d.isValid() ? d.toString(format_) : QString());
  line()->selectAll();
}

std::string date_cell_editor::text() const {
  if (masked_date::blank(*line())) return {};
  if (const auto d = masked_date::typed(*line(), format_)) {
    return d->toString(kValueFormat).toStdString();
  }
  // No date: the text as the person sees it, which the control refuses.
  return masked_date::shown(*line()).toStdString();
}

}  // namespace rt

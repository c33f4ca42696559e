// The refusal notice; see refusal_notice.h.
#include "runtime/ui/refusal_notice.h"

#include <QApplication>
#include <QEvent>

#include "runtime/report/report_control.h"
#include "runtime/ui/message_box.h"
#include "runtime/ui/report_cells.h"

namespace rt {
namespace {

// The column's header text without the colon a form's label ends with.
std::string header_of(report_control& control, const std::string& column) {
  const std::string object = column + "_t";
  const report_object* header = control.definition().find_object(object);
  // Without a header object, or with one that is not plain text, the column's own name stands in.
  if (!header || header->kind() != "text") return column;
  QString text = QString::fromStdString(control.display_text(1, object)).trimmed();
  while (text.endsWith(u'：') || text.endsWith(u':')) text.chop(1);
  text = text.trimmed();
  // A header of nothing but blanks and colons ends up empty here.
  return text.isEmpty() ? column : text.toStdString();
}

}  // namespace

// The view is also the QObject parent, so it deletes the notice; view_ turns null by itself once
// the view is gone.
refusal_notice::refusal_notice(QWidget* view) : QObject(view), view_(view) {}

refusal_notice::~refusal_notice() { forget(); }

std::string refusal_notice::text(report_control& control, std::int32_t row,
                                 const std::string& column, const std::string& reason,
                                 const std::string& typed) {
  std::string words =
      "第" + std::to_string(row) + "行 " + header_of(control, column) + ": " + reason;
  if (report_cells::is_date_column(control, column)) words += ": " + typed;
  return words;
}

void refusal_notice::tell(report_control& control, std::int32_t row, const std::string& column,
                          const std::string& reason, const std::string& typed) {
  // The reason is not compared: the same text refused again for another reason stays silent.
  if (told_ && told_->row == row && told_->column == column && told_->typed == typed) return;
  // Only the first refusal remembered installs the filter; a different one just replaces told_, so
  // the single removal in forget() matches.
  if (!told_) qApp->installEventFilter(this);
  // Stored before the box opens, so the same refusal raised while it is up returns early.
  told_ = told_refusal{row, column, typed};
  MessageBox("提示", text(control, row, column, reason, typed));
}

bool refusal_notice::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress) return false;
  auto* w = qobject_cast<QWidget*>(watched);
  // Input in the view's own window; a message box's keys are not a new attempt.
  if (w && view_ && w->window() == view_->window()) forget();
  // The filter only watches: false lets the key or click go on to its receiver.
  return false;
}

void refusal_notice::forget() {
  if (!told_) return;
  told_.reset();
  qApp->removeEventFilter(this);
}

}  // namespace rt

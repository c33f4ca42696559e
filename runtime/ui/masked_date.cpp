// Masked date typing; see masked_date.h.
#include "runtime/ui/masked_date.h"

namespace rt::masked_date {
namespace {

// Characters that mean something in a Qt input mask and stand for themselves when escaped.
const QString kMaskMeta = QStringLiteral("AaNnXx90Dd#HhBb><![]{}\\;");

}  // namespace

QString qt_format(const std::string& format) {
  QString f = QString::fromStdString(format);
  if (f.isEmpty() || f.startsWith('[')) return QStringLiteral("yyyy-MM-dd");
  f.replace("mm", "MM");
  return f;
}

QString input_mask(const QString& qt_format) {
  QString mask;
  for (const QChar c : qt_format) {
    if (c == 'y' || c == 'M' || c == 'd') {
      mask += '0';
      continue;
    }
    if (kMaskMeta.contains(c)) mask += '\\';
    mask += c;
  }
  return mask;
}

std::optional<QDate> typed(const QLineEdit& edit, const QString& qt_format) {
  if (!edit.hasAcceptableInput()) return std::nullopt;
  const QDate d = QDate::fromString(edit.text(), qt_format);
  if (!d.isValid() || d.year() < 1) return std::nullopt;
  return d;
}

bool blank(const QLineEdit& edit) {
  for (const QChar c : edit.text()) {
    if (c.isDigit()) return false;
  }
  return true;
}

QString shown(const QLineEdit& edit) {
  QString text = edit.displayText();
  if (!edit.inputMask().isEmpty()) text.replace(' ', '_');
  return text;
}

std::string refusal(const QLineEdit& edit) { return "日期不正确: " + shown(edit).toStdString(); }

}  // namespace rt::masked_date

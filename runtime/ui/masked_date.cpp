// Masked date typing; see masked_date.h.
#include "runtime/ui/masked_date.h"

#include <algorithm>

namespace rt::masked_date {
namespace {

// Characters that mean something in a Qt input mask and stand for themselves when escaped.
const QString kMaskMeta = QStringLiteral("AaNnXx90Dd#HhBb><![]{}\\;");

}  // namespace

QString qt_format(const std::string& format) {
  QString f = QString::fromStdString(format);
  if (f.isEmpty() || f.startsWith('[')) return QStringLiteral("yyyy-MM-dd");
  // Qt reads lower-case mm as minutes, so months need capitals.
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
    // An escaped separator stays literal: "yyyy#MM" gives "0000\#00".
    if (kMaskMeta.contains(c)) mask += '\\';
    mask += c;
  }
  return mask;
}

std::optional<QDate> typed(const QLineEdit& edit, const QString& qt_format) {
  // The mask's 0 demands a digit, so a half-typed date stops here; 2026-11-31 fills the mask but
  // fails as a QDate below.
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
  // displayText() keeps a space for each untyped place, which text() leaves out.
  QString text = edit.displayText();
  if (!edit.inputMask().isEmpty()) text.replace(' ', '_');
  return text;
}

std::string refusal(const QLineEdit& edit) { return "日期不正确: " + shown(edit).toStdString(); }

bool step_selection(QLineEdit& edit, const QKeyEvent& key) {
  if (edit.inputMask().isEmpty()) return false;
  if (key.key() != Qt::Key_Left && key.key() != Qt::Key_Right) return false;
  const auto mods = key.modifiers() &
                    (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  // Exactly Shift: with Ctrl, Alt or Meta added the key stays with the line edit.
  if (mods != Qt::ShiftModifier) return false;
  const int caret = edit.cursorPosition();
  int anchor = caret;
  if (edit.hasSelectedText()) {
    const int start = edit.selectionStart();
    // The anchor is the selection's end away from the caret. With characters 5 and 6 selected and
    // the caret at 5, the anchor is 7; Shift+Right then moves the caret to 6 and selects backwards
    // from 7 by -1.
    anchor = caret == start ? start + edit.selectionLength() : start;
  }
  const int length = static_cast<int>(edit.displayText().size());
  const int to = std::clamp(caret + (key.key() == Qt::Key_Right ? 1 : -1), 0, length);
  // The caret has come back to the anchor, so nothing stays selected.
  if (to == anchor) {
    edit.deselect();
    edit.setCursorPosition(to);
  } else {
    edit.setSelection(anchor, to - anchor);
  }
  return true;
}

selection_steps::selection_steps(QLineEdit* edit) : QObject(edit), edit_(edit) {
  edit->installEventFilter(this);
}

bool selection_steps::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edit_ || event->type() != QEvent::KeyPress) return false;
  // True stops the event here; otherwise the line edit would move the caret a second time.
  return step_selection(*edit_, *static_cast<QKeyEvent*>(event));
}

}  // namespace rt::masked_date

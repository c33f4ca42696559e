// The date entry; see date_mask.h. The click that takes the focus to another control of
// the window reaches that control after the focus moved: a filter on the application
// holds back that click (press to release) within the entry's window, so that a button
// pressed away from an impossible date does nothing but let the entry say why.
#include "runtime/ui/date_mask.h"

#include <QApplication>
#include <QDate>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <optional>

#include "runtime/text/rt_functions.h"
#include "runtime/ui/masked_date.h"
#include "runtime/ui/message_box.h"
#include "runtime/ui/window.h"

namespace rt {
namespace {

const QString kFormat = QStringLiteral("yyyy-MM-dd");

std::optional<date_value> parsed(const QLineEdit& edit) {
  const auto d = masked_date::typed(edit, kFormat);
  if (!d) return std::nullopt;
  return date_value{std::chrono::year(d->year()),
                    std::chrono::month(static_cast<unsigned>(d->month())),
                    std::chrono::day(static_cast<unsigned>(d->day()))};
}

// The widget whose controls a click of the entry's window reaches: its rt::window (a sheet
// in the frame, a dialog), else its top-level widget.
QWidget* owner_of(QWidget* w) {
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    if (qobject_cast<rt::window*>(p)) return p;
  }
  return w->window();
}

}  // namespace

// Swallows the mouse events of one click (press to release) to widgets inside `owner`.
class date_mask::click_catcher : public QObject {
 public:
  explicit click_catcher(QWidget* owner) : owner_(owner) { qApp->installEventFilter(this); }
  ~click_catcher() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
        return inside(watched);
      case QEvent::MouseButtonRelease:
        if (!inside(watched)) return false;
        deleteLater();
        return true;
      default:
        return false;
    }
  }

 private:
  bool inside(QObject* watched) const {
    auto* w = qobject_cast<QWidget*>(watched);
    return w && owner_ && (w == owner_ || owner_->isAncestorOf(w));
  }

  QPointer<QWidget> owner_;
};

date_mask::date_mask(QWidget* parent, const date_value& value) : QLineEdit(parent), value_(value) {
  setInputMask(masked_date::input_mask(kFormat));
  setFrame(true);
  set_date(value);
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (const auto d = parsed(*this)) value_ = *d;
  });
}

date_mask::~date_mask() { delete catcher_.data(); }

date_value date_mask::date() const { return parsed(*this).value_or(value_); }

void date_mask::set_date(const date_value& value) {
  value_ = value;
  setText(QString::fromStdString(String(value).value_or("")));
}

bool date_mask::names_date() const { return parsed(*this).has_value(); }

QString date_mask::field_name() const {
  // The nearest label on the entry's line whose right edge is left of the entry.
  if (!parentWidget()) return {};
  const QRect me = geometry();
  const QLabel* best = nullptr;
  for (const QLabel* label : parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    const QRect r = label->geometry();
    const bool same_line = r.bottom() >= me.top() && r.top() <= me.bottom();
    if (!same_line || r.left() >= me.left()) continue;
    if (!best || r.right() > best->geometry().right()) best = label;
  }
  if (!best) return {};
  QString name = best->text().trimmed();
  while (name.endsWith(u'：') || name.endsWith(u':')) name.chop(1);
  return name.trimmed();
}

void date_mask::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && !names_date()) {
    refuse();
    return;
  }
  if (masked_date::step_selection(*this, *event)) return;
  QLineEdit::keyPressEvent(event);
}

bool date_mask::event(QEvent* event) {
  // Tab and Shift+Tab move the focus before any key handler sees them.
  if (event->type() == QEvent::KeyPress && !names_date()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      refuse();
      return true;
    }
  }
  return QLineEdit::event(event);
}

void date_mask::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // Coming in by the keyboard, the window or the program, the whole date is selected, so
  // that a date typed whole replaces it; a click places the caret where it points.
  const auto reason = event->reason();
  if (reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason) selectAll();
}

void date_mask::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Only a click elsewhere in the window leaves the entry now (Tab and Enter ask first);
  // another window, a list or a message box coming up is no leaving.
  if (event->reason() != Qt::MouseFocusReason || names_date()) return;
  if (!catcher_) catcher_ = new click_catcher(owner_of(this));
  QTimer::singleShot(0, this, [this] { refuse(); });
}

void date_mask::refuse() {
  // The window closed since (its close box was the click that took the focus away, or the
  // program ended it): a closed window's date is dropped with it, and nothing is said.
  if (!in_open_window(this)) {
    delete catcher_.data();
    return;
  }
  const QString name = field_name();
  const std::string words = masked_date::refusal(*this);
  const std::string text = name.isEmpty() ? words : name.toStdString() + ": " + words;
  const QPointer<date_mask> self(this);
  MessageBox("提示", text);
  // The box's own event loop may have destroyed the entry with its window.
  if (!self) return;
  // The click held back has ended, or its release went to the message box.
  delete catcher_.data();
  if (in_open_window(this)) setFocus(Qt::OtherFocusReason);
}

}  // namespace rt

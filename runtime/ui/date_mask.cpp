// The date entry; see date_mask.h.
#include "runtime/ui/date_mask.h"

#include <QDate>
#include <optional>

#include "runtime/text/rt_functions.h"

namespace rt {
namespace {

std::optional<date_value> parsed(const QString& text) {
  const QDate d = QDate::fromString(text, "yyyy-MM-dd");
  if (!d.isValid() || d.year() < 1) return std::nullopt;
  return date_value{std::chrono::year(d.year()),
                    std::chrono::month(static_cast<unsigned>(d.month())),
                    std::chrono::day(static_cast<unsigned>(d.day()))};
}

}  // namespace

date_mask::date_mask(QWidget* parent, const date_value& value) : QLineEdit(parent), value_(value) {
  setInputMask("0000-00-00");
  setFrame(true);
  set_date(value);
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (const auto d = parsed(text)) value_ = *d;
  });
  // Enter, or leaving a completely typed entry: a full text that is no date goes back.
  connect(this, &QLineEdit::editingFinished, this, [this] { restore(); });
}

date_value date_mask::date() const { return parsed(text()).value_or(value_); }

void date_mask::set_date(const date_value& value) {
  value_ = value;
  setText(QString::fromStdString(String(value).value_or("")));
}

void date_mask::focusOutEvent(QFocusEvent* event) {
  // Leaving an entry with digits missing does not finish the edit; it goes back too.
  restore();
  QLineEdit::focusOutEvent(event);
}

void date_mask::restore() {
  if (!parsed(text())) set_date(value_);
}

}  // namespace rt

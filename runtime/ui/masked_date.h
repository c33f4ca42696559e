// Dates typed into a masked line edit in a display format ("yyyy-MM-dd"), for the date
// entry of windows (date_mask) and the view's date editor alike: the input mask the
// format gives (typing goes over the digits and steps over the dashes, typed or not), the
// date the typed text names, and the text as a message quotes it.
#pragma once

#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>
#include <optional>
#include <string>

namespace rt::masked_date {

// A report's date display format (yyyy, mm, dd) in Qt's letters; "yyyy-MM-dd" for none.
QString qt_format(const std::string& format);
// The input mask of a Qt date format: a digit place for each letter, the rest as it is.
QString input_mask(const QString& qt_format);
// The date the text names: every digit typed and a day that exists.
std::optional<QDate> typed(const QLineEdit& edit, const QString& qt_format);
// Nothing typed: every digit place is blank.
bool blank(const QLineEdit& edit);
// The text as the person sees it, with "_" for a digit not typed ("2026-11-3_").
QString shown(const QLineEdit& edit);
// The words for a text that names no date: "日期不正确: 2026-11-31".
std::string refusal(const QLineEdit& edit);
// Shift+Left and Shift+Right grow or shrink the selection by one character, a dash
// included: the mask's caret would jump over the dash onto the next digit and select it, so
// that typing the selection's length over it blanked a digit the person did not mean to
// select. True when the key was taken.
bool step_selection(QLineEdit& edit, const QKeyEvent& key);
// An event filter putting step_selection before the line edit's own keys.
class selection_steps : public QObject {
 public:
  explicit selection_steps(QLineEdit* edit);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* edit_;
};

}  // namespace rt::masked_date

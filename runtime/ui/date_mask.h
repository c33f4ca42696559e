// A date entry with the mask "yyyy-mm-dd": typing overwrites the digits and steps over the
// dashes, typed or not, as an edit mask does, so a date typed whole gives exactly that
// date; the entry selects its date when it takes the focus other than by a click. date() only ever
// answers a valid date: the text's date once it names one, else the last valid date the entry held.
// A text that names no date (an impossible day, digits missing) is never replaced: Enter, Tab or a
// click elsewhere in the window (a button included, whose click then does not happen) shows
// "日期不正确: 2026-11-31" under the field's name (the label beside it) and keeps the focus in the
// entry.
#pragma once

#include <QLineEdit>
#include <QPointer>

#include "runtime/report/report_value.h"

namespace rt {

class date_mask : public QLineEdit {
 public:
  date_mask(QWidget* parent, const date_value& value);
  ~date_mask() override;

  // The text's date once it names a valid one, else the last valid date it held.
  date_value date() const;
  void set_date(const date_value& value);
  // The text names a date.
  bool names_date() const;
  // The field's name: the text of the label to its left ("开始日期"), empty when none.
  QString field_name() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool event(QEvent* event) override;

 private:
  class click_catcher;

  // Tells the person that the text names no date and keeps the focus here.
  void refuse();

  date_value value_;
  // Holds back the click that took the focus away from a text naming no date.
  QPointer<click_catcher> catcher_;
};

}  // namespace rt

// A date entry with the mask "yyyy-mm-dd": typing overwrites the digits and steps over the
// dashes, as an edit mask does. It only ever holds a valid date: a text that names none
// (an impossible day, digits missing) is put back to the last valid date when the entry
// is left, and date() never answers anything else.
#pragma once

#include <QLineEdit>

#include "runtime/report/report_value.h"

namespace rt {

class date_mask : public QLineEdit {
 public:
  date_mask(QWidget* parent, const date_value& value);

  // The text's date once it names a valid one, else the last valid date it held.
  date_value date() const;
  void set_date(const date_value& value);

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // Shows the held date again when the text names none.
  void restore();

  date_value value_;
};

}  // namespace rt

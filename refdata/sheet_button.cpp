// The sheets' command buttons; see sheet_button.h.
#include "refdata/sheet_button.h"

namespace refdata {

QPushButton* sheet_button(const char* text, QWidget* parent) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setAutoDefault(false);
  b->setDefault(false);
  return b;
}

}  // namespace refdata

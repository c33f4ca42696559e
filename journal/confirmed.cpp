// The question before a write; see confirmed.h.
#include "journal/confirmed.h"

#include "runtime/ui/message_box.h"

namespace journal {

bool confirmed(const char* question) {
  return rt::MessageBox("提示", question, rt::icon::question, rt::buttons::yes_no, 2) == 1;
}

}  // namespace journal

// The question before a write; see confirmed.h.
#include "sheetkit/confirmed.h"

#include "runtime/ui/message_box.h"

namespace sheetkit {
namespace {

// The buttons of the question form, as MessageBox numbers them.
constexpr int kYes = 1;
constexpr int kNo = 2;

}  // namespace

bool confirmed(const char* question) {
  return rt::MessageBox("提示", question, rt::icon::question, rt::buttons::yes_no, kNo) == kYes;
}

}  // namespace sheetkit

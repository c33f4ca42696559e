// Holds the installed dialog host; see dialog_host.h.
#include "runtime/ui/dialog_host.h"

#include <utility>

#include "runtime/ui/qt_dialog_host.h"

namespace rt {
namespace {
dialog_host*& installed() {
  static dialog_host* host = nullptr;
  return host;
}
}  // namespace

dialog_host& dialogs() {
  static qt_dialog_host qt_host;
  return installed() ? *installed() : qt_host;
}

dialog_host* set_dialog_host(dialog_host* host) { return std::exchange(installed(), host); }

}  // namespace rt

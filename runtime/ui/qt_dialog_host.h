// The default dialog host: QMessageBox, the save dialog (Qt's own file dialog, see
// save_file_dialog.h) and a modal event loop. GetFileSaveName's flag 2 asks before an
// existing file is replaced; its other flags do not change the dialog.
#pragma once

#include <QString>

#include "runtime/ui/dialog_host.h"

namespace rt {

class qt_dialog_host : public dialog_host {
 public:
  // The flag of GetFileSaveName that asks before an existing file is replaced.
  static constexpr int kConfirmOverwrite = 2;

  int message_box(const message_request& request) override;
  save_answer file_save_name(const save_request& request) override;
  void run_response(window& w) override;

  // "电子表格 (*.XLS),*.XLS" -> "电子表格 (*.XLS)"; pairs joined by ";;".
  static QString qt_filter(const std::string& filter);
  // The width a window needs for `title` whole in its title bar: the title in the title bar's
  // bold font, with room for the window manager's icon and buttons beside it.
  static int title_width(const QString& title);
};

}  // namespace rt

// The default dialog host: QMessageBox, QFileDialog and a modal event loop.
#pragma once

#include <QString>

#include "runtime/ui/dialog_host.h"

namespace rt {

class qt_dialog_host : public dialog_host {
 public:
  int message_box(const message_request& request) override;
  save_answer file_save_name(const save_request& request) override;
  void run_response(window& w) override;

  // "电子表格 (*.XLS),*.XLS" -> "电子表格 (*.XLS)"; pairs joined by ";;".
  static QString qt_filter(const std::string& filter);
  // Appends ".extension" to a chosen name that has no extension.
  static std::string with_extension(const std::string& path, const std::string& extension);
};

}  // namespace rt

// The 导出 button's save dialog and export; see export_with_dialog.h.
#include "sheetkit/export_with_dialog.h"

#include <QDir>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "export/engine/reportcontrol_engine.h"
#include "export/uf_save_dw_as_xls.h"
#include "runtime/message/message_sink.h"
#include "runtime/message/wait_sign.h"
#include "runtime/report/report_control.h"
#include "runtime/result_codes.h"
#include "runtime/text/rt_system.h"
#include "runtime/ui/file_save_name.h"

namespace sheetkit {
namespace {

// GetFileSaveName: a file was chosen.
constexpr int kChosen = 1;
// 2: ask before overwriting; 32768: refuse a read-only file or folder.
constexpr int kDialogFlags = 32770;

// The folder of the last successful choice in this run of the program.
std::string& remembered_folder() {
  static std::string folder;
  return folder;
}

}  // namespace

std::string last_export_folder() {
  if (!remembered_folder().empty()) return remembered_folder();
  return QDir::homePath().toStdString();
}

int export_with_dialog(rt::report_control& dw) {
  if (dw.RowCount() <= 0) return kNotExported;
  std::string path;
  std::string file;
  const int chosen =
      rt::GetFileSaveName("选择保存文件", path, file, "xls", "电子表格 (*.XLS),*.XLS",
                          last_export_folder(), kDialogFlags);
  if (chosen != kChosen || path.empty()) return kNotExported;
  remembered_folder() = std::filesystem::path(path).parent_path().string();
  // A file the program holds open (its own database) is never written over. The refusal
  // names the file and its cause on a line of its own, as the writer's own refusals do.
  if (rt::held_open_by_this_process(path)) {
    rt::show_message(
        "Error",
        "File sharing violation\r\nCannot open the file\r\n" + path + ": " + std::strerror(EBUSY),
        rt::icon::stopsign);
    return rt::result::failed;
  }
  const rt::wait_scope exporting;
  reportcontrol_engine report(&dw);
  return uf_save_dw_as_xls(&report, path);
}

}  // namespace sheetkit

// The 导出 button of the list and report windows: asks for the workbook file with the save
// dialog and exports what the control shows to it. The dialog starts in the folder last
// exported to (else the home folder), confirms an overwrite and never moves the current
// directory; the export gets the full chosen path and shows its own messages. The wait
// cursor shows from the choice until the export's progress window takes over.
#pragma once

#include <string>

namespace rt {
class report_control;
}

namespace sheetkit {

// What export_with_dialog answers when nothing was asked or the dialog was cancelled.
inline constexpr int kNotExported = 0;

// kNotExported when the control shows no row or the dialog is cancelled. Otherwise the
// export's result (rt::result::done written, rt::result::failed refused or failed, after
// its own message).
int export_with_dialog(rt::report_control& dw);

// The folder the next save dialog starts in.
std::string last_export_folder();

}  // namespace sheetkit

// cashbook: starts the application object. Its open event registers the data source,
// connects and opens the sign-in window; the program ends when the last window closes.
// The program takes no arguments.
#include <QApplication>
#include <clocale>
#include <csignal>

#include "app/core/application.h"
#include "app/w_login.h"
#include "export/progress/face.h"
#include "export/progress/qt/export_progress_dialog.h"
#include "journal/journal_sheets.h"
#include "reconcile/reconcile_sheets.h"
#include "refdata/refdata_sheets.h"
#include "runtime/ui/application.h"
#include "runtime/ui/application_icon.h"
#include "runtime/ui/message_box.h"
#include "runtime/ui/qt_translations.h"
#include "runtime/ui/wait_cursor.h"
#include "runtime/ui/wait_repaint.h"
#include "session/application_settings.h"

int main(int argc, char** argv) {
  // Past a file-size limit a write fails with EFBIG instead of ending the program, so that an
  // export drops its unfinished file and says so.
  std::signal(SIGXFSZ, SIG_IGN);
  QApplication qt(argc, argv);
  // Qt takes the environment's locale; number text stays "1.5" whatever it is.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QString::fromUtf8(
      app::application::appname.data(), static_cast<int>(app::application::appname.size())));
  // Qt's own texts (message box buttons, the save dialog) in Chinese like the program's.
  rt::load_qt_translations();
  QApplication::setWindowIcon(rt::application_icon());
  rt::install_message_sink();
  rt::install_wait_cursor();
  rt::install_wait_repaint();
  // Exports show their progress in the Qt dialog rather than the headless face.
  export_progress::set_face_factory(export_qt::new_export_progress_dialog);

  // The sheets the menu can open; libraries of further work windows register theirs here.
  journal::register_journal_sheets();
  reconcile::register_reconcile_sheets();
  refdata::register_refdata_sheets();

  rt::application& ui = rt::application::instance();
  app::application_hooks hooks;
  hooks.open_login = [] { rt::Open(new app::w_login); };
  hooks.close_all_windows = [&ui] { ui.close_all(); };
  hooks.quit = [&ui] { ui.quit(); };
  hooks.ask_retry = [](std::string_view text) {
    return rt::MessageBox("提示", text, rt::icon::exclamation, rt::buttons::retry_cancel, 1) == 1;
  };
  app::application start(std::move(hooks), session::load_application_settings());

  ui.set_open_event([&start] { start.open(); });
  ui.set_restart_event([&start] { start.restart(); });
  ui.set_halt_event([&start] { start.halt(); });
  return ui.run();
}

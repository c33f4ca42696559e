// The application object: the start-up that every run and every change of operator goes
// through. Its open step registers the ODBC data source `wlbj` for `wlbj.db` in the working
// folder, sets up `sqlca`, connects, and then opens the sign-in window through the step the
// window layer injects. Before connecting it checks the file and refuses, naming it, one that
// is missing, read-only (or in a read-only folder: nothing could be saved), not a database or
// damaged; one another program holds is waited for within the bound of a busy database, and
// the person may then try again or quit. A failed connection shows "数据库不存在或连接失败"
// with the driver's text. After a refusal no window is open, so the program ends. The
// working folder is read at the first open and kept for every restart.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "session/application_settings.h"

namespace rt {
class transaction;
}

namespace app {

// What the window layer plugs in.
struct application_hooks {
  std::function<void()> open_login;         // opens w_login
  std::function<void()> close_all_windows;  // Restart: closes every window unasked
  std::function<void()> quit;               // HALT: ends the program's event loop at once
  // CONNECT USING the transaction; empty: the transaction's own connect (tests replace it).
  std::function<void(rt::transaction&)> connect;
  // Asks, showing the text, whether to try again once another program has let the database
  // go: true to try again, false to quit. Empty: the text is shown and the program ends.
  std::function<bool(std::string_view text)> ask_retry;
};

class application {
 public:
  explicit application(application_hooks hooks, session::application_settings settings = {});
  ~application();
  application(const application&) = delete;
  application& operator=(const application&) = delete;

  static constexpr std::string_view appname = "tavoru-31750486227";

  // The open event. Returns 1 when the connection stands and the sign-in window was opened,
  // -1 when a refusal was shown or the person chose to quit (no window opened: the program
  // ends).
  int open(std::string_view commandline = {});

  // Restart(): closes every window unasked, rolls back and disconnects `sqlca`, and runs
  // open again in the folder of the first start. Returns open's result.
  int restart();

  // HALT: disconnects `sqlca` (open work rolled back) and ends the program at once.
  void halt();

  // The folder the data source points at; empty before the first open.
  const std::string& working_folder() const { return working_folder_; }
  const session::application_settings& settings() const { return settings_; }

 private:
  application_hooks hooks_;
  session::application_settings settings_;
  std::string working_folder_;
};

}  // namespace app

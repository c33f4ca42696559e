// The program's settings that feed the data source: read from the program's registry under
// "hkey_current_user\software\tavoru-31750486227\database" (values UserId, Password, Driver),
// each missing one at its default. The program reads them only; whoever changes a setting
// edits that file.
#pragma once

#include <string>

namespace session {

struct application_settings {
  std::string user_id = "dba";
  std::string password = "qzv";  // passed when connecting only; never written to the ini
  // ODBC driver library for the data source; empty: the SQLite3 driver of the system's list.
  std::string driver;
};

application_settings load_application_settings();

}  // namespace session

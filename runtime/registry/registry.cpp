// Registry keys of the current user mapped onto ini files.
#include "runtime/registry/registry.h"

#include <odbcinst.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "runtime/registry/ini_file.h"
#include "runtime/text/ascii_case.h"

// unixODBC's own resolution of the user data source file ($ODBCINI, else the user's home);
// its header drags in internal headers that are not installed.
extern "C" BOOL _odbcinst_UserINI(char* file_name, BOOL verify);

namespace rt {

namespace {

constexpr std::string_view kCurrentUser = "hkey_current_user\\";
constexpr std::string_view kOdbcIni = "software\\odbc\\odbc.ini\\";

std::string home_folder() {
  if (const char* h = std::getenv("HOME"); h && *h) return h;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
}

// Text an ini line can hold: no line break and no NUL.
bool line_safe(std::string_view s) {
  return s.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool name_safe(std::string_view s) {
  return !s.empty() && line_safe(s) && s.find_first_of("=[];#") == std::string_view::npos &&
         s.front() != ' ' && s.back() != ' ';
}

bool section_safe(std::string_view s) {
  return !s.empty() && line_safe(s) && s.find_first_of("[]") == std::string_view::npos;
}

// The file and section a key maps to; false for a key outside the current user.
bool locate(std::string_view key, std::string& file, std::string& section) {
  if (!ascii_istarts(key, kCurrentUser)) return false;
  std::string_view rest = key.substr(kCurrentUser.size());
  while (!rest.empty() && rest.back() == '\\') rest.remove_suffix(1);
  if (ascii_istarts(std::string(rest) + "\\", kOdbcIni)) {
    // The ODBC key itself holds no values: only its sub-keys are ini sections.
    file = odbc_user_ini_path();
    section = rest.size() > kOdbcIni.size() ? std::string(rest.substr(kOdbcIni.size())) : "";
  } else {
    file = program_registry_path();
    section = std::string(rest);
  }
  return section_safe(section);
}

// Creates the folder of the program's registry file (the ODBC ini's folder is the user's).
void make_parent_folders(const std::string& file) {
  for (std::size_t p = file.find('/', 1); p != std::string::npos; p = file.find('/', p + 1)) {
    mkdir(file.substr(0, p).c_str(), S_IRWXU);
  }
}

}  // namespace

std::string odbc_user_ini_path() {
  if (const char* e = std::getenv("ODBCINI"); e && *e) return e;
  char buffer[8192] = {};  // above unixODBC's file name limit
  if (_odbcinst_UserINI(buffer, 0) && buffer[0] != '\0') return buffer;
  return home_folder() + "/.odbc.ini";
}

std::string program_registry_path() {
  if (const char* e = std::getenv("CASHBOOK_REGISTRY"); e && *e) return e;
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
    return std::string(x) + "/cashbook/registry.ini";
  return home_folder() + "/.config/cashbook/registry.ini";
}

int RegistrySet(std::string_view key, std::string_view value_name, RegistryValueType type,
                std::string_view value) {
  if (type != RegistryValueType::RegString && type != RegistryValueType::RegExpandString) return -1;
  if (!name_safe(value_name) || !line_safe(value)) return -1;
  std::string file, section;
  if (!locate(key, file, section)) return -1;
  if (file == program_registry_path()) make_parent_folders(file);
  // A linked ini (kept elsewhere by the user) is written where the link points, not replaced.
  if (char* real = realpath(file.c_str(), nullptr)) {
    file = real;
    std::free(real);
  }
  ini_file ini;
  if (ini.load(file) != 1) return -1;
  ini.set(section, value_name, value);
  return ini.save(file);
}

std::optional<std::string> RegistryGet(std::string_view key, std::string_view value_name) {
  std::string file, section;
  if (!locate(key, file, section)) return {};
  ini_file ini;
  if (ini.load(file) != 1) return {};
  return ini.get(section, value_name);
}

}  // namespace rt

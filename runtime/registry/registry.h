// The runtime's registry functions on Linux. A key under the current user maps to a section
// of an ini file: "hkey_current_user\software\odbc\odbc.ini\<name>" to section <name> of the
// user's ODBC ini (the file unixODBC itself reads: $ODBCINI, else ~/.odbc.ini), so that the
// data source written here is a real unixODBC user data source; every other key of the
// current user to the section named by the key path in the program's own registry file.
// Keys and value names compare without regard to case, as the registry does.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt {

enum class RegistryValueType { RegString, RegExpandString, RegBinary, ReguLong, RegMultiString };

// Creates the key when missing and sets or replaces the value. Only the two string types
// are stored. 1 on success, -1 on failure (other root key or type, a name or value that an
// ini line cannot hold, a file that cannot be written).
int RegistrySet(std::string_view key, std::string_view value_name, RegistryValueType type,
                std::string_view value);

// The value as stored, or null when the key, the value or the file is missing.
std::optional<std::string> RegistryGet(std::string_view key, std::string_view value_name);

// The ini file of the user's ODBC data sources, as unixODBC resolves it.
std::string odbc_user_ini_path();

// The program's own registry file: $CASHBOOK_REGISTRY, else
// $XDG_CONFIG_HOME/cashbook/registry.ini, else ~/.config/cashbook/registry.ini.
std::string program_registry_path();

}  // namespace rt

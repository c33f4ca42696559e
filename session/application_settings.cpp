// The program's settings; see application_settings.h.
#include "session/application_settings.h"

#include <string_view>

#include "runtime/registry/registry.h"

namespace session {

application_settings load_application_settings() {
  constexpr std::string_view key = "hkey_current_user\\software\\tavoru-31750486227\\database";
  application_settings s;
  // Each read replaces a default only when the registry returns a value, so with UserId alone
  // present the result keeps the default password and an empty driver.
  if (auto v = rt::RegistryGet(key, "UserId")) s.user_id = *v;
  if (auto v = rt::RegistryGet(key, "Password")) s.password = *v;
  if (auto v = rt::RegistryGet(key, "Driver")) s.driver = *v;
  return s;
}

}  // namespace session

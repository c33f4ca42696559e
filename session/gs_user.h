// The signed-in user: the 编号 of the latest sign-in attempt, set by the sign-in window and
// read by the sheets that act for that user (the password change, the user sheet). Null
// before the first attempt.
#pragma once

#include <optional>
#include <string>

namespace session {

extern std::optional<std::string> gs_user;

}  // namespace session

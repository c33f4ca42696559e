// The global of the signed-in user; see gs_user.h.
#include "session/gs_user.h"

namespace session {

std::optional<std::string> gs_user;

}  // namespace session

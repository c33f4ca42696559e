// The runtime's Message object: carries a value from a closing response window to
// its opener (CloseWithReturn -> Message.ObjectParm).
#pragma once

#include <any>

namespace rt {

struct message_object {
  // Empty when the window closed without CloseWithReturn.
  std::any ObjectParm;
};

message_object& Message();

}  // namespace rt

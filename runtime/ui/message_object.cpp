// The one Message object of the program.
#include "runtime/ui/message_object.h"

namespace rt {

message_object& Message() {
  static message_object message;
  return message;
}

}  // namespace rt

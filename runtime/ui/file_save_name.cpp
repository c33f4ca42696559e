// GetFileSaveName forwards to the installed dialog host.
#include "runtime/ui/file_save_name.h"

#include "runtime/ui/dialog_host.h"

namespace rt {

// Copies the arguments into one request, lets the current dialog host answer it, and hands the
// result code back unchanged.
int GetFileSaveName(std::string_view title, std::string& path, std::string& file,
                    std::string_view extension, std::string_view filter, std::string_view folder,
                    int flags) {
  save_request request{std::string(title),  path, file, std::string(extension), std::string(filter),
                       std::string(folder), flags};
  const save_answer answer = dialogs().file_save_name(request);
  // On 0 or -1 the caller's path and file keep their old values.
  if (answer.result == 1) {
    path = answer.path;
    file = answer.file;
  }
  return answer.result;
}

}  // namespace rt

// The runtime's GetFileSaveName through the dialog host.
#pragma once

#include <string>
#include <string_view>

namespace rt {

// 1 chosen (path gets the full path, file the bare name), 0 cancelled, -1 error.
// The current directory is left as it is whatever the flags say: the working folder
// of the program never moves.
int GetFileSaveName(std::string_view title, std::string& path, std::string& file,
                    std::string_view extension, std::string_view filter,
                    std::string_view folder = {}, int flags = 32770);

}  // namespace rt

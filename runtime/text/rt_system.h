// The runtime's system functions: the current directory and starting another program.
#pragma once

#include <string>
#include <string_view>

namespace rt {

// The process's current working directory (empty when it cannot be read).
std::string GetCurrentDirectory();

// Starts the program named by the first word of `command` with the other words as its
// arguments ("..." groups words), through no shell, and does not wait for it.
// 1 when it started, -1 when it could not (empty command, program not found).
int Run(std::string_view command);

// True when `path` names a file this process holds open (its database, say): writing over
// it would destroy what the open file holds. Asked of the kernel, the file is never opened.
bool held_open_by_this_process(const std::string& path);

}  // namespace rt

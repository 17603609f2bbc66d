// The paths that belong to this process: its program's file and its current directory.
#pragma once

#include <string>

namespace win {

// The file of this process's program, at any length; empty when the system does not tell.
[[nodiscard]] std::wstring ProgramPath();

// The process's current directory, or empty when the system does not tell.
[[nodiscard]] std::wstring CurrentDirectory();

}  // namespace win

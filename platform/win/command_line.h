// The program's command-line arguments and file existence.
#pragma once

#include <string>

namespace win {

// The argument of this process's command line, taken from its Unicode form, so that a
// path with letters beyond the ANSI code page comes whole.
std::wstring ParamStr(int index);
// How many arguments follow the program on this process's command line.
int ParamCount();

// True when the name is that of an existing file on disk; a directory or a device
// does not count.
[[nodiscard]] bool FileExists(const std::wstring& name);

}  // namespace win

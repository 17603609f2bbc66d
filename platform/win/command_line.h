// The program's command-line arguments.
#pragma once

#include <string>
#include <vector>

namespace win {

// The argument of this process's command line, taken from its Unicode form, so that a
// path with letters beyond the ANSI code page comes whole.
std::wstring ParamStr(int index);
// How many arguments follow the program on this process's command line.
int ParamCount();

// The arguments from the index on (1: the first after the program), each in UTF-8,
// empty ones too: what the programs' portable rules read.
std::vector<std::string> Utf8ArgumentsFrom(int first);

}  // namespace win

// Taking a command line apart into its arguments.
#pragma once

#include <string>
#include <string_view>

namespace rtl {

// The argument at the index (0: the program itself) of a command line in UTF-8, empty
// when there is none. Blanks, tabs and other control characters separate arguments;
// double quotes enclose text with blanks and are not part of the argument. These bytes
// are ASCII, which never stands inside a UTF-8 sequence, so every argument comes whole.
std::string ParamStrOf(std::string_view commandLine, int index);

// How many arguments follow the program itself; an empty quoted argument ("") counts.
int ParamCountOf(std::string_view commandLine);

}  // namespace rtl

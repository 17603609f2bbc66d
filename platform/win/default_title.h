// The application's default title as Windows computes it: the program file's name
// up to its first dot, every character after the first in lower case by the system's
// own case mapping, whatever the script (ДЕНЬ.exe gives "День").
#pragma once

#include <string>
#include <string_view>

namespace win {

std::wstring DefaultTitle(std::wstring_view programPath);

}  // namespace win

// Where the application's error box and the process's end go: the system's box and
// ExitProcess, unless in-process tests put stand-ins of their own in their place.
#pragma once

#include <functional>
#include <string>

namespace win {

using ErrorBoxHandler = std::function<void(const std::wstring& caption, const std::wstring& text)>;
using HaltHandler = std::function<void(int exitCode)>;  // must not return normally

struct ApplicationSeams {
    ErrorBoxHandler errorBox;  // empty: the system's box
    HaltHandler halt;          // empty: straight to ExitProcess
};

}  // namespace win

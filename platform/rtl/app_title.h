// Texts of the platform's standard error box.
#pragma once

#include <string>
#include <string_view>

namespace rtl {

// The application's default title: the program file's name without its folder and
// without everything from its first "." on, every character after the first in lower
// case (ASCII letters).
std::wstring DefaultTitle(std::wstring_view programPath);

// The error box's text: the message, with "." appended when its last character
// sorts above ".".
std::wstring ErrorBoxText(std::wstring_view message);

}  // namespace rtl

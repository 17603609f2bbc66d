// The application's default title (the error box's caption and the application
// window's text) and the error box's text, worked out portably.
#pragma once

#include <string>
#include <string_view>

namespace rtl {

// Turns a text to lower case in place. The platform passes the system's own case
// mapping, which knows every script; a portable caller may pass a narrower one.
using LowerCaseFn = void (*)(std::wstring& text);

// The application's default title: the program file's name without its folder and
// without everything from its first "." on, every character after the first turned
// to lower case by lowerCase.
std::wstring DefaultTitle(std::wstring_view programPath, LowerCaseFn lowerCase);

// The error box's text: the message, with "." appended when its last character
// sorts above ".".
std::wstring ErrorBoxText(std::wstring_view message);

}  // namespace rtl

// The error box: the message of an exception that escaped a handler (with its "."
// rule), under the program's title, with a stop icon and one OK button.
#pragma once

#include <windows.h>

#include <exception>
#include <string>

namespace win {

// The box's text for the exception: its message, an unknown one's in a few words.
std::wstring ErrorBoxTextOf(const std::exception_ptr& error);

void ShowErrorBox(HWND owner, const std::wstring& caption, const std::wstring& text);

// The plainest box, which needs no memory: for when reporting an error ran out of it.
void ShowOutOfMemoryBox() noexcept;

}  // namespace win

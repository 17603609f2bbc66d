// Conversions between the widget's Unicode text and the system's ANSI code page.
#pragma once

#include <string>
#include <string_view>

namespace win {

std::wstring AnsiToWide(std::string_view bytes);

// Characters the code page cannot represent become its default character.
std::string WideToAnsi(std::wstring_view text);

}  // namespace win

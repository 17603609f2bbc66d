// Conversions between Unicode text and bytes: in the system's ANSI code page (a table
// file of the widget or an uninstall log, either without a mark) or in UTF-8 (a table
// file or an uninstall log that begins with the UTF-8 mark, the uninstaller's report,
// the command line's arguments once taken apart).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rtl/utf8.h"

namespace win {

std::wstring AnsiToWide(std::string_view bytes);

// Characters the code page cannot represent become its default character.
std::string WideToAnsi(std::wstring_view text);

// The text in the ANSI code page when the code page holds it whole (its bytes read back
// give the same text); nothing when a character would be lost or replaced.
std::optional<std::string> WideToAnsiLossless(std::wstring_view text);

// Each malformed sequence becomes U+FFFD, the replacement character.
std::wstring Utf8ToWide(std::string_view bytes);

// Lossless for well-formed UTF-16; a lone surrogate half becomes U+FFFD.
std::string WideToUtf8(std::wstring_view text);

// The bytes read as the encoding says.
std::wstring ToWide(std::string_view bytes, rtl::TextEncoding encoding);

}  // namespace win

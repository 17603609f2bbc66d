// Fitting a long line of the list of what stayed into the room it has: shortened in
// the middle for the list, broken into lines for its tooltip. Portable: the caller
// tells, in its font, whether a text fits.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tidewipe {

using FitsWidth = std::function<bool(std::wstring_view text)>;

// The text itself when it fits; else its start and its end around "...", with as many
// characters kept as fit (the end keeps the extra one of an odd count), at least the
// ellipsis alone.
std::wstring ShortenInTheMiddle(std::wstring_view text, const FitsWidth& fits);

// The text in lines ("\r\n" between them) that each fit, each as long as it can be,
// broken after a backslash or a blank where the line holds one and at any character
// where it does not; every line holds at least one character.
std::wstring BreakIntoLines(std::wstring_view text, const FitsWidth& fits);

}  // namespace tidewipe

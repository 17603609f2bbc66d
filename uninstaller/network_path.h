// Telling a network path by its text: a UNC path names a share of another machine,
// and a path on a drive letter is looked at by the drive's root. Portable.
#pragma once

#include <string>
#include <string_view>

namespace tidewipe {

// True for "\\server\share\..." and "\\?\UNC\server\share\..." (either slash); false
// for a local path and for the device and long forms "\\.\" and "\\?\C:\".
bool IsUncPath(std::wstring_view fullPath);

// "C:\" for a full path on a drive letter ("C:\App", "\\?\C:\App"); empty for any other.
std::wstring DriveRootOf(std::wstring_view fullPath);

}  // namespace tidewipe

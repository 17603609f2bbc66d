// Telling paths by their text: a UNC path names a share of another machine, a path on
// a drive letter is looked at by the drive's root, and a path that is not full is
// made so against a folder of our choosing. Portable.
#pragma once

#include <string>
#include <string_view>

namespace tidewipe {

// True for "\\server\share\..." and "\\?\UNC\server\share\..." (either slash); false
// for a local path and for the device and long forms "\\.\" and "\\?\C:\".
bool IsUncPath(std::wstring_view fullPath);

// "C:\" for a full path on a drive letter ("C:\App", "\\?\C:\App"); empty for any other.
std::wstring DriveRootOf(std::wstring_view fullPath);

// True when the path's text begins as a full path does: a drive letter with its
// backslash ("C:\\", "c:/"), or two slashes (a UNC, device or long path). The bytes
// looked at are ASCII in every code page and never stand inside a UTF-8 sequence.
bool StartsFull(std::string_view path);

// The path as the system would take it with the folder as the current directory: a
// relative path ("a.txt", ".", "..\a"), a rooted one ("\App\a.txt") and one relative to
// the folder's own drive ("C:a.txt") are made to start in the folder (or at its root);
// a full path, a UNC or device path, one relative to another drive and an empty path
// are given back as they are, and so is every path when the folder is not full
// ("C:\Start", "\\server\share\Start").
std::wstring AgainstFolder(std::wstring_view path, std::wstring_view folder);

}  // namespace tidewipe

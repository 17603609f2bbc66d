// Whether a name is that of a file on disk.
#pragma once

#include <string>

namespace win {

// True when the name is that of an existing file on disk; a directory or a device
// does not count.
[[nodiscard]] bool FileExists(const std::wstring& name);

}  // namespace win

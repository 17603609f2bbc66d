// A path made full by the system.
#pragma once

#include <string>

namespace win {

// The path made full by the system (GetFullPathNameW), at any length; empty when the
// system cannot make it so.
[[nodiscard]] std::wstring FullPathName(const std::wstring& path);

}  // namespace win

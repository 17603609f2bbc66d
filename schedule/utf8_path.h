// Paths from and to the UTF-8 text that the command speaks on every system: a narrow
// path on Windows would be read in the ANSI code page, which holds neither every user's
// folder nor every place's name.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace schedule {

inline std::filesystem::path PathFromUtf8(std::string_view text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string Utf8Of(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace schedule

// Whether two names name one file or directory: by the volume's serial number and
// the file's index on it, which no spelling of a name changes (letter case, a short
// 8.3 name, "." and "..", a closing backslash).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace win {

struct FileIdentity {
    uint32_t volume = 0;
    uint32_t indexHigh = 0;
    uint32_t indexLow = 0;

    bool operator==(const FileIdentity&) const = default;
};

// The identity of what the name names, looked at without keeping anyone out; empty
// when nothing can be opened there. A name in bytes goes to the ANSI call.
[[nodiscard]] std::optional<FileIdentity> IdentityOf(const std::string& path);
[[nodiscard]] std::optional<FileIdentity> IdentityOf(const std::wstring& path);

}  // namespace win

// Who a process runs as: the user of its access token, as a SID in text form
// ("S-1-5-21-..."), the same for every logon of that user.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace win {

// The user SID of the process (a handle with PROCESS_QUERY_LIMITED_INFORMATION);
// nothing when its token cannot be read, as for another user's process that keeps
// the caller out.
[[nodiscard]] std::optional<std::wstring> TokenUserSid(HANDLE process);

// The user SID of this process.
[[nodiscard]] std::optional<std::wstring> CurrentUserSid();

}  // namespace win

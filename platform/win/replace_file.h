// Replacing a file in one step: the new content goes whole to a temporary file beside
// it, which then takes the file's place (MoveFileExW, MOVEFILE_REPLACE_EXISTING), so
// that the file holds either its old content or the whole new one. Every call goes
// through the file API, so tests can make any step fail. dayglass-schedule replaces its
// tables its own way (schedule/file_replace.cpp): it is portable and links no Win32.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "file_api.h"

namespace win {

// The step of a replace that failed.
enum class ReplaceStep { None, Create, Write, Close, Replace };

struct ReplaceResult {
    ReplaceStep failed = ReplaceStep::None;
    DWORD code = ERROR_SUCCESS;  // the system's error code of that step; ERROR_DISK_FULL for a short write
    explicit operator bool() const noexcept { return failed == ReplaceStep::None; }
};

struct TempFileOptions {
    DWORD share = FILE_SHARE_READ;  // what others may do with the temporary file while it is written
    // The content reaches the disk before the file is replaced.
    bool flush = false;
};

// Creates the temporary file (or overwrites the one of that name), writes the content
// in one call, closes it and moves it over the target. Once it was created, a failure
// removes it; a temporary file that could not be created is left alone, as whatever
// stands at its name is not ours.
ReplaceResult ReplaceThroughTemp(FileApi& api, const std::wstring& temp, const std::wstring& target,
                                 std::string_view content, TempFileOptions options = {});

}  // namespace win

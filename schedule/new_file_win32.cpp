#include <windows.h>

#include <system_error>

#include "new_file.h"

namespace schedule {

namespace {

std::string LastReason()
{
    return std::system_category().message(static_cast<int>(::GetLastError()));
}

bool WriteAll(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        constexpr std::size_t kLargestWrite = 1 << 30;
        const DWORD size = static_cast<DWORD>(bytes.size() < kLargestWrite ? bytes.size() : kLargestWrite);
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), size, &written, nullptr) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace

NewFileResult WriteNewFile(const std::filesystem::path& path, std::string_view bytes, std::string& reason)
{
    // CREATE_NEW fails on any name that exists, a link included, so nothing planted is opened.
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return NewFileResult::NameTaken;
        reason = LastReason();
        return NewFileResult::Failed;
    }
    const bool written = WriteAll(file, bytes) && ::FlushFileBuffers(file);
    if (!written) reason = LastReason();
    const bool closed = ::CloseHandle(file) != FALSE;
    if (written && !closed) reason = LastReason();
    if (written && closed) return NewFileResult::Written;
    ::DeleteFileW(path.c_str());
    return NewFileResult::Failed;
}

bool MoveOver(const std::filesystem::path& from, const std::filesystem::path& to, std::string& reason)
{
    if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    reason = LastReason();
    return false;
}

}  // namespace schedule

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

KeepResult KeepOldFile(const std::filesystem::path& existing, const std::filesystem::path& copy, std::string& reason)
{
    const DWORD attributes = ::GetFileAttributesW(existing.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return KeepResult::Missing;
        reason = LastReason();
        return KeepResult::Failed;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        reason = "it is a folder";
        return KeepResult::Failed;
    }
    if (::CreateHardLinkW(copy.c_str(), existing.c_str(), nullptr)) return KeepResult::Kept;
    DWORD error = ::GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return KeepResult::NameTaken;
    // A volume without hard links: the old file itself goes to the new name (no replace, so a
    // name taken meanwhile is left alone), and is moved back should a later table fail.
    if (::MoveFileExW(existing.c_str(), copy.c_str(), MOVEFILE_WRITE_THROUGH)) return KeepResult::Kept;
    error = ::GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return KeepResult::NameTaken;
    reason = "cannot keep its old content: " + LastReason();
    return KeepResult::Failed;
}

bool MoveOver(const std::filesystem::path& from, const std::filesystem::path& to, std::string& reason)
{
    if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    reason = LastReason();
    return false;
}

}  // namespace schedule

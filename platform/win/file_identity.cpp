#include "file_identity.h"

#include <windows.h>

#include "handle.h"

namespace win {

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// Backup semantics open a directory as well as a file.
constexpr DWORD kFileOrDirectory = FILE_FLAG_BACKUP_SEMANTICS;

std::optional<FileIdentity> IdentityOfOpened(const UniqueFile& file)
{
    if (!file) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file.get(), &information)) return std::nullopt;
    return FileIdentity{information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const std::string& path)
{
    if (path.empty()) return std::nullopt;
    return IdentityOfOpened(UniqueFile(
        CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING, kFileOrDirectory, nullptr)));
}

std::optional<FileIdentity> IdentityOf(const std::wstring& path)
{
    if (path.empty()) return std::nullopt;
    return IdentityOfOpened(UniqueFile(
        CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING, kFileOrDirectory, nullptr)));
}

}  // namespace win

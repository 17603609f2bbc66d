#include "program_file.h"

#include <windows.h>

#include "win/full_path.h"

namespace tidewipe {

namespace {

// What GetTempFileName puts before the unique part of the moved file's name.
constexpr const wchar_t* kMovedPrefix = L"tdw";

// The path without its last part; empty at a root ("C:\", "\\server\share").
std::wstring ParentOf(const std::wstring& path)
{
    std::wstring parent = path;
    while (!parent.empty() && parent.back() == L'\\') parent.pop_back();
    const size_t cut = parent.rfind(L'\\');
    if (cut == std::wstring::npos) return {};
    // "C:\" is a root with its backslash; "\\server\share" has no parent.
    if (cut == 2 && parent[1] == L':') return parent.size() > 3 ? parent.substr(0, 3) : std::wstring();
    if (parent.starts_with(L"\\\\") && parent.find(L'\\', 2) == cut) return {};
    return parent.substr(0, cut);
}

}  // namespace

std::wstring TemporaryFolder()
{
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH) return {};
    return std::wstring(folder, length);
}

std::vector<win::FileIdentity> FoldersAround(const std::wstring& path)
{
    std::vector<win::FileIdentity> folders;
    for (std::wstring folder = ParentOf(win::FullPathName(path)); !folder.empty(); folder = ParentOf(folder))
        if (const std::optional<win::FileIdentity> identity = win::IdentityOf(folder)) folders.push_back(*identity);
    return folders;
}

bool ProgramFile::InPlace()
{
    if (!looked_) {
        looked_ = true;
        identity_ = win::IdentityOf(path_);
        if (identity_) folders_ = FoldersAround(path_);
    }
    return identity_.has_value() && movedTo_.empty();
}

bool ProgramFile::MoveAway()
{
    if (!InPlace()) return false;
    const std::wstring temporary = TemporaryFolder();
    if (temporary.empty()) return false;
    // A unique name, taken by an empty file that the program's file then replaces.
    wchar_t name[MAX_PATH];
    if (GetTempFileNameW(temporary.c_str(), kMovedPrefix, 0, name) == 0) return false;
    if (!MoveFileExW(path_.c_str(), name, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileW(name);
        return false;
    }
    movedTo_ = name;
    // Only an administrator may ask this; for anyone else the file simply stays in
    // the temporary folder, where it harms nothing.
    MoveFileExW(name, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    return true;
}

}  // namespace tidewipe

#include "system_removal_actions.h"

#include <windows.h>

#include "win/ansi.h"
#include "win/handle.h"
#include "win/process.h"
#include "win/registry.h"

namespace tidewipe {

namespace {

HKEY HandleOf(RootKey root)
{
    switch (root) {
    case RootKey::LocalMachine:
        return HKEY_LOCAL_MACHINE;
    case RootKey::ClassesRoot:
        return HKEY_CLASSES_ROOT;
    case RootKey::Users:
        return HKEY_USERS;
    case RootKey::CurrentConfig:
        return HKEY_CURRENT_CONFIG;
    case RootKey::CurrentUser:
        break;
    }
    return HKEY_CURRENT_USER;
}

bool IsNotFound(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME ||
           error == ERROR_BAD_PATHNAME;
}

// The path made full by the system, as it is; empty when the system cannot make it so.
std::wstring FullPathName(const std::string& path)
{
    const std::wstring wide = win::AnsiToWide(path);
    const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0) return {};
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) return {};
    full.resize(length);
    return full;
}

// The path in the form that the system takes at any length: full, with the "\\?\"
// prefix ("\\?\UNC\" for a network path).
std::wstring LongForm(const std::string& path)
{
    std::wstring full = FullPathName(path);
    if (full.empty()) return {};
    if (full.starts_with(L"\\\\?\\") || full.starts_with(L"\\\\.\\")) return full;
    if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

// True when nothing stands at the path any more, looked for with the right to read
// its attributes. A path too long for the ANSI calls is looked for in its long form;
// an answer other than "not found" (a denied parent, for one) does not prove that
// it is gone.
bool PathIsAbsent(const std::string& path)
{
    if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) return false;
    const DWORD error = GetLastError();
    if (IsNotFound(error)) return true;
    const std::wstring longForm = LongForm(path);
    if (longForm.empty()) return false;
    if (GetFileAttributesW(longForm.c_str()) != INVALID_FILE_ATTRIBUTES) return false;
    return IsNotFound(GetLastError());
}

// The path made full, without a closing backslash; empty when the system cannot make it so.
std::wstring FullPath(const std::string& path)
{
    std::wstring full = FullPathName(path);
    while (full.size() > 3 && full.back() == L'\\') full.pop_back();
    return full;
}

// Windows compares file names without regard to letter case.
std::wstring Upper(std::wstring text)
{
    if (!text.empty()) CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

struct FindTraits {
    using Type = HANDLE;
    static HANDLE Invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE handle) noexcept { FindClose(handle); }
};

}  // namespace

// A removal that succeeded needs no second look; a failed one may have found nothing to remove.
Removal SystemRemovalActions::RemoveDir(const std::string& path)
{
    if (RemoveDirectoryA(path.c_str())) return Removal::Gone;
    const DWORD error = GetLastError();
    if (PathIsAbsent(path)) return Removal::Gone;
    if (error == ERROR_DIR_NOT_EMPTY && HoldsOnlyWhatGoesAtRestart(path)) return DeleteAtRestart(path);
    return Removal::Stayed;
}

Removal SystemRemovalActions::RemoveFile(const std::string& path)
{
    if (DeleteFileA(path.c_str())) return Removal::Gone;
    const DWORD error = GetLastError();
    if (PathIsAbsent(path)) return Removal::Gone;
    if (error == ERROR_SHARING_VIOLATION) return DeleteAtRestart(path);
    return Removal::Stayed;
}

// Windows keeps the request in the registry and deletes in the order asked, so a
// directory asked for after its files goes after them. A user who may not write
// that registry value (not an administrator) is refused: the item stays.
Removal SystemRemovalActions::DeleteAtRestart(const std::string& path)
{
    if (!MoveFileExA(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT)) return Removal::Stayed;
    atRestart_.insert(Upper(FullPath(path)));
    return Removal::AtRestart;
}

// True when every entry of the directory is one that this walk already left to the
// next restart; a directory that holds anything else is not asked for.
bool SystemRemovalActions::HoldsOnlyWhatGoesAtRestart(const std::string& directory) const
{
    const std::wstring full = FullPath(directory);
    if (full.empty() || atRestart_.empty()) return false;
    WIN32_FIND_DATAW found{};
    const win::UniqueHandle<FindTraits> search(FindFirstFileW((full + L"\\*").c_str(), &found));
    if (!search) return false;
    bool onlyThose = true;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        if (!atRestart_.contains(Upper(full + L"\\" + name))) onlyThose = false;
    } while (onlyThose && FindNextFileW(search.get(), &found));
    return onlyThose;
}

bool SystemRemovalActions::RemoveKey(RootKey root, const std::string& keyPath)
{
    win::TRegistry registry;
    registry.SetRootKey(HandleOf(root));
    return registry.DeleteKey(keyPath) || win::KeyIsAbsent(registry.RootKey(), keyPath);
}

bool SystemRemovalActions::RemoveValue(RootKey root, const std::string& keyPath, const std::string& valueName)
{
    win::TRegistry registry;
    registry.SetRootKey(HandleOf(root));
    // The key is opened once, with the rights to change it: one that does not open so is
    // either not there or not the user's to change, and either way no value goes. Only
    // then is the value looked for, with the right to read its key.
    if (registry.OpenKey(keyPath) && registry.DeleteValue(valueName)) return true;
    return win::ValueIsAbsent(registry.RootKey(), keyPath, valueName);
}

void SystemRemovalActions::UnregisterDLL(const std::string& dllPath)
{
    const std::string systemDirectory = win::SystemDirectory();
    if (systemDirectory.empty()) return;
    win::StartAndWait(UnregisterCommandLine(dllPath), systemDirectory + "\\regsvr32.exe");
}

void SystemRemovalActions::RunAndWait(const std::string& commandLine)
{
    win::StartAndWait(commandLine);
}

}  // namespace tidewipe

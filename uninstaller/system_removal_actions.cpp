#include "system_removal_actions.h"

#include <windows.h>

#include "win/ansi.h"
#include "win/process.h"
#include "win/registry.h"

namespace tidewipe {

namespace {

HKEY HandleOf(RootKey root)
{
    switch (root) {
    case RootKey::LocalMachine: return HKEY_LOCAL_MACHINE;
    case RootKey::ClassesRoot: return HKEY_CLASSES_ROOT;
    case RootKey::Users: return HKEY_USERS;
    case RootKey::CurrentConfig: return HKEY_CURRENT_CONFIG;
    case RootKey::CurrentUser: break;
    }
    return HKEY_CURRENT_USER;
}

bool IsNotFound(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME ||
           error == ERROR_BAD_PATHNAME;
}

// The path in the form that the system takes at any length: full, with the "\\?\"
// prefix ("\\?\UNC\" for a network path).
std::wstring LongForm(const std::string& path)
{
    const std::wstring wide = win::AnsiToWide(path);
    const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0) return {};
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) return {};
    full.resize(length);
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

}  // namespace

// A removal that succeeded needs no second look; a failed one may have found nothing to remove.
bool SystemRemovalActions::RemoveDir(const std::string& path)
{
    return RemoveDirectoryA(path.c_str()) || PathIsAbsent(path);
}

bool SystemRemovalActions::RemoveFile(const std::string& path)
{
    return DeleteFileA(path.c_str()) || PathIsAbsent(path);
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

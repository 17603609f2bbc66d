#include "system_removal_actions.h"

#include <windows.h>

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

// True when nothing stands at the path any more. An answer other than "not found"
// (a denied parent, for one) does not prove that it is gone.
bool PathIsAbsent(const std::string& path)
{
    if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) return false;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME ||
           error == ERROR_BAD_PATHNAME;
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
    if (!registry.KeyExists(keyPath)) return win::KeyIsAbsent(registry.RootKey(), keyPath);
    if (!registry.OpenKey(keyPath)) return false;
    return registry.DeleteValue(valueName) || !registry.ValueExists(valueName);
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

#include "system_removal_actions.h"

#include <windows.h>

#include <algorithm>

#include "log_path.h"
#include "network_path.h"
#include "system_keys.h"
#include "win/file_identity.h"
#include "win/full_path.h"
#include "win/handle.h"
#include "win/process.h"
#include "win/process_paths.h"
#include "win/registry.h"
#include "win/text_conversion.h"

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

// The path in the form that the system takes at any length: full, with the "\\?\"
// prefix ("\\?\UNC\" for a network path).
std::wstring LongForm(const std::wstring& path)
{
    std::wstring full = win::FullPathName(path);
    if (full.empty()) return {};
    if (full.starts_with(L"\\\\?\\") || full.starts_with(L"\\\\.\\")) return full;
    if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

// True when nothing stands at the path any more, looked for with the right to read
// its attributes. A path too long for the plain calls is looked for in its long form;
// an answer other than "not found" (a denied parent, for one) does not prove that
// it is gone.
bool PathIsAbsent(const LogPath& path)
{
    if (path.Call(GetFileAttributesA, GetFileAttributesW) != INVALID_FILE_ATTRIBUTES) return false;
    const DWORD error = GetLastError();
    if (IsNotFound(error)) return true;
    const std::wstring longForm = LongForm(path.Wide());
    if (longForm.empty()) return false;
    if (GetFileAttributesW(longForm.c_str()) != INVALID_FILE_ATTRIBUTES) return false;
    return IsNotFound(GetLastError());
}

// True when the file's deletion was refused because the file is in use: held open
// without the sharing of deletion (32), or mapped as a running program or a loaded DLL
// (5, also the answer for a file that this user may not delete). The second kind of
// 5 is told apart by what Windows allows besides: a file in use that is not read-only
// and not a directory still opens with the right to delete it; a file whose access
// rights refuse deletion does not.
bool InUse(const LogPath& path, DWORD error)
{
    if (error == ERROR_SHARING_VIOLATION) return true;
    if (error != ERROR_ACCESS_DENIED) return false;
    const DWORD attributes = path.Call(GetFileAttributesA, GetFileAttributesW);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        return false;
    const win::UniqueFile file(CreateFileW(path.Wide().c_str(), DELETE,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return static_cast<bool>(file);
}

// The path made full, without a closing backslash; empty when the system cannot make it so.
std::wstring FullPath(const std::wstring& path)
{
    std::wstring full = win::FullPathName(path);
    while (full.size() > 3 && full.back() == L'\\') full.pop_back();
    return full;
}

// Windows compares file names without regard to letter case.
std::wstring Upper(std::wstring text)
{
    if (!text.empty()) CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

// A path that names a share of another machine: a UNC path, or one on a drive letter
// mapped to a share. An empty path (one the system could not make full) counts too.
bool IsNetworkPath(const std::wstring& fullPath)
{
    if (IsUncPath(fullPath)) return true;
    const std::wstring root = DriveRootOf(fullPath);
    return root.empty() || GetDriveTypeW(root.c_str()) == DRIVE_REMOTE;
}

// When the directory is this process's current directory, makes the system folder the
// current one instead; true when it did. The system folder is never empty, so no log
// line can remove it or ask for it again, and no user can put a program or library
// there for a command line or this process to find.
bool LeaveIfCurrentDirectory(const std::wstring& directory)
{
    const std::optional<win::FileIdentity> current = win::IdentityOf(win::CurrentDirectory());
    if (!current || current != win::IdentityOf(directory)) return false;
    const std::wstring system = win::WideSystemDirectory();
    return !system.empty() && win::IdentityOf(system) != current && SetCurrentDirectoryW(system.c_str());
}

bool IsDirectory(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

SystemRemovalActions::SystemRemovalActions(std::wstring programFile)
    : program_(std::move(programFile)), startFolder_(win::CurrentDirectory())
{
}

// A path that is not full means the start folder: it is made wide and joined to it. A
// full path, and one that the start folder does not change, goes on as the log's text.
LogPath SystemRemovalActions::InLogPath(const std::string& path) const
{
    LogPath named(path, encoding_);
    // Most paths of a log are full: they go on without a look at the folder.
    if (StartsFull(path)) return named;
    std::wstring inStartFolder = AgainstFolder(named.Wide(), startFolder_);
    if (inStartFolder == named.Wide()) return named;
    return LogPath(std::move(inStartFolder));
}

std::wstring SystemRemovalActions::InStartFolder(const std::string& path) const
{
    return AgainstFolder(win::ToWide(path, encoding_), startFolder_);
}

std::wstring SystemRemovalActions::ProgramsStartIn() const
{
    return IsDirectory(startFolder_) ? startFolder_ : std::wstring();
}

void SystemRemovalActions::BeginWalk(rtl::TextEncoding encoding, const std::vector<std::string>& lines)
{
    encoding_ = encoding;
    lines_ = &lines;
    leads_.reset();
}

RegistryLeads& SystemRemovalActions::Leads()
{
    if (leads_) return *leads_;
    std::set<std::wstring> files;
    std::set<std::wstring> classes;
    std::set<std::wstring> keys;
    // Windows' own files are never an installation's, whatever a log says.
    wchar_t windows[MAX_PATH];
    const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
    const std::wstring windowsFolder =
        length == 0 || length >= MAX_PATH ? std::wstring() : RegistryLeads::FileKey(std::wstring(windows, length));
    const auto addFile = [&](const std::wstring& path) {
        std::wstring key = RegistryLeads::FileKey(path);
        const bool inWindows = !windowsFolder.empty() && key.starts_with(windowsFolder) &&
                               (key.size() == windowsFolder.size() || key[windowsFolder.size()] == L'\\');
        if (!key.empty() && !inWindows) files.insert(std::move(key));
    };
    addFile(program_.Path());
    static const std::vector<std::string> noLines;
    for (const std::string& line : lines_ ? *lines_ : noLines) {
        const std::optional<Entry> entry = ParseEntry(line);
        if (!entry || (encoding_ == rtl::TextEncoding::Utf8 && !rtl::IsValidUtf8(entry->argument))) continue;
        if (entry->action == Action::Directory || entry->action == Action::File) {
            addFile(InStartFolder(entry->argument));
        } else if (entry->action == Action::RegistryKey) {
            const RegistryArgument parts = SplitRegistryArgument(entry->argument);
            const RootKey root = RootKeyOf(parts.rootName);
            if (const std::optional<std::string> classPath = ClassPathOf(root, parts.keyPath)) {
                std::wstring wide = win::ToWide(*classPath, encoding_);
                classes.insert(std::move(wide));
            }
            // Windows' own keys stay whoever names them: nothing below one is the installation's for that.
            if (StandingOfKey(root, parts.keyPath) != KeyStanding::Windows)
                keys.insert(RegistryLeads::OwnKeyName(HandleOf(root), win::ToWide(parts.keyPath, encoding_)));
        }
    }
    return leads_.emplace(std::move(files), std::move(classes), std::move(keys));
}

Removal SystemRemovalActions::RemoveDir(const std::string& path)
{
    return RemoveDirNamed(InLogPath(path));
}

Removal SystemRemovalActions::RemoveFile(const std::string& path)
{
    return RemoveFileNamed(InLogPath(path));
}

// A removal that succeeded needs no second look; a failed one may have found nothing to remove.
Removal SystemRemovalActions::RemoveDirNamed(const LogPath& path)
{
    if (path.Call(RemoveDirectoryA, RemoveDirectoryW)) return Removal::Gone;
    DWORD error = GetLastError();
    if (PathIsAbsent(path)) return Removal::Gone;
    // This process may keep the directory itself, as its current directory or by its
    // own program's file; each is let go at most once, and the directory asked for
    // again only when something was let go. The system may report either first when
    // both keep it.
    bool leftIt = false;
    bool movedProgram = false;
    for (;;) {
        bool letGo = false;
        if (error == ERROR_SHARING_VIOLATION && !leftIt) {
            leftIt = true;
            letGo = LeaveIfCurrentDirectory(path.Wide());
        } else if (error == ERROR_DIR_NOT_EMPTY && !movedProgram) {
            movedProgram = true;
            letGo = Visit([this](const auto& named) { return program_.IsHeldIn(named); }, path) && program_.MoveAway();
        }
        if (!letGo) break;
        if (path.Call(RemoveDirectoryA, RemoveDirectoryW)) return Removal::Gone;
        error = GetLastError();
    }
    // A directory that another process holds as its current directory (32), or that
    // still holds something (145), goes at the restart only when nothing in it stays:
    // Windows deletes no directory that is not empty by then.
    if ((error == ERROR_DIR_NOT_EMPTY || error == ERROR_SHARING_VIOLATION) && HoldsNothingThatStays(path.Wide()))
        return DeleteAtRestart(path);
    return Removal::Stayed;
}

Removal SystemRemovalActions::RemoveFileNamed(const LogPath& path)
{
    if (path.Call(DeleteFileA, DeleteFileW)) return Removal::Gone;
    const DWORD error = GetLastError();
    if (PathIsAbsent(path)) return Removal::Gone;
    // Moved away, the program's file is gone from its place.
    if (Visit([this](const auto& named) { return program_.IsNamedBy(named); }, path))
        return program_.MoveAway() ? Removal::Gone : Removal::Stayed;
    if (InUse(path, error)) return DeleteAtRestart(path);
    return Removal::Stayed;
}

// Windows keeps the request in the registry and deletes in the order asked, so a
// directory asked for after its files goes after them. A user who may not write
// that registry value (not an administrator) is refused: the item stays. So does
// an item on a network path: Windows deletes at its restart before any network
// drive is there, and the request would name nothing.
Removal SystemRemovalActions::DeleteAtRestart(const LogPath& path)
{
    const std::wstring full = FullPath(path.Wide());
    if (IsNetworkPath(full) || !path.Call(MoveFileExA, MoveFileExW, nullptr, DWORD{MOVEFILE_DELAY_UNTIL_REBOOT}))
        return Removal::Stayed;
    atRestart_.insert(Upper(full));
    return Removal::AtRestart;
}

// True when the directory is empty or every entry of it is one that this walk already
// left to the next restart; a directory that holds anything else, or that cannot be
// looked into, is not asked for.
bool SystemRemovalActions::HoldsNothingThatStays(const std::wstring& directory) const
{
    const std::wstring full = FullPath(directory);
    if (full.empty()) return false;
    WIN32_FIND_DATAW found{};
    const win::UniqueFind search(FindFirstFileW((full + L"\\*").c_str(), &found));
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
    return Visit([&](const auto& key) { return registry.DeleteKey(key) || win::KeyIsAbsent(registry.RootKey(), key); },
                 LogPath(keyPath, encoding_));
}

bool SystemRemovalActions::KeyExists(RootKey root, const std::string& keyPath)
{
    return Visit([&](const auto& key) { return !win::KeyIsAbsent(HandleOf(root), key); }, LogPath(keyPath, encoding_));
}

bool SystemRemovalActions::ValueExists(RootKey root, const std::string& keyPath, const std::string& valueName)
{
    return !win::ValueIsAbsent(HandleOf(root), win::ToWide(keyPath, encoding_), win::ToWide(valueName, encoding_));
}

// An extension's key (".tbl" below a classes' root) leads where the class that it names does.
Lead SystemRemovalActions::KeyLeads(RootKey root, const std::string& keyPath)
{
    const std::optional<std::string> classPath = ClassPathOf(root, keyPath);
    const bool extension = classPath && classPath->starts_with('.') && classPath->find('\\') == std::string::npos;
    return Leads().OfKey(HandleOf(root), win::ToWide(keyPath, encoding_), extension);
}

// A value that stands for an entry's key (an application's capabilities, an ODBC data
// source or driver) leads where that key does.
Lead SystemRemovalActions::ValueLeads(RootKey root, const std::string& keyPath, const std::string& valueName)
{
    if (const std::optional<EntryKey> entry = EntryKeyOfValue(root, keyPath)) {
        const std::wstring start = win::ToWide(entry->start, encoding_);
        if (entry->fromData)
            return Leads().OfEntryKeyInData(HandleOf(root), win::ToWide(keyPath, encoding_),
                                            win::ToWide(valueName, encoding_), start);
        return Leads().OfEntryKey(HandleOf(root), start + win::ToWide(valueName, encoding_));
    }
    const std::optional<std::string> classPath = ClassPathOf(root, keyPath);
    const bool extension = classPath && classPath->starts_with('.') && classPath->find('\\') == std::string::npos;
    return Leads().OfValue(HandleOf(root), win::ToWide(keyPath, encoding_), win::ToWide(valueName, encoding_),
                           extension);
}

bool SystemRemovalActions::RemoveValue(RootKey root, const std::string& keyPath, const std::string& valueName)
{
    win::TRegistry registry;
    registry.SetRootKey(HandleOf(root));
    // The key is opened once, with the rights to change it: one that does not open so is
    // either not there or not the user's to change, and either way no value goes. Only
    // then is the value looked for, with the right to read its key.
    return Visit(
        [&](const auto& key, const auto& name) {
            if (registry.OpenKey(key) && registry.DeleteValue(name)) return true;
            return win::ValueIsAbsent(registry.RootKey(), key, name);
        },
        LogPath(keyPath, encoding_), LogPath(valueName, encoding_));
}

// The DLL's path is made full against the start folder, so that regsvr32 loads that very
// file, never one of the same name on its own search path. The command line is made
// wide (as CreateProcessA itself would make an ANSI one), and the program starts in the
// start folder while that is there.
bool SystemRemovalActions::UnregisterDLL(const std::string& dllPath)
{
    const std::wstring systemDirectory = win::WideSystemDirectory();
    if (systemDirectory.empty()) return true;
    const std::wstring line = win::Utf8ToWide(UnregisterCommandLine(win::WideToUtf8(InStartFolder(dllPath))));
    return win::StartAndWaitAtMost(line, systemDirectory + L"\\regsvr32.exe", waitMs_, ProgramsStartIn()) !=
           win::ProgramEnd::StillRunning;
}

bool SystemRemovalActions::RunAndWait(const std::string& commandLine)
{
    return win::StartAndWaitAtMost(win::ToWide(commandLine, encoding_), {}, waitMs_, ProgramsStartIn()) !=
           win::ProgramEnd::StillRunning;
}

bool SystemRemovalActions::NamesAFolderAround(const rtl::TStringList& lines, rtl::TextEncoding encoding,
                                              const std::wstring& file) const
{
    std::vector<win::FileIdentity> around = FoldersAround(file);
    wchar_t volume[MAX_PATH];
    if (GetVolumePathNameW(win::FullPathName(file).c_str(), volume, MAX_PATH))
        std::erase(around, win::IdentityOf(std::wstring(volume)).value_or(win::FileIdentity{}));
    if (around.empty()) return false;
    for (const std::string& line : lines.Lines()) {
        const std::optional<Entry> entry = ParseEntry(line);
        if (!entry || entry->action != Action::Directory) continue;
        // A malformed UTF-8 argument removes nothing.
        if (encoding == rtl::TextEncoding::Utf8 && !rtl::IsValidUtf8(entry->argument)) continue;
        const std::optional<win::FileIdentity> named =
            win::IdentityOf(AgainstFolder(win::ToWide(entry->argument, encoding), startFolder_));
        if (named && std::find(around.begin(), around.end(), *named) != around.end()) return true;
    }
    return false;
}

void SystemRemovalActions::SetWaitLimit(std::optional<uint32_t> seconds)
{
    waitMs_ = seconds ? static_cast<DWORD>(*seconds) * 1000 : INFINITE;
}

}  // namespace tidewipe

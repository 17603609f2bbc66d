#include "registry_leads.h"

#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <optional>
#include <vector>

#include "win/full_path.h"
#include "win/handle.h"
#include "win/registry.h"

namespace tidewipe {

namespace {

// The keys and values looked at, and the names looked for, for one line at most: a
// larger tree is taken to lead elsewhere (it stays) rather than read without end.
constexpr int kLookedAtMost = 20000;

// The key of an interface that names its proxy class: that class is the marshaler that
// serves every interface of its kind (oleaut32's for an installation's own interfaces
// too), so it tells nothing of whose the interface is.
bool IsProxyStubKey(const std::wstring& name)
{
    return _wcsicmp(name.c_str(), L"ProxyStubClsid32") == 0 || _wcsicmp(name.c_str(), L"ProxyStubClsid") == 0;
}

// What looking for a program by its bare name costs of the budget: a search through
// every folder of the search path, and App Paths.
constexpr int kProgramSearchCost = 16;

// The key whose sub-keys name programs, each leading to its file by the default value.
constexpr wchar_t kAppPaths[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
// What the search adds to a program's name without an extension, as the shell does.
constexpr wchar_t kProgramExtension[] = L".exe";
// The key whose default value is a verb's command line.
constexpr wchar_t kCommandKey[] = L"command";
// A value of either string type, read as stored (the system would expand only when the
// type alone is asked for).
constexpr DWORD kStringValue = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;

std::wstring Upper(std::wstring text)
{
    if (!text.empty()) CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

std::wstring LowerAscii(std::wstring text)
{
    for (wchar_t& c : text)
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    return text;
}

bool StartsWithNoCase(const std::wstring& text, const std::wstring& start)
{
    return text.size() >= start.size() && _wcsnicmp(text.c_str(), start.c_str(), start.size()) == 0;
}

// "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}": a class's, interface's or type library's id.
bool IsGuid(const std::wstring& text)
{
    if (text.size() != 38 || text.front() != L'{' || text.back() != L'}') return false;
    for (size_t i = 1; i < 37; ++i) {
        const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
        if (dash ? text[i] != L'-' : !std::iswxdigit(text[i])) return false;
    }
    return true;
}

// The text with its environment variables ("%SystemRoot%") put in.
std::wstring Expanded(const std::wstring& text)
{
    if (text.find(L'%') == std::wstring::npos) return text;
    const DWORD size = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
    if (size == 0) return text;
    std::wstring expanded(size, L'\0');
    const DWORD length = ExpandEnvironmentStringsW(text.c_str(), expanded.data(), size);
    if (length == 0 || length > size) return text;
    expanded.resize(length - 1);
    return expanded;
}

std::wstring Trimmed(const std::wstring& text)
{
    const size_t first = text.find_first_not_of(L" \t");
    if (first == std::wstring::npos) return {};
    return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

std::wstring WindowsFolder()
{
    wchar_t folder[MAX_PATH];
    const UINT length = GetWindowsDirectoryW(folder, MAX_PATH);
    return length == 0 || length >= MAX_PATH ? std::wstring() : std::wstring(folder, length);
}

// Where the shell finds a program named without a path: the system folder, the Windows
// folder, then the folders of PATH. The folders of the program that starts it and its
// current directory are left out: they are the shell's, not what the name leads to.
std::wstring ProgramSearchPath(const std::wstring& windowsFolder)
{
    std::wstring path;
    wchar_t system[MAX_PATH];
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    if (length != 0 && length < MAX_PATH) path = std::wstring(system, length) + L';';
    if (!windowsFolder.empty()) path += windowsFolder + L';';
    const DWORD size = GetEnvironmentVariableW(L"PATH", nullptr, 0);
    if (size == 0) return path;
    std::wstring variable(size, L'\0');
    const DWORD written = GetEnvironmentVariableW(L"PATH", variable.data(), size);
    if (written == 0 || written >= size) return path;
    variable.resize(written);
    return path + variable;
}

// Whether the last step of the key's path is a verb's command key.
bool IsCommandKey(const std::wstring& keyPath)
{
    const size_t end = keyPath.find_last_not_of(L'\\');
    if (end == std::wstring::npos) return false;
    const size_t slash = keyPath.rfind(L'\\', end);
    const size_t start = slash == std::wstring::npos ? 0 : slash + 1;
    return _wcsicmp(keyPath.substr(start, end + 1 - start).c_str(), kCommandKey) == 0;
}

// The text of a value of a string type, environment variables put in; none for a value
// that is not there, is of another type or cannot be read.
std::optional<std::wstring> StringValue(HKEY root, const std::wstring& keyPath, const std::wstring& valueName)
{
    DWORD size = 0;
    if (RegGetValueW(root, keyPath.c_str(), valueName.c_str(), kStringValue, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegGetValueW(root, keyPath.c_str(), valueName.c_str(), kStringValue, nullptr, text.data(), &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    text.resize(wcsnlen(text.c_str(), text.size()));
    return Expanded(text);
}

// The texts of a value of a string type: one, or each of a REG_MULTI_SZ.
std::vector<std::wstring> TextsOf(DWORD type, const std::vector<BYTE>& data, DWORD size)
{
    if (type != REG_SZ && type != REG_EXPAND_SZ && type != REG_MULTI_SZ) return {};
    std::wstring all(reinterpret_cast<const wchar_t*>(data.data()), size / sizeof(wchar_t));
    std::vector<std::wstring> texts;
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find(L'\0', start);
        if (end == std::wstring::npos) end = all.size();
        if (end > start) texts.push_back(all.substr(start, end - start));
        if (type != REG_MULTI_SZ) break;
        start = end + 1;
    }
    return texts;
}

}  // namespace

RegistryLeads::RegistryLeads(std::set<std::wstring> ownFiles, std::set<std::wstring> ownClasses,
                             std::set<std::wstring> ownKeys)
    : ownFiles_(std::move(ownFiles)),
      ownClasses_(std::move(ownClasses)),
      ownKeys_(std::move(ownKeys)),
      windowsFolder_(WindowsFolder()),
      searchPath_(ProgramSearchPath(windowsFolder_))
{
    for (const std::wstring& file : ownFiles_)
        if (const size_t slash = file.rfind(L'\\'); slash != std::wstring::npos && slash > 2)
            ownPlaces_.insert(file.substr(0, slash));
}

std::wstring RegistryLeads::FileKey(const std::wstring& path)
{
    std::wstring full = win::FullPathName(path);
    while (full.size() > 3 && full.back() == L'\\') full.pop_back();
    return Upper(std::move(full));
}

std::wstring RegistryLeads::OwnKeyName(HKEY root, const std::wstring& keyPath)
{
    std::wstring name = std::to_wstring(reinterpret_cast<uintptr_t>(root)) + L':';
    const size_t start = name.size();
    for (wchar_t c : LowerAscii(keyPath)) {
        if (c == L'\\' && (name.size() == start || name.back() == L'\\')) continue;
        name.push_back(c);
    }
    if (name.size() > start && name.back() == L'\\') name.pop_back();
    return name;
}

Lead RegistryLeads::OfKey(HKEY root, const std::wstring& keyPath, bool extension)
{
    budget_ = kLookedAtMost;
    Found found;
    if (!LookInKey(root, keyPath, true, extension, found)) return Lead::Elsewhere;
    return found.elsewhere ? Lead::Elsewhere : found.own ? Lead::Own : Lead::Nowhere;
}

Lead RegistryLeads::OfValue(HKEY root, const std::wstring& keyPath, const std::wstring& valueName, bool extension)
{
    budget_ = kLookedAtMost;
    HKEY raw = nullptr;
    if (RegOpenKeyExW(root, keyPath.c_str(), 0, KEY_QUERY_VALUE, &raw) != ERROR_SUCCESS) return Lead::Nowhere;
    const win::UniqueKey key(raw);
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return Lead::Nowhere;
    std::vector<BYTE> data(size + sizeof(wchar_t));
    if (RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
        return Lead::Elsewhere;
    Found found;
    const Reading reading = !valueName.empty()      ? Reading::Text
                            : extension             ? Reading::ClassName
                            : IsCommandKey(keyPath) ? Reading::CommandLine
                                                    : Reading::Text;
    for (const std::wstring& text : TextsOf(type, data, size))
        if (!LookInText(text, true, reading, found)) return Lead::Elsewhere;
    return found.elsewhere ? Lead::Elsewhere : found.own ? Lead::Own : Lead::Nowhere;
}

Lead RegistryLeads::OfEntryKey(HKEY root, const std::wstring& keyPath)
{
    if (!win::KeyIsAbsent(root, keyPath)) return OfKey(root, keyPath, false);
    // Gone already: the installation's when the log removes it or a key that holds it.
    std::wstring name = OwnKeyName(root, keyPath);
    const size_t rootPart = name.find(L':') + 1;
    for (;;) {
        if (ownKeys_.contains(name)) return Lead::Own;
        const size_t slash = name.rfind(L'\\');
        if (slash == std::wstring::npos || slash < rootPart) return Lead::Nowhere;
        name.resize(slash);
    }
}

Lead RegistryLeads::OfEntryKeyInData(HKEY root, const std::wstring& keyPath, const std::wstring& valueName,
                                     const std::wstring& start)
{
    const std::optional<std::wstring> named = StringValue(root, keyPath, valueName);
    if (!named) return Lead::Nowhere;
    const std::wstring inHive = Trimmed(*named);
    // A value that names no key (or the hive itself) stands for nothing of its own.
    if (inHive.find_first_not_of(L'\\') == std::wstring::npos) return Lead::Nowhere;
    return OfEntryKey(root, start + inHive);
}

bool RegistryLeads::LookInKey(HKEY parent, const std::wstring& path, bool followClasses, bool extension, Found& found)
{
    HKEY raw = nullptr;
    const LONG opened = RegOpenKeyExW(parent, path.c_str(), 0, KEY_READ, &raw);
    if (opened == ERROR_FILE_NOT_FOUND || opened == ERROR_PATH_NOT_FOUND) return true;
    if (opened != ERROR_SUCCESS) return false;
    const win::UniqueKey key(raw);
    DWORD longestName = 0;
    DWORD longestData = 0;
    DWORD longestSubKey = 0;
    if (RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, nullptr, &longestSubKey, nullptr, nullptr, &longestName,
                         &longestData, nullptr, nullptr) != ERROR_SUCCESS)
        return false;
    std::vector<wchar_t> name(std::max(longestName, longestSubKey) + 2);
    std::vector<BYTE> data(longestData + sizeof(wchar_t));
    const Reading defaultReading = extension            ? Reading::ClassName
                                   : IsCommandKey(path) ? Reading::CommandLine
                                                        : Reading::Text;
    for (DWORD index = 0;; ++index) {
        if (--budget_ < 0) return false;
        auto nameLength = static_cast<DWORD>(name.size());
        auto size = static_cast<DWORD>(data.size());
        DWORD type = 0;
        const LONG read = RegEnumValueW(key.get(), index, name.data(), &nameLength, nullptr, &type, data.data(), &size);
        if (read == ERROR_NO_MORE_ITEMS) break;
        if (read != ERROR_SUCCESS) return false;
        for (const std::wstring& text : TextsOf(type, data, size))
            if (!LookInText(text, followClasses, nameLength != 0 ? Reading::Text : defaultReading, found)) return false;
    }
    for (DWORD index = 0;; ++index) {
        if (--budget_ < 0) return false;
        auto nameLength = static_cast<DWORD>(name.size());
        const LONG read = RegEnumKeyExW(key.get(), index, name.data(), &nameLength, nullptr, nullptr, nullptr, nullptr);
        if (read == ERROR_NO_MORE_ITEMS) break;
        if (read != ERROR_SUCCESS) return false;
        const std::wstring subKey(name.data(), nameLength);
        if (IsProxyStubKey(subKey)) continue;
        if (!LookInKey(key.get(), subKey, followClasses, false, found)) return false;
    }
    return true;
}

// A GUID leads where the class or type library of that id leads; an extension's class
// name where that class leads; any other text where the program at its start and the
// paths in it lead. The classes followed are looked at without following further.
bool RegistryLeads::LookInText(const std::wstring& text, bool followClasses, Reading reading, Found& found)
{
    const std::wstring trimmed = Trimmed(Expanded(text));
    if (followClasses && IsGuid(trimmed))
        return FollowClass(L"CLSID\\" + trimmed, found) && FollowClass(L"TypeLib\\" + trimmed, found);
    if (followClasses && reading == Reading::ClassName && !trimmed.empty() &&
        trimmed.find_first_of(L"\\/ ") == std::wstring::npos)
        return FollowClass(trimmed, found);
    return LookForProgram(trimmed, reading == Reading::CommandLine, found) && LookForPaths(trimmed, found);
}

bool RegistryLeads::FollowClass(const std::wstring& classPath, Found& found)
{
    // A class that the log removes is the installation's, also once it has gone.
    if (ownClasses_.contains(LowerAscii(classPath))) {
        found.own = true;
        return true;
    }
    // The user's classes and the machine's; HKEY_CLASSES_ROOT shows them merged where
    // the system merges them.
    return LookInKey(HKEY_CURRENT_USER, L"Software\\Classes\\" + classPath, false, false, found) &&
           LookInKey(HKEY_CLASSES_ROOT, classPath, false, false, found);
}

// The program that the text names at its start without a path ("cmd.exe /s /k pushd
// "%V"", "rundll32.exe x.dll,Entry", a verb's "notepad %1"), where the shell would find
// it: on the search path, else by its App Paths entry. A name without an extension
// counts only in a verb's command line; elsewhere it is a word ("Tidewipe file").
bool RegistryLeads::LookForProgram(const std::wstring& text, bool commandLine, Found& found)
{
    std::wstring name;
    if (text.starts_with(L'"')) {
        const size_t close = text.find(L'"', 1);
        name = text.substr(1, close == std::wstring::npos ? std::wstring::npos : close - 1);
    } else {
        name = text.substr(0, text.find_first_of(L" \t,"));
    }
    // A path is looked at as one; a variable left unexpanded ("%1") names nothing yet.
    if (name.empty() || name.find_first_of(L"\\/:%\"<>|*?") != std::wstring::npos) return true;
    const bool hasExtension = name.find(L'.') != std::wstring::npos;
    if (!commandLine && !hasExtension) return true;
    if ((budget_ -= kProgramSearchCost) < 0) return false;
    wchar_t program[MAX_PATH];
    const DWORD length = SearchPathW(searchPath_.c_str(), name.c_str(), kProgramExtension, MAX_PATH, program, nullptr);
    if (length != 0 && length < MAX_PATH) {
        const DWORD attributes = GetFileAttributesW(program);
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            JudgePath(std::wstring(program, length), found);
            return true;
        }
    }
    const std::wstring entry = std::wstring(kAppPaths) + name + (hasExtension ? L"" : kProgramExtension);
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE})
        if (const std::optional<std::wstring> registered = StringValue(root, entry, {}))
            return LookForPaths(Trimmed(*registered), found);
    return true;
}

// Every full path on a drive letter in the text ("C:\App\app.exe" "%1", a list of
// folders, "\SystemRoot\System32\drivers\x.sys" as services write it).
bool RegistryLeads::LookForPaths(const std::wstring& text, Found& found)
{
    std::wstring paths = text;
    if (!windowsFolder_.empty()) {
        if (StartsWithNoCase(paths, L"\\SystemRoot\\"))
            paths = windowsFolder_ + paths.substr(11);
        else if (StartsWithNoCase(paths, L"System32\\"))
            paths = windowsFolder_ + L"\\" + paths;
    }
    if (paths.starts_with(L"\\??\\")) paths.erase(0, 4);
    for (size_t at = 0; at + 2 < paths.size(); ++at) {
        const wchar_t c = paths[at];
        const bool letter = (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
        if (!letter || paths[at + 1] != L':' || (paths[at + 2] != L'\\' && paths[at + 2] != L'/')) continue;
        if (at > 0 && std::iswalnum(paths[at - 1])) continue;
        const size_t end = paths.find_first_of(L"\"<>|*?;,\r\n\t", at);
        if ((budget_ -= 4) < 0) return false;
        JudgePath(paths.substr(at, end == std::wstring::npos ? std::wstring::npos : end - at), found);
        if (end == std::wstring::npos) break;
        at = end;
    }
    return true;
}

// The path, or the longest part of it before a blank that names something: a command
// line's program may stand unquoted before its arguments.
void RegistryLeads::JudgePath(std::wstring candidate, Found& found)
{
    for (;;) {
        candidate = Trimmed(candidate);
        if (candidate.size() < 3) return;
        const std::wstring key = FileKey(candidate);
        if (ownFiles_.contains(key)) {
            found.own = true;
            return;
        }
        // The folder of the log's own files leads neither way: it tells where the
        // installation is, not what else it serves.
        if (ownPlaces_.contains(key)) return;
        if (GetFileAttributesW(candidate.c_str()) != INVALID_FILE_ATTRIBUTES) {
            found.elsewhere = true;
            return;
        }
        const size_t blank = candidate.rfind(L' ');
        if (blank == std::wstring::npos) return;
        candidate.resize(blank);
    }
}

}  // namespace tidewipe

#include "registry_leads.h"

#include <algorithm>
#include <cwctype>
#include <vector>

#include "win/full_path.h"
#include "win/handle.h"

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

RegistryLeads::RegistryLeads(std::set<std::wstring> ownFiles, std::set<std::wstring> ownClasses)
    : ownFiles_(std::move(ownFiles)), ownClasses_(std::move(ownClasses)), windowsFolder_(WindowsFolder())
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
    for (const std::wstring& text : TextsOf(type, data, size))
        if (!LookInText(text, true, extension && valueName.empty(), found)) return Lead::Elsewhere;
    return found.elsewhere ? Lead::Elsewhere : found.own ? Lead::Own : Lead::Nowhere;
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
    for (DWORD index = 0;; ++index) {
        if (--budget_ < 0) return false;
        auto nameLength = static_cast<DWORD>(name.size());
        auto size = static_cast<DWORD>(data.size());
        DWORD type = 0;
        const LONG read = RegEnumValueW(key.get(), index, name.data(), &nameLength, nullptr, &type, data.data(), &size);
        if (read == ERROR_NO_MORE_ITEMS) break;
        if (read != ERROR_SUCCESS) return false;
        for (const std::wstring& text : TextsOf(type, data, size))
            if (!LookInText(text, followClasses, extension && nameLength == 0, found)) return false;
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
// name where that class leads; any other text where the paths in it lead. The classes
// followed are looked at without following further.
bool RegistryLeads::LookInText(const std::wstring& text, bool followClasses, bool asClassName, Found& found)
{
    const std::wstring trimmed = Trimmed(Expanded(text));
    if (followClasses && IsGuid(trimmed))
        return FollowClass(L"CLSID\\" + trimmed, found) && FollowClass(L"TypeLib\\" + trimmed, found);
    if (followClasses && asClassName && !trimmed.empty() && trimmed.find_first_of(L"\\/ ") == std::wstring::npos)
        return FollowClass(trimmed, found);
    return LookForPaths(trimmed, found);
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

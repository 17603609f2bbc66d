#include "registry.h"

#include <vector>

// The kernel's own deletion of the key behind a handle: the one way to delete a
// symbolic link rather than the key it points to, since every deletion by name
// follows a link.
extern "C" __declspec(dllimport) LONG NTAPI NtDeleteKey(HANDLE key);

namespace win {

namespace {

// The longest name of a key, and of a value, that the registry holds.
constexpr size_t kMaxKeyNameLength = 255;
constexpr size_t kMaxValueNameLength = 16383;

// The registry calls by the width of their names: the walks below are written once.
LONG OpenKeyEx(HKEY parent, const char* key, DWORD options, REGSAM access, HKEY* opened)
{
    return RegOpenKeyExA(parent, key, options, access, opened);
}
LONG OpenKeyEx(HKEY parent, const wchar_t* key, DWORD options, REGSAM access, HKEY* opened)
{
    return RegOpenKeyExW(parent, key, options, access, opened);
}
LONG CountSubKeys(HKEY key, char, DWORD* subKeys, DWORD* longestName)
{
    return RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, subKeys, longestName, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr);
}
LONG CountSubKeys(HKEY key, wchar_t, DWORD* subKeys, DWORD* longestName)
{
    return RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, subKeys, longestName, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr);
}
LONG EnumKey(HKEY key, DWORD index, char* name, DWORD* length)
{
    return RegEnumKeyExA(key, index, name, length, nullptr, nullptr, nullptr, nullptr);
}
LONG EnumKey(HKEY key, DWORD index, wchar_t* name, DWORD* length)
{
    return RegEnumKeyExW(key, index, name, length, nullptr, nullptr, nullptr, nullptr);
}
LONG DeleteValueOf(HKEY key, const char* name)
{
    return RegDeleteValueA(key, name);
}
LONG DeleteValueOf(HKEY key, const wchar_t* name)
{
    return RegDeleteValueW(key, name);
}
LONG QueryValue(HKEY key, const char* name)
{
    return RegQueryValueExA(key, name, nullptr, nullptr, nullptr, nullptr);
}
LONG QueryValue(HKEY key, const wchar_t* name)
{
    return RegQueryValueExW(key, name, nullptr, nullptr, nullptr, nullptr);
}

template <class Char>
[[nodiscard]] bool DeleteKeyTree(HKEY parent, const std::basic_string<Char>& key, REGSAM access)
{
    // Opened as itself: a link is not followed, so that its target is neither
    // walked nor emptied.
    UniqueKey opened;
    if (OpenKeyEx(parent, key.c_str(), REG_OPTION_OPEN_LINK, access, opened.put()) == ERROR_SUCCESS) {
        DWORD subKeys = 0;
        DWORD longestName = 0;
        if (CountSubKeys(opened.get(), Char{}, &subKeys, &longestName) == ERROR_SUCCESS) {
            std::vector<Char> name(longestName + 1);
            // From the last index to the first, so that deleting one leaves the
            // indexes still to come unchanged.
            for (DWORD index = subKeys; index-- > 0;) {
                DWORD length = static_cast<DWORD>(name.size());
                // A sub-key that stays is passed over: its parent then stays too, and
                // the parent's deletion reports that.
                if (EnumKey(opened.get(), index, name.data(), &length) == ERROR_SUCCESS)
                    (void)DeleteKeyTree(opened.get(), std::basic_string<Char>(name.data(), length), access);
            }
        }
    } else if (OpenKeyEx(parent, key.c_str(), REG_OPTION_OPEN_LINK, DELETE, opened.put()) != ERROR_SUCCESS) {
        // Not even the right to delete it: it stays.
        return false;
    }
    return NtDeleteKey(opened.get()) >= 0;
}

// Every step of the path fits the registry's names.
template <class Char>
bool NamesFit(const std::basic_string<Char>& key)
{
    size_t stepStart = 0;
    for (size_t at = 0; at <= key.size(); ++at)
        if (at == key.size() || key[at] == Char('\\')) {
            if (at - stepStart > kMaxKeyNameLength) return false;
            stepStart = at + 1;
        }
    return true;
}

template <class Char>
bool KeyIsAbsentT(HKEY root, const std::basic_string<Char>& key)
{
    if (!NamesFit(key)) return true;
    UniqueKey probe;
    const LONG result = OpenKeyEx(root, key.c_str(), REG_OPTION_OPEN_LINK, KEY_QUERY_VALUE, probe.put());
    return result == ERROR_FILE_NOT_FOUND || result == ERROR_PATH_NOT_FOUND;
}

template <class Char>
bool ValueIsAbsentT(HKEY root, const std::basic_string<Char>& key, const std::basic_string<Char>& name)
{
    if (name.size() > kMaxValueNameLength) return true;
    UniqueKey probe;
    const LONG opened = OpenKeyEx(root, key.c_str(), 0, KEY_QUERY_VALUE, probe.put());
    if (opened != ERROR_SUCCESS) return KeyIsAbsentT(root, key);
    return QueryValue(probe.get(), name.c_str()) == ERROR_FILE_NOT_FOUND;
}

}  // namespace

void TRegistry::SetRootKey(HKEY root) noexcept
{
    CloseKey();
    rootKey_ = root;
}

bool TRegistry::OpenKey(const std::string& key)
{
    CloseKey();
    return OpenKeyEx(rootKey_, key.c_str(), 0, access_, currentKey_.put()) == ERROR_SUCCESS;
}

bool TRegistry::OpenKey(const std::wstring& key)
{
    CloseKey();
    return OpenKeyEx(rootKey_, key.c_str(), 0, access_, currentKey_.put()) == ERROR_SUCCESS;
}

// An empty path opens the root key itself, which is never deleted.
bool TRegistry::DeleteKey(const std::string& key)
{
    return !key.empty() && DeleteKeyTree(rootKey_, key, access_);
}

bool TRegistry::DeleteKey(const std::wstring& key)
{
    return !key.empty() && DeleteKeyTree(rootKey_, key, access_);
}

bool TRegistry::DeleteValue(const std::string& name)
{
    return currentKey_ && DeleteValueOf(currentKey_.get(), name.c_str()) == ERROR_SUCCESS;
}

bool TRegistry::DeleteValue(const std::wstring& name)
{
    return currentKey_ && DeleteValueOf(currentKey_.get(), name.c_str()) == ERROR_SUCCESS;
}

bool TRegistry::ValueExists(const std::string& name) const
{
    return currentKey_ && QueryValue(currentKey_.get(), name.c_str()) == ERROR_SUCCESS;
}

bool KeyIsAbsent(HKEY root, const std::string& key)
{
    return KeyIsAbsentT(root, key);
}

bool KeyIsAbsent(HKEY root, const std::wstring& key)
{
    return KeyIsAbsentT(root, key);
}

bool ValueIsAbsent(HKEY root, const std::string& key, const std::string& name)
{
    return ValueIsAbsentT(root, key, name);
}

bool ValueIsAbsent(HKEY root, const std::wstring& key, const std::wstring& name)
{
    return ValueIsAbsentT(root, key, name);
}

}  // namespace win

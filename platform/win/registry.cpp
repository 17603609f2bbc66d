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

bool DeleteKeyTree(HKEY parent, const std::string& key, REGSAM access)
{
    // Opened as itself: a link is not followed, so that its target is neither
    // walked nor emptied.
    UniqueKey opened;
    if (RegOpenKeyExA(parent, key.c_str(), REG_OPTION_OPEN_LINK, access, opened.put()) == ERROR_SUCCESS) {
        DWORD subKeys = 0;
        DWORD longestName = 0;
        if (RegQueryInfoKeyA(opened.get(), nullptr, nullptr, nullptr, &subKeys, &longestName, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr) == ERROR_SUCCESS) {
            std::vector<char> name(longestName + 1);
            // From the last index to the first, so that deleting one leaves the
            // indexes still to come unchanged.
            for (DWORD index = subKeys; index-- > 0;) {
                DWORD length = static_cast<DWORD>(name.size());
                if (RegEnumKeyExA(opened.get(), index, name.data(), &length, nullptr, nullptr, nullptr, nullptr) ==
                    ERROR_SUCCESS)
                    DeleteKeyTree(opened.get(), std::string(name.data(), length), access);
            }
        }
    } else if (RegOpenKeyExA(parent, key.c_str(), REG_OPTION_OPEN_LINK, DELETE, opened.put()) != ERROR_SUCCESS) {
        // Not even the right to delete it: it stays.
        return false;
    }
    return NtDeleteKey(opened.get()) >= 0;
}

// Every step of the path fits the registry's names.
bool NamesFit(const std::string& key)
{
    size_t stepStart = 0;
    for (size_t at = 0; at <= key.size(); ++at)
        if (at == key.size() || key[at] == '\\') {
            if (at - stepStart > kMaxKeyNameLength) return false;
            stepStart = at + 1;
        }
    return true;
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
    return RegOpenKeyExA(rootKey_, key.c_str(), 0, access_, currentKey_.put()) == ERROR_SUCCESS;
}

bool TRegistry::DeleteKey(const std::string& key)
{
    // An empty path opens the root key itself, which is never deleted.
    if (key.empty()) return false;
    return DeleteKeyTree(rootKey_, key, access_);
}

bool TRegistry::DeleteValue(const std::string& name)
{
    return currentKey_ && RegDeleteValueA(currentKey_.get(), name.c_str()) == ERROR_SUCCESS;
}

bool TRegistry::ValueExists(const std::string& name) const
{
    return currentKey_ &&
           RegQueryValueExA(currentKey_.get(), name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool KeyIsAbsent(HKEY root, const std::string& key)
{
    if (!NamesFit(key)) return true;
    UniqueKey probe;
    const LONG result = RegOpenKeyExA(root, key.c_str(), REG_OPTION_OPEN_LINK, KEY_QUERY_VALUE, probe.put());
    return result == ERROR_FILE_NOT_FOUND || result == ERROR_PATH_NOT_FOUND;
}

bool ValueIsAbsent(HKEY root, const std::string& key, const std::string& name)
{
    if (name.size() > kMaxValueNameLength) return true;
    UniqueKey probe;
    const LONG opened = RegOpenKeyExA(root, key.c_str(), 0, KEY_QUERY_VALUE, probe.put());
    if (opened != ERROR_SUCCESS) return KeyIsAbsent(root, key);
    const LONG result = RegQueryValueExA(probe.get(), name.c_str(), nullptr, nullptr, nullptr, nullptr);
    return result == ERROR_FILE_NOT_FOUND;
}

}  // namespace win

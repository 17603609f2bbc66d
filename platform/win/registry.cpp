#include "registry.h"

#include <vector>

namespace win {

namespace {

constexpr REGSAM kProbeAccess = READ_CONTROL | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS;

bool DeleteKeyTree(HKEY parent, const std::string& key, REGSAM access)
{
    UniqueKey opened;
    if (RegOpenKeyExA(parent, key.c_str(), 0, access, opened.put()) == ERROR_SUCCESS) {
        DWORD subKeys = 0;
        DWORD longestName = 0;
        if (RegQueryInfoKeyA(opened.get(), nullptr, nullptr, nullptr, &subKeys, &longestName, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS) {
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
        opened.reset();
    }
    return RegDeleteKeyA(parent, key.c_str()) == ERROR_SUCCESS;
}

}  // namespace

void TRegistry::SetRootKey(HKEY root) noexcept
{
    CloseKey();
    rootKey_ = root;
}

bool TRegistry::KeyExists(const std::string& key) const
{
    UniqueKey probe;
    return RegOpenKeyExA(rootKey_, key.c_str(), 0, kProbeAccess, probe.put()) == ERROR_SUCCESS;
}

bool TRegistry::OpenKey(const std::string& key)
{
    CloseKey();
    return RegOpenKeyExA(rootKey_, key.c_str(), 0, access_, currentKey_.put()) == ERROR_SUCCESS;
}

bool TRegistry::DeleteKey(const std::string& key)
{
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
    UniqueKey probe;
    const LONG result = RegOpenKeyExA(root, key.c_str(), 0, KEY_QUERY_VALUE, probe.put());
    return result == ERROR_FILE_NOT_FOUND || result == ERROR_PATH_NOT_FOUND;
}

}  // namespace win

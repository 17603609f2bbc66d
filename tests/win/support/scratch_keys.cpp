/*
 * Makes, queries and deletes registry keys and values through the ANSI calls; an exception is
 * raised only when a key cannot be created.
 */
#include "scratch_keys.h"

#include <shlwapi.h>

#include <stdexcept>

#include "win/handle.h"

namespace testing_support {

void CreateKey(HKEY root, const std::string& key)
{
    win::UniqueKey created;
    // Missing parent keys are made too, and a key that exists is simply opened.
    if (RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, created.put(), nullptr) !=
        ERROR_SUCCESS)
        throw std::runtime_error("cannot create key " + key);
}

void SetValue(HKEY root, const std::string& key, const std::string& name, const std::string& data)
{
    CreateKey(root, key);
    // The length counts the terminating null: "App" is stored as 4 bytes. An empty name sets the
    // key's default value.
    RegSetKeyValueA(root, key.c_str(), name.c_str(), REG_SZ, data.c_str(), static_cast<DWORD>(data.size() + 1));
}

bool KeyExists(HKEY root, const std::string& key)
{
    win::UniqueKey opened;
    return RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, opened.put()) == ERROR_SUCCESS;
}

bool ValueExists(HKEY root, const std::string& key, const std::string& name)
{
    return RegGetValueA(root, key.c_str(), name.c_str(), RRF_RT_ANY, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

void DeleteTree(HKEY root, const std::string& key)
{
    // The result is not looked at, so a key that is already gone does not disturb a clean-up.
    SHDeleteKeyA(root, key.c_str());
}

}  // namespace testing_support

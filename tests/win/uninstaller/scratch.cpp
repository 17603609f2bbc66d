/*
 * Puts files and registry keys in place for the tests and looks afterwards at what is left of
 * them. A file or key that cannot be created throws, so a test stops at its setup, while the
 * existence checks answer false on failure.
 */
#include "scratch.h"

#include <shlwapi.h>

#include <stdexcept>

namespace tidewipe_test {

std::string ProgramFolder()
{
    char self[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string path(self, length);
    // Cut before the last backslash: "C:\T\a.exe" gives "C:\T", with no separator at the end.
    return path.substr(0, path.rfind('\\'));
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot write " + path);
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void CreateKey(HKEY root, const std::string& key)
{
    HKEY created = nullptr;
    // A key that already exists is opened with its contents kept, so repeated calls are harmless.
    if (RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created, nullptr) != ERROR_SUCCESS)
        throw std::runtime_error("cannot create key " + key);
    RegCloseKey(created);
}

void SetValue(HKEY root, const std::string& key, const std::string& name, const std::string& data)
{
    CreateKey(root, key);
    // The size counts the terminating null, as REG_SZ data requires: "1" is stored as 2 bytes.
    RegSetKeyValueA(root, key.c_str(), name.c_str(), REG_SZ, data.c_str(), static_cast<DWORD>(data.size() + 1));
}

bool KeyExists(HKEY root, const std::string& key)
{
    HKEY opened = nullptr;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
    RegCloseKey(opened);
    return true;
}

bool ValueExists(HKEY root, const std::string& key, const std::string& name)
{
    // With no buffers passed, only presence is tested, whatever the value's type.
    return RegGetValueA(root, key.c_str(), name.c_str(), RRF_RT_ANY, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

void DeleteTree(HKEY root, const std::string& key)
{
    // Takes subkeys along, which RegDeleteKey would refuse; a missing key is no error here.
    SHDeleteKeyA(root, key.c_str());
}

}  // namespace tidewipe_test

/*
 * Writes and reads whole fixture files through the wide-character Win32 calls; a relative name is
 * looked up in the process's current directory.
 */
#include "scratch_dir.h"

#include <windows.h>

#include <stdexcept>
#include <vector>

namespace testing_support {

void WriteBytes(const std::wstring& name, const std::string& bytes)
{
    HANDLE h = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot write fixture");
    DWORD written = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
}

std::string ReadBytes(const std::wstring& name)
{
    HANDLE h = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    // Failing to open gives this marker, so that a test can tell it from an empty file, which
    // gives "".
    if (h == INVALID_HANDLE_VALUE) return "<missing>";
    std::vector<char> buffer(GetFileSize(h, nullptr));
    DWORD got = 0;
    // An empty file skips the read and leaves got at 0.
    if (!buffer.empty()) ReadFile(h, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr);
    CloseHandle(h);
    return std::string(buffer.data(), got);
}

bool Exists(const std::wstring& name)
{
    // A folder has attributes too, so it counts as existing.
    return GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace testing_support

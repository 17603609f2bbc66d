#include "file_exists.h"

#include <windows.h>

#include "handle.h"

namespace win {

bool FileExists(const std::wstring& name)
{
    // Opened to be looked at, never to be written, and without keeping anyone out. A
    // device name (NUL, CON, COM1, with or without a folder or an extension) opens a
    // device, not a file on disk; a directory does not open without backup semantics.
    const UniqueFile file(CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file || GetFileType(file.get()) != FILE_TYPE_DISK) return false;
    BY_HANDLE_FILE_INFORMATION information{};
    return GetFileInformationByHandle(file.get(), &information) &&
           !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace win

#include "scratch_folder.h"

#include <windows.h>

#include <stdexcept>

namespace testing_support {

namespace {

// Through the Unicode calls, so that names beyond the ANSI code page that a test made go too.
void RemoveTree(const std::wstring& path)
{
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring child = path + L"\\" + name;
            SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(child);
            else
                DeleteFileW(child.c_str());
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(path.c_str());
}

void RemoveTree(const std::string& path)
{
    std::wstring wide(path.size(), L'\0');
    wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()),
                                                        wide.data(), static_cast<int>(wide.size()))));
    RemoveTree(wide);
}

std::wstring CurrentDirectory()
{
    std::wstring path(GetCurrentDirectoryW(0, nullptr), L'\0');
    path.resize(GetCurrentDirectoryW(static_cast<DWORD>(path.size()), path.data()));
    return path;
}

}  // namespace

ScratchFolder::ScratchFolder()
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    static int counter = 0;
    path_ = std::string(temp) + "scratch-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
    // A folder that an earlier process of the same id left behind.
    RemoveTree(path_);
    if (!CreateDirectoryA(path_.c_str(), nullptr)) throw std::runtime_error("cannot create " + path_);
}

ScratchFolder::~ScratchFolder()
{
    RemoveTree(path_);
}

ScratchDir::ScratchDir() : previous_(CurrentDirectory())
{
    if (!SetCurrentDirectoryA(folder_.Path().c_str())) throw std::runtime_error("cannot enter " + folder_.Path());
}

ScratchDir::~ScratchDir()
{
    // Out of the folder first, so that it can be removed.
    SetCurrentDirectoryW(previous_.c_str());
}

}  // namespace testing_support

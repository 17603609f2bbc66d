/*
 * Makes throwaway folders for tests, and reads and writes whole files. A ScratchFolder clears its
 * path, creates the folder there and removes the tree when it goes. A ScratchDir holds one and
 * makes it the current directory: it notes the previous directory before the folder is made, and
 * steps back out before the folder member is destroyed. Narrow and wide file names differ only in
 * the call that opens the file; the bytes go through shared helpers.
 */
#include "scratch_folder.h"

#include <windows.h>

#include <stdexcept>

#include "win/handle.h"

namespace testing_support {

namespace {

// Through the Unicode calls, so that names beyond the ANSI code page that a test made go too.
void RemoveTree(const std::wstring& path)
{
    WIN32_FIND_DATAW found;
    // A path that is not there gives no search handle, so the loop is skipped; the ScratchFolder
    // constructor relies on this when nothing was left behind.
    const win::UniqueFind search(FindFirstFileW((path + L"\\*").c_str(), &found));
    if (search) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring child = path + L"\\" + name;
            // DeleteFileW refuses a read-only file, so that attribute is cleared first; found
            // still holds the attributes from the listing, which tell a directory from a file
            // below.
            SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(child);
            else
                DeleteFileW(child.c_str());
        } while (FindNextFileW(search.get(), &found));
    }
    RemoveDirectoryW(path.c_str());
}

std::wstring Widen(const std::string& path)
{
    // ANSI text takes no more UTF-16 units than it has bytes, so its byte count is room enough;
    // the resize then cuts the string to the units written.
    std::wstring wide(path.size(), L'\0');
    wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()),
                                                        wide.data(), static_cast<int>(wide.size()))));
    return wide;
}

std::wstring CurrentDirectory()
{
    // Without a buffer the call counts the terminating null, with one it does not: for C:\T it
    // gives 5, then 4, and the resize drops the spare unit.
    std::wstring path(GetCurrentDirectoryW(0, nullptr), L'\0');
    path.resize(GetCurrentDirectoryW(static_cast<DWORD>(path.size()), path.data()));
    return path;
}

void WriteWhole(const win::UniqueFile& file, const std::string& bytes)
{
    DWORD written = 0;
    ::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

// The file's bytes to its end; "<missing>" when it did not open.
std::string ReadWhole(const win::UniqueFile& file)
{
    if (!file) return "<missing>";
    std::string bytes;
    // A file of 5000 bytes comes in as 4096, then 904, then a read of 0 that ends the loop.
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    return bytes;
}

}  // namespace

ScratchFolder::ScratchFolder()
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // The process id keeps programs that run at the same time apart, the counter the folders
    // within one: process 1234 makes scratch-1234-1, then scratch-1234-2.
    static int counter = 0;
    path_ = std::string(temp) + "scratch-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
    // A folder that an earlier process of the same id left behind.
    RemoveTree(Widen(path_));
    if (!CreateDirectoryA(path_.c_str(), nullptr)) throw std::runtime_error("cannot create " + path_);
}

ScratchFolder::~ScratchFolder()
{
    RemoveTree(Widen(path_));
}

ScratchDir::ScratchDir() : previous_(CurrentDirectory())
{
    // When this throws, folder_ is already complete, so its destructor still removes the folder.
    if (!SetCurrentDirectoryA(folder_.Path().c_str())) throw std::runtime_error("cannot enter " + folder_.Path());
}

ScratchDir::~ScratchDir()
{
    // Out of the folder first, so that it can be removed.
    SetCurrentDirectoryW(previous_.c_str());
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    const win::UniqueFile file(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) throw std::runtime_error("cannot write " + path);
    WriteWhole(file, bytes);
}

void WriteFile(const std::wstring& path, const std::string& bytes)
{
    const win::UniqueFile file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) throw std::runtime_error("cannot write a fixture");
    WriteWhole(file, bytes);
}

std::string ReadBytes(const std::string& path)
{
    return ReadWhole(win::UniqueFile(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)));
}

std::string ReadBytes(const std::wstring& path)
{
    return ReadWhole(win::UniqueFile(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)));
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool Exists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ProgramFolder()
{
    char self[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string path(self, length);
    // C:\T\tests.exe gives C:\T, with no backslash at the end.
    return path.substr(0, path.rfind('\\'));
}

}  // namespace testing_support

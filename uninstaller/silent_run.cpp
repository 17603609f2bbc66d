#include "silent_run.h"

#include <windows.h>

#include "leftover_text.h"
#include "rtl/exceptions.h"
#include "walk.h"
#include "win/ansi.h"
#include "win/command_line.h"
#include "win/handle.h"
#include "win/string_list_file.h"

namespace tidewipe {

namespace {

std::string Utf8Of(const std::wstring& text)
{
    if (text.empty()) return {};
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

// The directory that holds the file, as a full path: the temporary file goes there,
// so that it replaces the report within one volume.
std::wstring DirectoryOf(const std::wstring& fileName)
{
    wchar_t* namePart = nullptr;
    wchar_t full[MAX_PATH];
    const DWORD length = GetFullPathNameW(fileName.c_str(), MAX_PATH, full, &namePart);
    if (length == 0 || length >= MAX_PATH || namePart == nullptr) return {};
    return std::wstring(full, static_cast<size_t>(namePart - full));
}

bool WriteAll(const std::wstring& fileName, const std::string& bytes)
{
    const win::UniqueFile file(
        CreateFileW(fileName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    if (!bytes.empty() && (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
                           written != bytes.size()))
        return false;
    return FlushFileBuffers(file.get()) != FALSE;
}

}  // namespace

bool ReplaceWithUtf8(const std::string& fileName, const std::string& ansiText)
{
    const std::wstring target = win::AnsiToWide(fileName);
    const std::wstring directory = DirectoryOf(target);
    if (directory.empty()) return false;
    wchar_t temp[MAX_PATH];
    if (GetTempFileNameW(directory.c_str(), L"tw", 0, temp) == 0) return false;
    if (WriteAll(temp, Utf8Of(win::AnsiToWide(ansiText))) &&
        MoveFileExW(temp, target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileW(temp);
    return false;
}

int RunSilent(const std::string& log, const Switches& switches, RemovalActions& actions)
{
    if (!switches.valid || log.empty() || !win::FileExists(log)) return kArgumentRefused;
    rtl::TStringList lines;
    try {
        win::LoadFromFile(lines, log);
    } catch (const rtl::EInOutError&) {
        // A log that exists but cannot be read (locked by another program) is refused
        // like a missing one, before anything is removed.
        return kArgumentRefused;
    }
    const WalkResult walked = WalkLog(lines, actions, {});
    int exitCode = SomethingStayed(walked.leftovers) ? kSomethingStayed : kEverythingGone;
    if (switches.report && !ReplaceWithUtf8(*switches.report, LeftoverReport(walked.leftovers)))
        exitCode = kSomethingStayed;
    return exitCode;
}

}  // namespace tidewipe

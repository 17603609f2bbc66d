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

bool ReplaceWithUtf8(const std::wstring& target, const std::wstring& text)
{
    const std::wstring directory = DirectoryOf(target);
    if (directory.empty()) return false;
    wchar_t temp[MAX_PATH];
    if (GetTempFileNameW(directory.c_str(), L"tw", 0, temp) == 0) return false;
    if (WriteAll(temp, win::WideToUtf8(text)) &&
        MoveFileExW(temp, target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileW(temp);
    return false;
}

int RunSilent(const std::wstring& log, const Switches& switches, RemovalActions& actions)
{
    if (!switches.valid || log.empty() || !win::FileExists(log)) return kArgumentRefused;
    rtl::TStringList lines;
    rtl::TextEncoding encoding = rtl::TextEncoding::Ansi;
    try {
        encoding = win::LoadFromFile(lines, log);
    } catch (const rtl::EInOutError&) {
        // A log that exists but cannot be read (locked by another program) is refused
        // like a missing one, before anything is removed.
        return kArgumentRefused;
    }
    const WalkResult walked = WalkLog(lines, encoding, actions, {});
    int exitCode = SomethingStayed(walked.leftovers) ? kSomethingStayed : kEverythingGone;
    // The report is UTF-8 whatever the log's text; a malformed name in a UTF-8 log is
    // written with replacement characters, so the report itself stays well-formed.
    if (switches.report &&
        !ReplaceWithUtf8(win::Utf8ToWide(*switches.report), win::ToWide(LeftoverReport(walked.leftovers), encoding)))
        exitCode = kSomethingStayed;
    return exitCode;
}

}  // namespace tidewipe

#include "silent_run.h"

#include <windows.h>

#include <optional>

#include "leftover_text.h"
#include "log_claim.h"
#include "rtl/exceptions.h"
#include "walk.h"
#include "win/file_exists.h"
#include "win/file_identity.h"
#include "win/full_path.h"
#include "win/handle.h"
#include "win/replace_file.h"
#include "win/string_list_file.h"
#include "win/text_conversion.h"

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

}  // namespace

bool ReplaceWithUtf8(const std::wstring& target, const std::wstring& text)
{
    const std::wstring directory = DirectoryOf(target);
    if (directory.empty()) return false;
    wchar_t temp[MAX_PATH];
    if (GetTempFileNameW(directory.c_str(), L"tw", 0, temp) == 0) return false;
    const win::ReplaceResult replaced =
        win::ReplaceThroughTemp(win::SystemFileApi(), temp, target, win::WideToUtf8(text), {.share = 0, .flush = true});
    // GetTempFileNameW made the temporary file: one that could not be opened goes too.
    if (replaced.failed == win::ReplaceStep::Create) DeleteFileW(temp);
    return static_cast<bool>(replaced);
}

ReportTarget CheckReportTarget(const std::wstring& report, const std::wstring& log)
{
    // The system's devices ("NUL", "CON", "COM1", "\\.\pipe\...") read as "\\.\" paths once full.
    const std::wstring full = win::FullPathName(report);
    if (full.empty()) return ReportTarget::CannotBeWritten;
    if (full.starts_with(L"\\\\.\\")) return ReportTarget::Device;
    // What stands at the name now: the log itself under another spelling, a hard link or
    // a symbolic link to it, a directory, or a device behind a name of the file system.
    const win::UniqueFile existing(CreateFileW(full.c_str(), FILE_READ_ATTRIBUTES,
                                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (existing) {
        if (GetFileType(existing.get()) != FILE_TYPE_DISK) return ReportTarget::Device;
        BY_HANDLE_FILE_INFORMATION information{};
        if (!GetFileInformationByHandle(existing.get(), &information)) return ReportTarget::CannotBeWritten;
        if (information.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))
            return ReportTarget::CannotBeWritten;
        const win::FileIdentity identity{information.dwVolumeSerialNumber, information.nFileIndexHigh,
                                         information.nFileIndexLow};
        if (identity == win::IdentityOf(log)) return ReportTarget::TheLog;
    }
    // The report is written beside itself first and then put in place: its folder must
    // take a new file.
    const std::wstring directory = DirectoryOf(full);
    wchar_t probe[MAX_PATH];
    if (directory.empty() || GetTempFileNameW(directory.c_str(), L"tw", 0, probe) == 0)
        return ReportTarget::CannotBeWritten;
    DeleteFileW(probe);
    return ReportTarget::Usable;
}

int RunSilent(const std::wstring& log, const Switches& switches, SystemRemovalActions& actions)
{
    std::optional<std::wstring> report;
    if (switches.report && !switches.report->empty()) {
        report = win::Utf8ToWide(*switches.report);
        if (CheckReportTarget(*report, log) != ReportTarget::Usable) return ExitArgumentRefused;
    }
    // A refused run replaces an older report too, so that no script reads an old one.
    const auto refuse = [&](const std::wstring& why) {
        if (report) ReplaceWithUtf8(*report, L"Nothing was removed: " + why + L"\r\n");
        return ExitArgumentRefused;
    };
    if (!switches.valid) return refuse(L"the argument \"" + win::Utf8ToWide(switches.refused) + L"\" is not known.");
    if (log.empty() || !win::FileExists(log)) return refuse(L"the uninstall log \"" + log + L"\" does not exist.");
    // Held until the report is written, so that no other uninstaller of the log runs
    // while this one's result is not yet told.
    const LogClaim claim(log);
    if (!claim.Claimed()) return refuse(L"another uninstall of the log \"" + log + L"\" is running.");
    rtl::TStringList lines;
    rtl::TextEncoding encoding = rtl::TextEncoding::Ansi;
    try {
        encoding = win::LoadFromFile(lines, log);
    } catch (const rtl::EInOutError&) {
        // A log that exists but cannot be read (locked by another program) is refused
        // like a missing one, before anything is removed.
        return refuse(L"the uninstall log \"" + log + L"\" cannot be read.");
    }
    // The folder would take the report with it, written only after the walk.
    if (report && actions.NamesAFolderAround(lines, encoding, *report)) return ExitArgumentRefused;
    const WalkResult walked = WalkLog(lines, encoding, actions, {});
    int exitCode = SomethingStayed(walked.leftovers)      ? ExitSomethingStayed
                   : SomethingAtRestart(walked.leftovers) ? ExitRestartRequired
                                                          : ExitEverythingGone;
    // The report is UTF-8 whatever the log's text; a malformed name in a UTF-8 log is
    // written with replacement characters, so the report itself stays well-formed.
    if (report && !ReplaceWithUtf8(*report, win::ToWide(LeftoverReport(walked.leftovers), encoding)))
        exitCode = ExitSomethingStayed;
    return exitCode;
}

}  // namespace tidewipe

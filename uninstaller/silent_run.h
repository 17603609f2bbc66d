// The walk without a window: "tidewipe LOG /S [/LOG=FILE] [/WAIT=SECONDS]". Nothing is
// shown, not even for a log that is refused; the exit code tells the outcome.
#pragma once

#include <string>

#include "switches.h"
#include "system_removal_actions.h"

namespace tidewipe {

enum SilentExitCode : int {
    ExitEverythingGone = 0,
    ExitSomethingStayed = 1,  // also when the report could not be written; wins over 3010
    ExitArgumentRefused = 2,  // nothing was removed
    // Nothing stayed, but Windows deletes something when it next restarts: the code of
    // Windows Installer for "done, a restart is needed".
    ExitRestartRequired = 3010,
};

// What a report named by "/LOG=" is, looked at before anything is removed.
enum class ReportTarget { Usable, TheLog, Device, CannotBeWritten };
ReportTarget CheckReportTarget(const std::wstring& report, const std::wstring& log);

// Checks the report's target and then the log as the window does, claims the log
// (another uninstaller of it running refuses the run), walks the log as the window's
// worker does, and writes the report of what stayed when one is asked for
// (switches.report, in UTF-8). A report that is the log itself (by any name), a device
// or a file that cannot be written refuses the run before anything is removed; a usable
// one is written on every run, for a refused run with one line that says why.
// A report inside a folder that the log removes is refused too, once the log is read.
int RunSilent(const std::wstring& log, const Switches& switches, SystemRemovalActions& actions);

// Writes the text to the file as UTF-8, replacing it in one step: the file holds
// either its old contents or the whole new text. False when it could not.
bool ReplaceWithUtf8(const std::wstring& fileName, const std::wstring& text);

}  // namespace tidewipe

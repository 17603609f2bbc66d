// The walk without a window: "tidewipe LOG /S [/LOG=FILE]". Nothing is shown, not
// even for a log that is refused; the exit code tells the outcome.
#pragma once

#include <string>

#include "removal_actions.h"
#include "switches.h"

namespace tidewipe {

enum SilentExitCode : int {
    kEverythingGone = 0,   // what Windows deletes at its next restart counts as gone
    kSomethingStayed = 1,  // also when the report could not be written
    kArgumentRefused = 2,  // nothing was removed
};

// Checks the log as the window does, walks it as the window's worker does, and writes
// the report of what stayed when one is asked for (switches.report, in UTF-8).
int RunSilent(const std::wstring& log, const Switches& switches, RemovalActions& actions);

// Writes the text to the file as UTF-8, replacing it in one step: the file holds
// either its old contents or the whole new text. False when it could not.
bool ReplaceWithUtf8(const std::wstring& fileName, const std::wstring& text);

}  // namespace tidewipe

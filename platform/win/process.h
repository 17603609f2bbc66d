// Starting a program and waiting for it to end.
#pragma once

#include <windows.h>

#include <string>

namespace win {

// How a started program stood when the wait was over.
enum class ProgramEnd { NotStarted, Ended, StillRunning };

// Runs a command line with the caller's environment and current directory, in a
// new process group at normal priority, and waits without a time-out until it has
// ended. Without an application name the program is found by the system's search
// for the command line's first word. False when the process could not be created;
// the exit code is not read.
// A command line in bytes goes to CreateProcessA, a wide one to CreateProcessW.
[[nodiscard]] bool StartAndWait(const std::string& commandLine, const std::string& applicationName = {});
[[nodiscard]] bool StartAndWait(const std::wstring& commandLine, const std::wstring& applicationName = {});

// The same with a bound on the wait, in milliseconds (INFINITE: none). A program still
// running when the time is over is left running. The wide form may name the folder the
// program starts in (startIn); without one it starts in the caller's current directory.
[[nodiscard]] ProgramEnd StartAndWaitAtMost(const std::string& commandLine, const std::string& applicationName,
                                            DWORD waitMs);
[[nodiscard]] ProgramEnd StartAndWaitAtMost(const std::wstring& commandLine, const std::wstring& applicationName,
                                            DWORD waitMs, const std::wstring& startIn = {});

// The system directory (where the system's own programs live), without a closing
// backslash; empty when the system does not tell.
[[nodiscard]] std::string SystemDirectory();
[[nodiscard]] std::wstring WideSystemDirectory();

}  // namespace win

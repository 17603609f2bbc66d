// A program that a test starts, with the handles that the system gives for it, each
// closed by its owner when the program's record goes. The program is not ended then:
// a test that starts one waits for it, or releases it first.
#pragma once

#include <windows.h>

#include <string>

#include "win/handle.h"

namespace testing_support {

struct StartedProcess {
    win::UniqueKernelHandle process;
    win::UniqueKernelHandle thread;
    DWORD id = 0;

    explicit operator bool() const noexcept { return static_cast<bool>(process); }
};

// Starts the command line (in the ANSI code page) in the current directory; an empty
// record when it cannot start.
StartedProcess StartProcess(const std::string& commandLine);

// The handles of a process that CreateProcess started, taken into their owners.
StartedProcess Owned(const PROCESS_INFORMATION& info);

}  // namespace testing_support

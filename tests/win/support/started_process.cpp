/*
 * Starts a program and hands its process and thread handles to owning wrappers.
 */
#include "started_process.h"

namespace testing_support {

StartedProcess Owned(const PROCESS_INFORMATION& info)
{
    return {win::UniqueKernelHandle(info.hProcess), win::UniqueKernelHandle(info.hThread), info.dwProcessId};
}

StartedProcess StartProcess(const std::string& commandLine)
{
    // CreateProcessA takes a pointer to writable text, so the line is copied.
    std::string line = commandLine;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) return {};
    return Owned(info);
}

}  // namespace testing_support

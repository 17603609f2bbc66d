#include "process.h"

#include <windows.h>

#include <vector>

#include "handle.h"

namespace win {

namespace {

BOOL CreateProcessOf(const char* application, char* commandLine, const char* startIn, STARTUPINFOA& startup,
                     PROCESS_INFORMATION& info)
{
    return CreateProcessA(application, commandLine, nullptr, nullptr, FALSE,
                          CREATE_NEW_PROCESS_GROUP | NORMAL_PRIORITY_CLASS, nullptr, startIn, &startup, &info);
}

BOOL CreateProcessOf(const wchar_t* application, wchar_t* commandLine, const wchar_t* startIn, STARTUPINFOW& startup,
                     PROCESS_INFORMATION& info)
{
    return CreateProcessW(application, commandLine, nullptr, nullptr, FALSE,
                          CREATE_NEW_PROCESS_GROUP | NORMAL_PRIORITY_CLASS, nullptr, startIn, &startup, &info);
}

template <class Char, class StartupInfo>
ProgramEnd StartAndWaitT(const std::basic_string<Char>& commandLine, const std::basic_string<Char>& applicationName,
                         DWORD waitMs, const std::basic_string<Char>& startIn = {})
{
    StartupInfo startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // CreateProcess may write into the command line, so it gets its own copy.
    std::vector<Char> line(commandLine.begin(), commandLine.end());
    line.push_back(Char{});
    if (!CreateProcessOf(applicationName.empty() ? nullptr : applicationName.c_str(), line.data(),
                         startIn.empty() ? nullptr : startIn.c_str(), startup, info))
        return ProgramEnd::NotStarted;
    const UniqueKernelHandle process(info.hProcess);
    const UniqueKernelHandle thread(info.hThread);
    return WaitForSingleObject(process.get(), waitMs) == WAIT_TIMEOUT ? ProgramEnd::StillRunning : ProgramEnd::Ended;
}

}  // namespace

bool StartAndWait(const std::string& commandLine, const std::string& applicationName)
{
    return StartAndWaitT<char, STARTUPINFOA>(commandLine, applicationName, INFINITE) != ProgramEnd::NotStarted;
}

ProgramEnd StartAndWaitAtMost(const std::string& commandLine, const std::string& applicationName, DWORD waitMs)
{
    return StartAndWaitT<char, STARTUPINFOA>(commandLine, applicationName, waitMs);
}

bool StartAndWait(const std::wstring& commandLine, const std::wstring& applicationName)
{
    return StartAndWaitT<wchar_t, STARTUPINFOW>(commandLine, applicationName, INFINITE) != ProgramEnd::NotStarted;
}

ProgramEnd StartAndWaitAtMost(const std::wstring& commandLine, const std::wstring& applicationName, DWORD waitMs,
                              const std::wstring& startIn)
{
    return StartAndWaitT<wchar_t, STARTUPINFOW>(commandLine, applicationName, waitMs, startIn);
}

std::string SystemDirectory()
{
    char buffer[MAX_PATH];
    const UINT length = GetSystemDirectoryA(buffer, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    return std::string(buffer, length);
}

std::wstring WideSystemDirectory()
{
    wchar_t buffer[MAX_PATH];
    const UINT length = GetSystemDirectoryW(buffer, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    return std::wstring(buffer, length);
}

}  // namespace win

/*
 * Starts the program under test, waits for its windows or its exit, and drives it with simulated
 * mouse and keyboard input. A Program holds the started process, and its window searches are
 * limited to that process id. The free functions work on any window handle, usually one that
 * WaitForWindow or VisibleChild returned. Input goes through the system's shared cursor and
 * foreground window, so it reaches whatever is there at that moment.
 */
#include "driver.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "scratch_folder.h"
#include "win/system_error.h"
#include "win/text_conversion.h"

namespace tidewipe_test {

using testing_support::ProgramFolder;

namespace {

// A system error code and the system's text for it, in UTF-8 as the test log is read.
std::string ErrorText(DWORD error)
{
    return "error " + std::to_string(error) + ", " + win::WideToUtf8(win::SystemErrorText(error));
}

}  // namespace

Program::Program(const std::wstring& arguments, const std::string& folder)
    : Program(win::AnsiToWide(ProgramFolder() + "\\tidewipe.exe"), arguments, win::AnsiToWide(folder))
{
}

Program::Program(const std::wstring& program, const std::wstring& arguments, const std::wstring& folder)
{
    // The arguments are appended right after the closing quote, so a non-empty string must begin
    // with its own space: " /x" gives "...\tidewipe.exe" /x.
    std::wstring commandLine = L"\"" + program + L"\"" + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // CreateProcessW may write to the command line, hence the mutable buffer.
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &info)) {
        // Read before the message is built, since the conversions could overwrite the last error.
        const DWORD error = GetLastError();
        throw std::runtime_error("cannot start " + win::WideToUtf8(program) + ": " + ErrorText(error));
    }
    started_ = testing_support::Owned(info);
}

Program::~Program()
{
    if (!started_) return;
    // A wait of 0 only asks whether the process still runs. TerminateProcess returns before the
    // process is gone, so the second wait gives it up to 5 seconds to end.
    if (WaitForSingleObject(started_.process.get(), 0) == WAIT_TIMEOUT) {
        TerminateProcess(started_.process.get(), 1);
        WaitForSingleObject(started_.process.get(), 5000);
    }
}

namespace {

void Send(std::vector<INPUT> inputs)
{
    // One call for the whole batch keeps other input from slipping in between its events.
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    Sleep(50);
}

INPUT Key(WORD key, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

void PointAt(HWND target)
{
    RECT rect;
    GetWindowRect(target, &rect);
    // The centre in screen coordinates: edges at 100 and 300 give 200.
    SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    Sleep(50);
}

}  // namespace

HWND Program::WaitForWindow(const std::wstring& caption, const std::wstring& className, DWORD timeoutMs) const
{
    window_driver::WindowQuery query = window_driver::OfProcess(started_.id);
    query.caption = caption;
    if (!className.empty()) query.className = className;
    HWND found = nullptr;
    // The lambda leaves the handle in found, which is still null if the time runs out.
    WaitUntil(
        [&] {
            const std::vector<HWND> windows = window_driver::TopLevelWindows(query);
            found = windows.empty() ? nullptr : windows.front();
            return found != nullptr;
        },
        timeoutMs);
    return found;
}

bool Program::HasVisibleWindow(const std::wstring& caption) const
{
    window_driver::WindowQuery query = window_driver::OfProcess(started_.id);
    query.caption = caption;
    return !window_driver::TopLevelWindows(query).empty();
}

bool Program::ExitsWithoutAWindow(DWORD timeoutMs)
{
    bool shown = false;
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    // The 5 ms wait is also the polling interval: each timeout looks for a visible window, and the
    // loop ends once the process does. A process still running at the deadline gives false,
    // whether or not it showed a window.
    while (WaitForSingleObject(started_.process.get(), 5) == WAIT_TIMEOUT) {
        if (GetTickCount64() >= end) return false;
        shown = shown || !window_driver::TopLevelWindows(window_driver::OfProcess(started_.id)).empty();
    }
    return !shown;
}

bool Program::WaitForExit(DWORD timeoutMs)
{
    return WaitForSingleObject(started_.process.get(), timeoutMs) == WAIT_OBJECT_0;
}

DWORD Program::ExitCode() const
{
    // While the process runs, the system reports STILL_ACTIVE (259) as its code, so call
    // WaitForExit first.
    DWORD code = 0;
    GetExitCodeProcess(started_.process.get(), &code);
    return code;
}

std::vector<ChildWindow> VisibleChildren(HWND window)
{
    return window_driver::VisibleControls(window);
}

std::vector<std::wstring> VisibleTexts(HWND window, const std::wstring& className)
{
    std::vector<std::wstring> texts;
    for (const ChildWindow& child : VisibleChildren(window))
        if (_wcsicmp(child.className.c_str(), className.c_str()) == 0) texts.push_back(child.text);
    return texts;
}

HWND VisibleChild(HWND window, const std::wstring& className, const std::wstring& text)
{
    // The text must match exactly, with no allowance for access marks as in TextMatches: a button
    // labelled "&OK" is not found as "OK".
    for (const ChildWindow& child : VisibleChildren(window))
        if (_wcsicmp(child.className.c_str(), className.c_str()) == 0 && child.text == text) return child.hwnd;
    return nullptr;
}

void Click(HWND target)
{
    PointAt(target);
    INPUT down{};
    down.type = INPUT_MOUSE;
    down.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    INPUT up = down;
    up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    Send({down, up});
}

void PressAltWith(HWND window, WORD key)
{
    PointAt(window);
    SetForegroundWindow(window);
    // Alt goes down first and up last, so the key is pressed and released while Alt is held.
    Send({Key(VK_MENU, false), Key(key, false), Key(key, true), Key(VK_MENU, true)});
}

void PressKey(HWND window, WORD key)
{
    PointAt(window);
    // Keyboard input goes to the foreground window, not to a handle, so the window is brought
    // forward before the keys are sent.
    SetForegroundWindow(window);
    Send({Key(key, false), Key(key, true)});
}

}  // namespace tidewipe_test

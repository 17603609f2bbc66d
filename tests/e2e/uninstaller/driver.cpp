#include "driver.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "scratch.h"
#include "win/ansi.h"
#include "win/system_error.h"

namespace tidewipe_test {

namespace {

// A system error code and the system's text for it, in UTF-8 as the test log is read.
std::string ErrorText(DWORD error)
{
    const std::wstring text = win::SystemErrorText(error);
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    return "error " + std::to_string(error) + ", " + bytes;
}

}  // namespace

Program::Program(const std::wstring& arguments, const std::string& folder)
    : Program(win::AnsiToWide(ProgramFolder() + "\\tidewipe.exe"), arguments, win::AnsiToWide(folder))
{
}

Program::Program(const std::wstring& program, const std::wstring& arguments, const std::wstring& folder)
{
    std::wstring commandLine = L"\"" + program + L"\"" + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &info_)) {
        const DWORD error = GetLastError();
        throw std::runtime_error("cannot start " + win::WideToUtf8(program) + ": " + ErrorText(error));
    }
}

Program::~Program()
{
    if (!info_.hProcess) return;
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(info_.hProcess, 1);
        WaitForSingleObject(info_.hProcess, 5000);
    }
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
}

namespace {

struct Search {
    DWORD process;
    const std::wstring* caption;
    const std::wstring* className;
    HWND found;
};

BOOL CALLBACK FindTopLevel(HWND hwnd, LPARAM context)
{
    auto& search = *reinterpret_cast<Search*>(context);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    if (process != search.process || !IsWindowVisible(hwnd)) return TRUE;
    wchar_t text[256];
    GetWindowTextW(hwnd, text, 256);
    if (*search.caption != text) return TRUE;
    wchar_t className[64];
    GetClassNameW(hwnd, className, 64);
    if (!search.className->empty() && *search.className != className) return TRUE;
    search.found = hwnd;
    return FALSE;
}

BOOL CALLBACK CollectChild(HWND hwnd, LPARAM context)
{
    auto& children = *reinterpret_cast<std::vector<ChildWindow>*>(context);
    if (!IsWindowVisible(hwnd)) return TRUE;
    wchar_t className[64];
    GetClassNameW(hwnd, className, 64);
    // WM_GETTEXT, not GetWindowText: an edit box of another process keeps its own text.
    const auto length = static_cast<size_t>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(length + 1, L'\0');
    const auto got =
        static_cast<size_t>(SendMessageW(hwnd, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data())));
    text.resize(std::min(got, length));
    children.push_back({hwnd, className, text});
    return TRUE;
}

void Send(std::vector<INPUT> inputs)
{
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
    SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    Sleep(50);
}

}  // namespace

HWND Program::WaitForWindow(const std::wstring& caption, const std::wstring& className, DWORD timeoutMs) const
{
    HWND found = nullptr;
    WaitUntil(
        [&] {
            Search search{info_.dwProcessId, &caption, &className, nullptr};
            EnumWindows(&FindTopLevel, reinterpret_cast<LPARAM>(&search));
            found = search.found;
            return found != nullptr;
        },
        timeoutMs);
    return found;
}

bool Program::HasVisibleWindow(const std::wstring& caption) const
{
    const std::wstring anyClass;
    Search search{info_.dwProcessId, &caption, &anyClass, nullptr};
    EnumWindows(&FindTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found != nullptr;
}

namespace {

// Marks the search when a window of the process is visible; the callback of EnumWindows
// must be a stdcall function, which a lambda is not on i686.
BOOL CALLBACK NoteVisibleWindow(HWND hwnd, LPARAM context)
{
    auto& [process, found] = *reinterpret_cast<std::pair<DWORD, bool*>*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    if (owner == process && IsWindowVisible(hwnd)) *found = true;
    return TRUE;
}

}  // namespace

bool Program::ExitsWithoutAWindow(DWORD timeoutMs)
{
    bool shown = false;
    std::pair<DWORD, bool*> search{info_.dwProcessId, &shown};
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    while (WaitForSingleObject(info_.hProcess, 5) == WAIT_TIMEOUT) {
        if (GetTickCount64() >= end) return false;
        EnumWindows(&NoteVisibleWindow, reinterpret_cast<LPARAM>(&search));
    }
    return !shown;
}

bool Program::WaitForExit(DWORD timeoutMs)
{
    return WaitForSingleObject(info_.hProcess, timeoutMs) == WAIT_OBJECT_0;
}

DWORD Program::ExitCode() const
{
    DWORD code = 0;
    GetExitCodeProcess(info_.hProcess, &code);
    return code;
}

std::vector<ChildWindow> VisibleChildren(HWND window)
{
    std::vector<ChildWindow> children;
    EnumChildWindows(window, &CollectChild, reinterpret_cast<LPARAM>(&children));
    return children;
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
    Send({Key(VK_MENU, false), Key(key, false), Key(key, true), Key(VK_MENU, true)});
}

void PressKey(HWND window, WORD key)
{
    PointAt(window);
    SetForegroundWindow(window);
    Send({Key(key, false), Key(key, true)});
}

}  // namespace tidewipe_test

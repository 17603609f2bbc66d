// Drives a started tidewipe.exe as a person would: finds its windows, reads their
// texts, clicks with the mouse and types with the keyboard (SendInput), and waits,
// always with a bound, for what should follow.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "started_process.h"
#include "windows_of.h"

namespace tidewipe_test {

using ChildWindow = window_driver::Control;

// The class of tidewipe's window and of its forms' kind ("TidewipeDialog").
inline std::wstring TidewipeClass(std::wstring_view kind)
{
    return window_driver::ProgramClass(L"Tidewipe", kind);
}

class Program {
public:
    // Starts the program with the command line's arguments, in the folder.
    Program(const std::wstring& arguments, const std::string& folder);
    // Starts the program file at the path (a copy of the program, say) so.
    Program(const std::wstring& program, const std::wstring& arguments, const std::wstring& folder);
    ~Program();  // ends a program that still runs
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The visible top-level window of the program with this caption, or null after the time-out.
    // A class name, when given, must match too ("#32770" for a message box).
    HWND WaitForWindow(const std::wstring& caption, const std::wstring& className = {}, DWORD timeoutMs = 15000) const;
    bool HasVisibleWindow(const std::wstring& caption) const;
    // True when the program has ended within the time without ever showing a top-level
    // window, looked for every few milliseconds while it ran.
    bool ExitsWithoutAWindow(DWORD timeoutMs = 15000);
    // True when the program has ended within the time; its exit code then.
    bool WaitForExit(DWORD timeoutMs);
    DWORD ExitCode() const;
    DWORD Id() const { return started_.id; }

private:
    testing_support::StartedProcess started_;
};

std::vector<ChildWindow> VisibleChildren(HWND window);
// The texts of the visible children of a class ("Static", "Button", "Edit"), in z-order.
std::vector<std::wstring> VisibleTexts(HWND window, const std::wstring& className);
HWND VisibleChild(HWND window, const std::wstring& className, const std::wstring& text);

// A left click at the middle of the window, by real mouse input.
void Click(HWND target);
// Alt held while the key is pressed, after the pointer has been brought over the window.
void PressAltWith(HWND window, WORD key);
void PressKey(HWND window, WORD key);

// Polls the condition every 20 ms until it holds or the time is over.
template <class Condition>
bool WaitUntil(Condition condition, DWORD timeoutMs = 15000)
{
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        if (condition()) return true;
        if (GetTickCount64() >= end) return false;
        Sleep(20);
    }
}

}  // namespace tidewipe_test

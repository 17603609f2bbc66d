// window_driver: finds a program's window by its caption under Wine (or Windows) and
//   wait CAPTION TEXT [SECONDS]  waits until the window shows a control with the text
//                                (a label or a button: the page that holds it is up);
//   press CAPTION TEXT [SECONDS] waits likewise for a button with the text, then
//                                presses it (BM_CLICK, so no pointer has to hit it);
//   rect CAPTION                 prints the window's place on the screen: X Y WIDTH HEIGHT;
//   texts CAPTION                prints the texts of its visible controls, one a line.
// Texts match as the window holds them ("&OK") or without their "&" marks ("OK").
// Exit code 0 when done, 1 when the window or the control was not there in time
// (10 seconds unless SECONDS says otherwise), 2 for a wrong command line.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "windows_of.h"

namespace {

constexpr double kDefaultSeconds = 10;
constexpr DWORD kPollMs = 50;
constexpr int kNotThere = 1;
constexpr int kUsage = 2;

int Usage()
{
    (void)std::fwprintf(stderr, L"usage: window_driver wait|press CAPTION TEXT [SECONDS]\n"
                                L"       window_driver rect|texts CAPTION\n");
    return kUsage;
}

// The control as soon as it shows, or an empty one when the time is over.
window_driver::Control WaitForControl(const std::wstring& caption, const std::wstring& text,
                                      const std::wstring& className, double seconds)
{
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
    for (;;) {
        window_driver::Control control = window_driver::FindControl(caption, text, className);
        if (control.hwnd || GetTickCount64() >= end) return control;
        Sleep(kPollMs);
    }
}

int NotThere(const std::wstring& caption, const std::wstring& what)
{
    (void)std::fwprintf(stderr, L"window_driver: no window \"%ls\" showing %ls\n", caption.c_str(), what.c_str());
    return kNotThere;
}

int Wait(const std::wstring& caption, const std::wstring& text, double seconds)
{
    if (!WaitForControl(caption, text, {}, seconds).hwnd) return NotThere(caption, L"\"" + text + L"\"");
    return 0;
}

int Press(const std::wstring& caption, const std::wstring& text, double seconds)
{
    const window_driver::Control button = WaitForControl(caption, text, L"Button", seconds);
    if (!button.hwnd) return NotThere(caption, L"a button \"" + text + L"\"");
    // Posted, so that a handler that opens a modal box does not hold this program.
    PostMessageW(button.hwnd, BM_CLICK, 0, 0);
    return 0;
}

int Rect(const std::wstring& caption)
{
    const std::vector<HWND> windows = window_driver::WindowsWithCaption(caption);
    if (windows.empty()) return NotThere(caption, L"any control");
    RECT rect{};
    GetWindowRect(windows.front(), &rect);
    std::wprintf(L"%ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    return 0;
}

int Texts(const std::wstring& caption)
{
    const std::vector<HWND> windows = window_driver::WindowsWithCaption(caption);
    if (windows.empty()) return NotThere(caption, L"any control");
    for (const window_driver::Control& control : window_driver::VisibleControls(windows.front()))
        std::wprintf(L"%ls\n", control.text.c_str());
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    const std::vector<std::wstring> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == L"rect") return Rect(args[1]);
    if (args.size() == 2 && args[0] == L"texts") return Texts(args[1]);
    if ((args.size() == 3 || args.size() == 4) && (args[0] == L"wait" || args[0] == L"press")) {
        double seconds = kDefaultSeconds;
        if (args.size() == 4) {
            wchar_t* end = nullptr;
            seconds = std::wcstod(args[3].c_str(), &end);
            if (*end != L'\0' || !(seconds >= 0)) return Usage();
        }
        return args[0] == L"wait" ? Wait(args[1], args[2], seconds) : Press(args[1], args[2], seconds);
    }
    return Usage();
}

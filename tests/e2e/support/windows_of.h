// Finding the windows of the programs under test, for the end-to-end drivers, the
// window driver tool and the benchmarks: top-level windows by their process, class and
// caption, the controls on them by their text, and the class names that the programs
// give their windows (the program's name, then the kind: "TidewipeDialog").
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win/class_name.h"

namespace window_driver {

// The class of a program's windows of a kind: ProgramClass(L"Tidewipe", L"Dialog").
inline std::wstring ProgramClass(std::wstring_view program, std::wstring_view kind)
{
    return win::ClassNameOf(program, kind);
}

struct Control {
    HWND hwnd = nullptr;
    std::wstring className;
    std::wstring text;
};

// What a top-level window must be to be found; an empty field asks nothing.
struct WindowQuery {
    std::optional<DWORD> process;
    std::optional<std::wstring> className;
    std::optional<std::wstring> caption;
    bool visibleOnly = true;
    // Only windows that hold a visible control (a program's hidden application window
    // of the same caption holds none).
    bool withControls = false;
};

// The query for the visible top-level windows of a process.
inline WindowQuery OfProcess(DWORD process)
{
    WindowQuery query;
    query.process = process;
    return query;
}

// The top-level windows that answer the query, in z-order.
std::vector<HWND> TopLevelWindows(const WindowQuery& query);

// The visible top-level windows with exactly this caption that hold at least one
// visible control.
std::vector<HWND> WindowsWithCaption(const std::wstring& caption);

// The visible controls of the window, in z-order.
std::vector<Control> VisibleControls(HWND window);

// The text of a window of any process (WM_GETTEXT, with a bound on the wait for a
// window that does not answer); its class name.
std::wstring TextOf(HWND hwnd);
std::wstring ClassOf(HWND hwnd);

// True when the control's text is the wanted text, or is it once the "&" marks of
// the access keys are taken out of both ("&OK" is "OK").
bool TextMatches(const std::wstring& text, const std::wstring& wanted);

// The first window with the caption that shows a control with the text (of the
// class, when one is given), or null.
Control FindControl(const std::wstring& caption, const std::wstring& text, const std::wstring& className = {});

}  // namespace window_driver

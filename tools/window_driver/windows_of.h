// The visible windows of every program in the session: top-level windows by their
// caption, and the controls on them by their text.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace window_driver {

struct Control {
    HWND hwnd = nullptr;
    std::wstring className;
    std::wstring text;
};

// The visible top-level windows with exactly this caption that hold at least one
// visible control (a program's hidden application window of the same caption holds none).
std::vector<HWND> WindowsWithCaption(const std::wstring& caption);

// The visible controls of the window, in z-order.
std::vector<Control> VisibleControls(HWND window);

// True when the control's text is the wanted text, or is it once the "&" marks of
// the access keys are taken out of both ("&OK" is "OK").
bool TextMatches(const std::wstring& text, const std::wstring& wanted);

// The first window with the caption that shows a control with the text (of the
// class, when one is given), or null.
Control FindControl(const std::wstring& caption, const std::wstring& text, const std::wstring& className = {});

}  // namespace window_driver

/*
 * Disables the thread's other windows on construction and records them, so that the destructor
 * enables just those.
 */
#include "disabled_windows.h"

#include <utility>

namespace win {

namespace {

struct Disabling {
    HWND modal;
    std::vector<HWND> disabled;
};

BOOL CALLBACK DisableWindow(HWND hwnd, LPARAM context)
{
    auto& state = *reinterpret_cast<Disabling*>(context);
    // A window that is already disabled is not recorded, so the end of a nested run leaves
    // disabled what an outer run disabled.
    if (hwnd != state.modal && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
        EnableWindow(hwnd, FALSE);
        state.disabled.push_back(hwnd);
    }
    return TRUE;
}

}  // namespace

OtherWindowsDisabled::OtherWindowsDisabled(HWND modal)
{
    Disabling state{modal, {}};
    EnumThreadWindows(GetCurrentThreadId(), &DisableWindow, reinterpret_cast<LPARAM>(&state));
    disabled_ = std::move(state.disabled);
}

OtherWindowsDisabled::~OtherWindowsDisabled()
{
    for (HWND hwnd : disabled_)
        if (IsWindow(hwnd)) EnableWindow(hwnd, TRUE);
}

}  // namespace win

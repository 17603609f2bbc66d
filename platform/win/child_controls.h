// The child-window controls of a window: created with it, placed and given their fonts
// for its density, and handed the commands and notifications that it receives from them.
#pragma once

#include <windows.h>

#include <vector>

#include "control.h"

namespace win {

class ChildControls {
public:
    // Takes the control in, and creates its window at once when the parent's exists
    // (a null parent: not yet).
    void Add(TWinControl& control, HWND parent, int dpi);
    void Remove(TWinControl& control) noexcept;

    // Creates every control's window, as the parent's is made.
    void Create(HWND parent, int dpi);
    void ApplyDpi(int dpi);

    // WM_COMMAND, to the control that sent it.
    void Command(WPARAM wParam, LPARAM lParam);
    // WM_NOTIFY, to the control that sent it; 0 when none of them did.
    LRESULT Notify(LPARAM lParam);

private:
    std::vector<TWinControl*> controls_;
};

}  // namespace win

/*
 * Keeps the list of a window's child controls and passes creation, scaling and messages on to
 * them. The list holds plain pointers and owns nothing, so a control must be removed before it
 * dies. Controls added before the parent's window exists wait for Create.
 */
#include "child_controls.h"

#include <algorithm>

namespace win {

void ChildControls::Add(TWinControl& control, HWND parent, int dpi)
{
    controls_.push_back(&control);
    if (parent) {
        control.CreateControl(parent, dpi);
        control.ApplyDpi(dpi);
    }
}

void ChildControls::Remove(TWinControl& control) noexcept
{
    std::erase(controls_, &control);
}

void ChildControls::Create(HWND parent, int dpi)
{
    for (TWinControl* control : controls_) control->CreateControl(parent, dpi);
}

void ChildControls::ApplyDpi(int dpi)
{
    for (TWinControl* control : controls_) control->ApplyDpi(dpi);
}

void ChildControls::Command(WPARAM wParam, LPARAM lParam)
{
    if (!lParam) return;  // a menu's or an accelerator's, from no control
    for (TWinControl* control : controls_)
        if (control->ControlHwnd() == reinterpret_cast<HWND>(lParam)) {
            // The high word is the notification code; the control was found by its window, not by
            // the identifier in the low word.
            control->Command(HIWORD(wParam));
            return;
        }
}

LRESULT ChildControls::Notify(LPARAM lParam)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    for (TWinControl* control : controls_)
        if (control->ControlHwnd() == header->hwndFrom) return control->Notify(header);
    return 0;
}

}  // namespace win

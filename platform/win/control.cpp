#include "control.h"

#include "form.h"

namespace win {

// Flags add up: Ctrl held with the left button down gives 4 + 8 = 12.
Shift ShiftFromMouseMessage(WPARAM wParam, bool doubleClick) noexcept
{
    Shift shift = Shift::None;
    if (wParam & MK_SHIFT) shift = shift | Shift::Shift;
    if (wParam & MK_CONTROL) shift = shift | Shift::Ctrl;
    // Mouse messages carry no flag for Alt; a negative key state means that the key is down.
    if (GetKeyState(VK_MENU) < 0) shift = shift | Shift::Alt;
    if (wParam & MK_LBUTTON) shift = shift | Shift::Left;
    if (wParam & MK_RBUTTON) shift = shift | Shift::Right;
    if (wParam & MK_MBUTTON) shift = shift | Shift::Middle;
    if (doubleClick) shift = shift | Shift::Double;
    return shift;
}

TGraphicControl::TGraphicControl(TForm& parent, Bounds bounds) : parent_(parent), bounds_(bounds)
{
    parent_.AddControl(*this);
}

TGraphicControl::~TGraphicControl()
{
    parent_.RemoveControl(*this);
}

RECT TGraphicControl::ClientRect() const
{
    // The far edges are scaled as positions, not as sizes, so controls that touch in the design
    // still touch: left 10 and width 20 give 15 and 45 at 144 DPI.
    return RECT{parent_.Scale(bounds_.left), parent_.Scale(bounds_.top), parent_.Scale(bounds_.left + bounds_.width),
                parent_.Scale(bounds_.top + bounds_.height)};
}

TWinControl::TWinControl(TForm& parent) : parent_(parent) {}

void TWinControl::AddToParent()
{
    parent_.AddControl(*this);
}

TWinControl::~TWinControl()
{
    // The derived part is already gone here, so the form may drop the pointer but call none of the
    // pure virtual functions.
    parent_.RemoveControl(*this);
}

}  // namespace win

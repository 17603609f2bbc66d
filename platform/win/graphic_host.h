// The host of a window's controls that have no window of their own: it paints the
// pictures that meet the area being painted and the overlays over them, and hands the
// mouse to the picture under it. A left press holds the mouse for its picture until
// the release, wherever the cursor goes.
#pragma once

#include <windows.h>

#include <vector>

#include "control.h"

namespace win {

class GraphicHost {
public:
    void Add(TGraphicControl& control);
    void Remove(TGraphicControl& control) noexcept;
    void Add(TOverlay& overlay);
    void Remove(TOverlay& overlay) noexcept;

    // Paints the controls, in the order added, then every overlay, clipped to the area.
    void Paint(HDC dc, const RECT& clip) const;

    // The mouse messages of the host's window: presses and double-clicks, moves, the
    // left button's release and the loss of the capture. True when the message was
    // one of them, and is handled.
    bool HandleMouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    TGraphicControl* At(POINT point) const;
    void MouseDown(HWND window, MouseButton button, WPARAM wParam, LPARAM lParam, bool doubleClick);
    void MouseMove(WPARAM wParam, LPARAM lParam);

    std::vector<TGraphicControl*> graphics_;
    std::vector<TOverlay*> overlays_;
    TGraphicControl* captured_ = nullptr;
};

}  // namespace win

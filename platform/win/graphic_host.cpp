#include "graphic_host.h"

#include <windowsx.h>

#include <algorithm>

namespace win {

void GraphicHost::Add(TGraphicControl& control)
{
    graphics_.push_back(&control);
}

void GraphicHost::Remove(TGraphicControl& control) noexcept
{
    std::erase(graphics_, &control);
    if (captured_ == &control) captured_ = nullptr;
}

void GraphicHost::Add(TOverlay& overlay)
{
    overlays_.push_back(&overlay);
}

void GraphicHost::Remove(TOverlay& overlay) noexcept
{
    std::erase(overlays_, &overlay);
}

void GraphicHost::Paint(HDC dc, const RECT& clip) const
{
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
    for (TGraphicControl* graphic : graphics_) {
        const RECT rect = graphic->ClientRect();
        RECT overlap;
        if (IntersectRect(&overlap, &rect, &clip)) graphic->Paint(dc, rect);
    }
    for (TOverlay* overlay : overlays_) overlay->PaintOverlay(dc);
    RestoreDC(dc, saved);
}

TGraphicControl* GraphicHost::At(POINT point) const
{
    for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it) {
        const RECT rect = (*it)->ClientRect();
        if (PtInRect(&rect, point)) return *it;
    }
    return nullptr;
}

void GraphicHost::MouseDown(HWND window, MouseButton button, WPARAM wParam, LPARAM lParam, bool doubleClick)
{
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    TGraphicControl* graphic = At(point);
    if (!graphic) return;
    if (button == MouseButton::Left) {
        SetCapture(window);
        captured_ = graphic;
    }
    const RECT rect = graphic->ClientRect();
    graphic->MouseDown(button, ShiftFromMouseMessage(wParam, doubleClick), point.x - rect.left, point.y - rect.top);
}

void GraphicHost::MouseMove(WPARAM wParam, LPARAM lParam)
{
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    TGraphicControl* graphic = captured_ ? captured_ : At(point);
    if (!graphic) return;
    const RECT rect = graphic->ClientRect();
    graphic->MouseMove(ShiftFromMouseMessage(wParam, false), point.x - rect.left, point.y - rect.top);
}

bool GraphicHost::HandleMouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        MouseDown(window, MouseButton::Left, wParam, lParam, message == WM_LBUTTONDBLCLK);
        return true;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        MouseDown(window, MouseButton::Right, wParam, lParam, message == WM_RBUTTONDBLCLK);
        return true;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        MouseDown(window, MouseButton::Middle, wParam, lParam, message == WM_MBUTTONDBLCLK);
        return true;
    case WM_LBUTTONUP:
        if (captured_) ReleaseCapture();
        return true;
    case WM_CAPTURECHANGED:
        captured_ = nullptr;
        return true;
    case WM_MOUSEMOVE:
        MouseMove(wParam, lParam);
        return true;
    default:
        return false;
    }
}

}  // namespace win

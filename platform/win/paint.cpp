#include "paint.h"

#include "handle.h"

namespace win {

void PaintBuffered(HDC dc, const RECT& area, const std::function<void(HDC)>& paint)
{
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return;
    HDC buffer = CreateCompatibleDC(dc);
    UniqueBitmap bitmap(CreateCompatibleBitmap(dc, width, height));
    HGDIOBJ old = SelectObject(buffer, bitmap.get());
    SetViewportOrgEx(buffer, -area.left, -area.top, nullptr);
    paint(buffer);
    SetViewportOrgEx(buffer, 0, 0, nullptr);
    BitBlt(dc, area.left, area.top, width, height, buffer, 0, 0, SRCCOPY);
    SelectObject(buffer, old);
    DeleteDC(buffer);
}

}  // namespace win

#include "paint.h"

#include "handle.h"

namespace win {

void PaintBuffered(HDC dc, const RECT& area, const std::function<void(HDC)>& paint)
{
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return;
    const UniqueMemoryDC buffer(CreateCompatibleDC(dc));
    const UniqueBitmap bitmap(CreateCompatibleBitmap(dc, width, height));
    const SelectedObject selected(buffer.get(), bitmap.get());
    SetViewportOrgEx(buffer.get(), -area.left, -area.top, nullptr);
    paint(buffer.get());
    SetViewportOrgEx(buffer.get(), 0, 0, nullptr);
    BitBlt(dc, area.left, area.top, width, height, buffer.get(), 0, 0, SRCCOPY);
}

}  // namespace win

#include "dpi.h"

namespace win {

int WindowDpi(HWND hwnd) noexcept
{
    const UINT dpi = hwnd ? GetDpiForWindow(hwnd) : 0;
    return dpi ? static_cast<int>(dpi) : kDesignDpi;
}

namespace {

// The start of a span of the given length moved the least distance into [low, high).
LONG FitSpan(LONG start, LONG length, LONG low, LONG high) noexcept
{
    if (start + length > high) start = high - length;
    if (start < low) start = low;
    return start;
}

}  // namespace

RECT FitIntoArea(const RECT& rect, const RECT& area) noexcept
{
    const LONG width = rect.right - rect.left;
    const LONG height = rect.bottom - rect.top;
    const LONG left = FitSpan(rect.left, width, area.left, area.right);
    const LONG top = FitSpan(rect.top, height, area.top, area.bottom);
    return RECT{left, top, left + width, top + height};
}

RECT WorkAreaOf(const RECT& rect) noexcept
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
}

}  // namespace win
